// A new bath product made through the tables alone: a colour row, a product row and a show row, and
// nothing else. On the real "Washing" scene the new item is in its category's list, paired with its
// product in the catalogue, and picking it starts its own show in its own bath colour; the sounds
// and pictures its show's template holds are made ahead from the pick on.

#include <gtest/gtest.h>

#include "bath/BathItemsDataSO.h"
#include "bath/BathManager.h"
#include "bath/BathFingerFixture.h"
#include "content/bath/BathArt.h"
#include "content/bath/BathColours.h"
#include "content/effects/ShowRegistry.h"
#include "content/items/BathingItems.h"
#include "content/items/ItemArt.h"
#include "content/items/ProductTable.h"
#include "content/kit/picture/Palette.h"
#include "effects/BathSaltAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/MakeQueue.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// The new colour's show: its entry turns the bath to its colour, as a bath salt's show does.
class TealShow : public BathSaltAnimation {
  COMPONENT(TealShow)

 public:
  BathItemColor _bathType = BathItemColor::DEFAULT;

 protected:
  Routine AnimationIn() override {
    if (Washing::Controller* c = Washing::Controller::controller.get())
      if (c->BathManager) c->BathManager->ChangeEffect(_bathType);
    co_await BathSaltAnimation::AnimationIn();
  }
};

BathItemColor Teal() { return static_cast<BathItemColor>(static_cast<int>(BathItemColor::YELLOW) + 1); }

BathSaltAnimation* MakeTealShow() {
  GameObject* root = GameObject::CreateTemplate("BathSaltShow_Teal");
  // Content of its own that waits to be made, held by the template's objects.
  auto* voice = GameObject::Create("Voice", root->transform())->AddComponent<AudioSource>();
  voice->playOnAwake = false;
  voice->clip = std::make_shared<AudioClip>([] { return AudioClip("teal-voice", std::vector<float>{0.5f, 0.25f}); });
  auto* glow = GameObject::Create("Glow", root->transform())->AddComponent<SpriteRenderer>();
  glow->sprite = std::make_shared<Picture>(4, 4, [](std::vector<Rgba8>& pixels) { pixels[0] = {1, 2, 3, 4}; });
  TealShow show;
  show._bathType = Teal();
  return root->AddComponent<TealShow>(show);
}

class NewProductTest : public BathFingerTest {
 protected:
  void SetUp() override {
    BathFingerTest::SetUp();
    BathColours::Row teal{.colour = Teal(), .name = "Teal", .key = "teal", .item = Palette::Mint,
                          .waterTop = Palette::Lighter(Palette::Mint, 0.4f), .waterBottom = Palette::Mint,
                          .foam = Palette::Lighter(Palette::Mint, 0.3f),
                          .emitter = {.picture = BathArt::Bubble, .colours = Color::white()},
                          .product = Palette::Mint};
    BathColours::Add(teal);
    ProductTable::Add({Item::ItemType::WASHING_BATHSALT, Teal(), &ItemArt::BathSalt, 1});
    ShowRegistry::Add(Item::ItemType::WASHING_BATHSALT, {Teal(), &MakeTealShow});
  }
  bool tealListedLast = false;
  // Opens the bath salts, swipes the new one into view and taps it.
  Item* PickTeal() {
    OpenCategory("BathSalts");
    Item* listed = nullptr;
    for (Item* item : Listed())
      if (item->gameObject()->name == "BathSalt_Teal(Clone)") listed = item;
    if (!listed) return nullptr;
    tealListedLast = Listed().back() == listed;
    for (int swipe = 0; swipe < 6 && listed->transform()->position().y < -2.4f; ++swipe) {
      const Vector2 from{listed->transform()->position().x, -1.5f};
      Down(from);
      Glide(from + Vector2{0, 2.5f}, 8);
      Up();
      Steps(30);
    }
    if (listed->transform()->position().y < -2.4f) return nullptr;
    Tap(listed->gameObject());
    return listed;
  }
  void TearDown() override {
    ShowRegistry::Remove(Item::ItemType::WASHING_BATHSALT, Teal());
    ProductTable::Remove(Item::ItemType::WASHING_BATHSALT, Teal());
    BathColours::Remove(Teal());
    BathFingerTest::TearDown();
  }
};

TEST_F(NewProductTest, AProductAddedThroughTheTablesIsListedPairedAndStartsItsShow) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  // The new item follows the others in its folder and its product in the other folder: a pair.
  const std::vector<Item*> items = BathingItems::Templates();
  ASSERT_EQ(items.size(), ProductTable::Rows().size());
  Item* teal = items.back();
  EXPECT_EQ(teal->gameObject()->name, "BathSalt_Teal");
  EXPECT_EQ(teal->ID, static_cast<int>(items.size()));
  EXPECT_EQ(teal->SpriteRenderer->sprite, ItemArt::BathSalt(Teal()));
  BathItem* product = c->BathItemsData->LoadItemData(teal);
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->gameObject()->name, "BathSalt_Teal_Ball");
  EXPECT_NE(dynamic_cast<TealShow*>(product->AnimatedObject.get()), nullptr);
  EXPECT_EQ(c->BathItemsData->BathItemsData.size(), items.size());
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "Different items and data!"));
  // The bath has a record of the new colour.
  ASSERT_EQ(colours()->_bathEffect.size(), static_cast<size_t>(BathColours::Count()));
  EXPECT_EQ(colours()->_bathEffect.back()._name, "teal");

  // In the list of bath salts, last: swiped into view and picked.
  Item* listed = PickTeal();
  ASSERT_NE(listed, nullptr);
  EXPECT_TRUE(tealListedLast);
  ASSERT_GT(FramesUntil([&] { return dynamic_cast<TealShow*>(c->SummonedItemAnimation.get()) != nullptr; }, 200), 0);
  EXPECT_EQ(c->SummonedItem->gameObject()->name, "BathSalt_Teal_Ball(Clone)");
  EXPECT_GT(FramesUntil([&] { return colours()->_current == Teal(); }, 100), 0);
  EXPECT_EQ(colours()->_waterFront->sprite, BathArt::WaterFront(Teal()));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "show started: TealShow"));
  EXPECT_EQ(inventory()->GetItemQuantity(teal).value_or(-1), 0);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(NewProductTest, TheTablesGoBackToTheirOwnRowsWhenTheNewOnesAreTakenAway) {
  const int colours = BathColours::Count();
  const size_t products = ProductTable::Rows().size();
  ShowRegistry::Remove(Item::ItemType::WASHING_BATHSALT, Teal());
  ProductTable::Remove(Item::ItemType::WASHING_BATHSALT, Teal());
  BathColours::Remove(Teal());
  EXPECT_EQ(BathColours::Count(), colours - 1);
  EXPECT_EQ(ProductTable::Rows().size(), products - 1);
  EXPECT_EQ(ShowRegistry::MakerOf(Item::ItemType::WASHING_BATHSALT, Teal()), nullptr);
  // A table's own rows are never taken away.
  BathColours::Remove(BathItemColor::BLUE);
  ProductTable::Remove(Item::ItemType::WASHING_SPONGE, BathItemColor::BLUE);
  EXPECT_EQ(BathColours::Count(), colours - 1);
  EXPECT_EQ(ProductTable::Rows().size(), products - 1);
  EXPECT_EQ(BathColours::Of(BathItemColor::BLUE).name, "Blue");
}
// The pick hurries what the new show's template holds (its channel's clip, its sprite's picture) to
// the front of what waits to be made, before its show starts.
TEST_F(NewProductTest, APickListsItsShowsSoundsAndPicturesToBeMadeFirst) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  BathItem* product = c->BathItemsData->LoadItemData(BathingItems::Templates().back());
  ASSERT_NE(product, nullptr);
  const BathSaltAnimation* show = product->AnimatedObject.get();
  ASSERT_NE(show, nullptr);
  const AudioClipPtr voice = show->GetComponentInChildren<AudioSource>(true)->clip;
  const PicturePtr glow = show->GetComponentInChildren<SpriteRenderer>(true)->sprite;
  ASSERT_FALSE(voice->made());
  ASSERT_FALSE(glow->pixelsMade());
  const std::atomic<bool> stop{false};
  auto drain = [&stop] {
    std::vector<MakeQueue::Job> jobs;
    while (MakeQueue::Job job = MakeQueue::Next(std::chrono::milliseconds(0), stop)) jobs.push_back(job);
    return jobs;
  };
  drain();  // what the scene listed
  ASSERT_NE(PickTeal(), nullptr);
  EXPECT_EQ(dynamic_cast<TealShow*>(c->SummonedItemAnimation.get()), nullptr);  // its show is still to come
  const std::vector<MakeQueue::Job> jobs = drain();
  ASSERT_GE(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].clip, voice);
  EXPECT_EQ(jobs[1].picture, glow);
  EXPECT_FALSE(voice->made());  // listed, made by the background makers (or when first used)
  ASSERT_GT(FramesUntil([&] { return dynamic_cast<TealShow*>(c->SummonedItemAnimation.get()) != nullptr; }, 200), 0);
  EXPECT_EQ(voice->samples(), (std::vector<float>{0.5f, 0.25f}));
  EXPECT_EQ(glow->at(0, 0), (Rgba8{1, 2, 3, 4}));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}
}  // namespace
