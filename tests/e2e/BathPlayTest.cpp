// The bath on its real scene, headless, played by the built-in player from a fresh data folder: it
// opens the sponges and the shampoos, scrubs the character with each one it picks, and sprays the
// character with each of the three shower heads. What the test checks is what a child would see on
// the screen: the sponge's own show starting for each colour, the sponge foaming while it is scrubbed
// on the character, the character's face answering each shower (shower 2 puts the scuba glasses on),
// and no error logged on the way.

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DriversFixture.h"
#include "game/Scenes.h"
#include "app/Main.h"
#include "content/items/BathingItems.h"
#include "game/autoplay/Autoplay.h"
#include "inventory/InventorySO.h"
#include "inventory/Item.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/TrackEntry.h"

namespace {

class BathPlayTest : public DriversTest {
 protected:
  // The info lines starting with `prefix`, with the prefix taken off.
  std::vector<std::string> Said(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& t : log.texts(LogLevel::Info))
      if (t.rfind(prefix, 0) == 0) out.push_back(t.substr(prefix.size()));
    return out;
  }
  // The animation names on the bath character's tracks now ("track:name").
  static std::vector<std::string> CharacterAnimations() {
    std::vector<std::string> out;
    GameObject* character = GameObject::Find("Character");
    Transform* body = character ? character->transform()->Find("Body") : nullptr;
    auto* skeleton = body ? body->gameObject()->GetComponent<SkeletonAnimation>() : nullptr;
    if (!skeleton) return out;
    for (int track : {0, 2})
      if (TrackEntry* e = skeleton->AnimationState().GetCurrent(track); e && e->Animation)
        out.push_back(std::to_string(track) + ":" + e->Animation->Name);
    return out;
  }
  // The colours of the sponges foaming now ("Sponge_Green(Clone)" gives "Green").
  static std::vector<std::string> FoamingSponges() {
    std::vector<std::string> out;
    for (GameObject* go : Engine::current().AllObjects()) {
      if (go->name.rfind("Sponge_", 0) != 0 || !go->activeInHierarchy()) continue;
      Transform* bubbles = go->transform()->Find("Bubbles");
      auto* ps = bubbles ? bubbles->gameObject()->GetComponent<ParticleSystem>() : nullptr;
      if (ps && ps->isPlaying()) out.push_back(go->name.substr(7, go->name.find('(') - 7));
    }
    return out;
  }
};

TEST_F(BathPlayTest, ThePlayerScrubsWithEachSpongeAndShampooItPicksAndSpraysTheCharacterWithEachShower) {
  RegisterScenes();
  engine.GetSystem<Autoplay>().Begin(11);
  SceneManager::LoadSceneAsync("Washing");

  // What was seen after each spray began: the character's animations, and the sponges that foamed.
  std::map<std::string, std::set<std::string>> afterSpray;
  std::set<std::string> foamed;
  std::set<std::string> sponges;
  std::string spraying;
  size_t lines = 0;
  const double limit = 200;
  // Until a few seconds after the third sponge's show starts: time to carry it over and scrub.
  double until = limit;
  while (engine.clock().time < until) {
    engine.Step(1.0f / 60);
    const std::vector<std::string>& texts = log.texts(LogLevel::Info);
    for (; lines < texts.size(); ++lines) {
      const std::string& t = texts[lines];
      if (t.rfind("autoplay: spray shower ", 0) == 0) spraying = t.substr(23);
      else if (t.rfind("autoplay: ", 0) == 0) spraying.clear();
      if (t.rfind("show started: SpongeAnimation", 0) == 0) sponges.insert(t.substr(29));
      if (sponges.size() == 3 && until == limit) until = engine.clock().time + 6;
    }
    if (!spraying.empty())
      for (const std::string& a : CharacterAnimations()) afterSpray[spraying].insert(a);
    for (const std::string& c : FoamingSponges()) foamed.insert(c);
  }

  // Several sponge colours, each picked, its show started, scrubbed on the character and foaming.
  ASSERT_GE(sponges.size(), 3u) << "sponge shows in " << limit << " s: " << ::testing::PrintToString(sponges);
  for (const std::string& colour : sponges) {
    std::string spoken = colour;
    for (char& c : spoken) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::vector<std::string> picks = Said("autoplay: pick sponge ");
    EXPECT_NE(std::find(picks.begin(), picks.end(), spoken), picks.end()) << colour;
    const std::vector<std::string> scrubs = Said("autoplay: scrub the character with sponge ");
    EXPECT_NE(std::find(scrubs.begin(), scrubs.end(), spoken), scrubs.end()) << colour;
    EXPECT_TRUE(foamed.count(colour)) << "the " << colour << " sponge foams while scrubbed";
  }
  // The shampoos are picked and scrubbed too; their show starts after each pick.
  EXPECT_FALSE(Said("autoplay: pick shampoo ").empty());
  EXPECT_FALSE(Said("autoplay: scrub the character with shampoo ").empty());

  // Each shower head sprayed the character, and the character answered each its own way.
  const std::map<std::string, std::string> answers{{"0", "0:face_water"}, {"1", "0:cute_idle"}, {"2", "0:surprise_idle"}};
  for (const auto& [shower, answer] : answers) {
    ASSERT_TRUE(afterSpray.count(shower)) << "shower " << shower << " never sprayed";
    EXPECT_TRUE(afterSpray[shower].count(answer)) << "shower " << shower << ": "
                                                   << ::testing::PrintToString(afterSpray[shower]);
  }
  EXPECT_TRUE(afterSpray["2"].count("2:scubaglasses")) << "shower 2 puts the scuba glasses on";

  EXPECT_TRUE(log.texts(LogLevel::Error).empty()) << log.texts(LogLevel::Error).front();
}

}  // namespace

namespace {
// Every one of the 25 products is in the bath once before any is there twice: with two of each in
// the inventory, the ones picked stay listed at the top, so the player swipes the lists to reach the
// items further down. With nothing left to pick it goes back to the laboratory.
TEST_F(BathPlayTest, ThePlayerPicksEveryProductOnceBeforeAnyTwiceSwipingTheListsAndThenGoesBackToTheLaboratory) {
  RegisterScenes();
  engine.GetSystem<Autoplay>().Begin(11);
  SceneManager::LoadSceneAsync("Washing");
  Play(0.5);
  InventorySO* inventory = Main::_instance ? Main::_instance->Inventory.get() : nullptr;
  ASSERT_NE(inventory, nullptr);
  const std::vector<Item*> items = BathingItems::Templates();
  const size_t products = items.size();
  ASSERT_EQ(products, 25u);
  for (Item* item : items) inventory->AddItem(item);  // two of each
  std::vector<std::string> picks;
  size_t lines = 0;
  bool back = false;
  while (engine.clock().time < 900 && !back) {
    engine.Step(1.0f / 60);
    const std::vector<std::string>& texts = log.texts(LogLevel::Info);
    for (; lines < texts.size(); ++lines) {
      if (texts[lines].rfind("autoplay: pick ", 0) == 0) picks.push_back(texts[lines].substr(15));
      if (texts[lines] == "autoplay: go back to the laboratory") back = true;
    }
  }
  ASSERT_GE(picks.size(), products) << ::testing::PrintToString(picks);
  const std::set<std::string> first(picks.begin(), picks.begin() + static_cast<std::ptrdiff_t>(products));
  EXPECT_EQ(first.size(), products) << "a product picked twice before every one was picked once: "
                                    << ::testing::PrintToString(picks);
  EXPECT_FALSE(Said("autoplay: swipe the list").empty());
  // Two of each were in the inventory: all used, and then back to the laboratory.
  EXPECT_TRUE(back);
  EXPECT_EQ(picks.size(), 2 * products);
  const std::set<std::string> second(picks.begin() + static_cast<std::ptrdiff_t>(products), picks.end());
  EXPECT_EQ(second, first);
  Play(5);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "autoplay: arrive at Lab")) << "the laboratory after the bath";
  EXPECT_TRUE(log.texts(LogLevel::Error).empty()) << log.texts(LogLevel::Error).front();
}
}  // namespace

namespace {
// With no sponge owned, the sponges' category is found empty: the player goes on to the shampoos
// after it (and picks one there) before it comes back to the bath salts, and every time round.
TEST_F(BathPlayTest, AfterAnEmptyCategoryThePlayerGoesOnToTheShampoos) {
  RegisterScenes();
  SceneManager::LoadSceneAsync("Washing");
  Play(0.5);
  InventorySO* inventory = Main::_instance ? Main::_instance->Inventory.get() : nullptr;
  ASSERT_NE(inventory, nullptr);
  for (Item* sponge : inventory->GetItemsList(Item::ItemType::WASHING_SPONGE))
    while (inventory->RemoveItem(sponge)) {
    }
  ASSERT_TRUE(inventory->GetItemsList(Item::ItemType::WASHING_SPONGE).empty());
  ASSERT_FALSE(inventory->GetItemsList(Item::ItemType::WASHING_BATHSALT).empty());
  ASSERT_FALSE(inventory->GetItemsList(Item::ItemType::WASHING_SHAMPOO).empty());
  // The bath again, its list made from what is owned now, and the player from its start.
  SceneManager::LoadSceneAsync("Washing");
  Play(0.5);
  engine.GetSystem<Autoplay>().Begin(11);
  std::vector<std::string> opened, picked;
  size_t lines = 0;
  while (engine.clock().time < 240 && picked.size() < 4) {
    engine.Step(1.0f / 60);
    const std::vector<std::string>& texts = log.texts(LogLevel::Info);
    for (; lines < texts.size(); ++lines) {
      const std::string& t = texts[lines];
      if (t.rfind("autoplay: open category ", 0) == 0) opened.push_back(t.substr(24));
      if (t.rfind("autoplay: pick ", 0) == 0) picked.push_back(t.substr(15));
    }
  }
  ASSERT_GE(picked.size(), 4u) << ::testing::PrintToString(opened);
  // Bath salt, (no sponge), shampoo, bath salt, (no sponge), shampoo: the kinds of the picks alternate.
  for (size_t i = 0; i < picked.size(); ++i)
    EXPECT_EQ(picked[i].rfind(i % 2 == 0 ? "bath salt" : "shampoo", 0), 0u) << i << ": " << ::testing::PrintToString(picked);
  // The sponges are opened once, found empty, and not opened again while it stays in the bath.
  const std::vector<std::string> expected{"BathSalts", "Sponges", "Shampoos", "BathSalts", "Shampoos"};
  ASSERT_GE(opened.size(), expected.size()) << ::testing::PrintToString(opened);
  EXPECT_EQ(std::vector<std::string>(opened.begin(), opened.begin() + 5), expected) << ::testing::PrintToString(opened);
  EXPECT_TRUE(log.texts(LogLevel::Error).empty()) << log.texts(LogLevel::Error).front();
}
}  // namespace
