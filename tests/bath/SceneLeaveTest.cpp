// Leaving the real "Washing" scene in the middle of a sponge's, a shampoo's or a bath salt's show:
// no sound of it plays on and nothing of it stays behind.

#include "bath/SpongeSceneFixture.h"

namespace {
using namespace SpongeSceneTests;

// Leaving the bath in the middle of a show, three ways: the back button pressed while a sponge is
// held on the character (as a second finger would), the button after letting go, and another scene
// loaded straight away.
enum class Leave { BackHeld, BackTapped, LoadMenu };
struct LeaveRow {
  const char* colour;
  Leave how;
  bool shampoo = false;
};

class SpongeSceneLeaveTest : public SpongeSceneTest, public ::testing::WithParamInterface<LeaveRow> {};

TEST_P(SpongeSceneLeaveTest, LeavingDuringAShowLeavesNoSoundPlayingAndNoObjectOfItBehind) {
  const LeaveRow row = GetParam();
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  BathItem* product = row.shampoo ? static_cast<BathItem*>(PickShampoo(row.colour)) : PickSponge(row.colour);
  ASSERT_NE(product, nullptr);
  Sponge* sponge = dynamic_cast<Sponge*>(product);
  BathSaltAnimation* show = c->SummonedItemAnimation.get();
  DragOnto(product, row.shampoo ? ShampooArea() : SpongeArea());
  // Long enough for the green fart, the orange sun and music, the rose and violet poses; the fish,
  // worms, balls, fireworks, the growing heart and its loop, the ducks.
  Scrub(120);
  if (sponge) {
    ASSERT_TRUE(sponge->_spongeAS->isPlaying());
  }

  // Everything the show and its sponge made, and the clips they play.
  std::vector<Ref<GameObject>> made;
  std::set<const AudioClip*> clips;
  for (GameObject* go : engine.AllObjects()) {
    for (Transform* t = go->transform(); t; t = t->parent())
      if (t == show->transform() || t == product->transform()) {
        made.emplace_back(go);
        break;
      }
  }
  if (auto* green = dynamic_cast<SpongeAnimationGreen*>(show)) {
    for (const Ref<GameObject>& moss : green->_moss) made.push_back(moss);
    for (const AudioClipPtr& fart : green->_fartSFXs) clips.insert(fart.get());
  }
  if (auto* orange = dynamic_cast<SpongeAnimationOrange*>(show)) clips.insert(orange->_calypsoMusic.get());
  if (auto* red = dynamic_cast<SpongeAnimationRed*>(show)) clips.insert(red->_whistleSFX.get());
  if (auto* rose = dynamic_cast<ShampooAnimationRose*>(show)) {
    ASSERT_TRUE(rose->_inflateBallonAS);
    made.emplace_back(rose->_inflateBallonAS->gameObject());
    clips.insert(rose->_inflateBalloonSFX.get());
  }
  if (auto* yellow = dynamic_cast<ShampooAnimationYellow*>(show))
    for (const Ref<Duck>& duck : yellow->_allDucks) made.emplace_back(duck->gameObject());
  if (auto* red = dynamic_cast<ShampooAnimationRed*>(show)) {
    clips.insert(red->_rocketLauncher->_rocketPF->_flyingSFX.get());
    clips.insert(red->_rocketLauncher->_rocketPF->_explosionSFX.get());
  }
  if (auto* violet = dynamic_cast<ShampooAnimationViolet*>(show))
    for (const AudioClipPtr& clip : {violet->_werewolfhowlSFX, violet->_stringsSFX, violet->_batsFlySFX}) clips.insert(clip.get());
  if (sponge) {
    made.emplace_back(sponge->_spongeAS->gameObject());
    clips.insert(sponge->_spongeSFX.get());
  }
  made.emplace_back(show->gameObject());
  made.emplace_back(product->gameObject());

  const AudioClipPtr levelMusic = c->backgroundSound;
  const char* target = "Lab";
  switch (row.how) {
    case Leave::BackHeld: c->BackToLab(); break;
    case Leave::BackTapped:
      Up();
      Steps(3);
      Tap(Named("BackToLab"));
      break;
    case Leave::LoadMenu:
      target = "Menu";
      SceneManager::LoadSceneAsync("Menu");
      break;
  }
  ASSERT_GT(FramesUntil([&] { return ManagerScenes::activeScene.value_or("") == target && !bath(); }, 400), 0);
  if (row.how != Leave::BackTapped) Up();
  Frames(2);
  for (const Ref<GameObject>& go : made) EXPECT_FALSE(go) << "left behind";
  for (AudioSource* source : engine.FindObjectsOfType<AudioSource>()) {
    if (!source->isPlaying()) continue;
    EXPECT_FALSE(clips.count(source->clip.get())) << source->gameObject()->name << " still plays " << source->clip->name();
    // Only music sounds: the new scene's, and the bath's own fading out under it; no one-shot of the
    // show (a fart, a laugh, the whistle) on any channel.
    if (source == Music() || (source->clip && source->clip == levelMusic)) continue;
    EXPECT_EQ(source, Music()) << source->gameObject()->name << " plays "
                               << (source->clip ? source->clip->name() : std::to_string(source->oneShotCount()) + " one-shots");
  }
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

std::vector<LeaveRow> LeaveRows() {
  std::vector<LeaveRow> rows;
  for (bool shampoo : {false, true})
    for (const char* colour : {"Blue", "Green", "Orange", "Red", "Rose", "Violet", "Yellow"})
      for (Leave how : {Leave::BackHeld, Leave::BackTapped, Leave::LoadMenu}) rows.push_back({colour, how, shampoo});
  return rows;
}

std::string LeaveName(const ::testing::TestParamInfo<LeaveRow>& info) {
  static const char* const kHow[] = {"BackHeld", "BackTapped", "LoadMenu"};
  return std::string(info.param.shampoo ? "Shampoo" : "") + info.param.colour + kHow[static_cast<int>(info.param.how)];
}

INSTANTIATE_TEST_SUITE_P(EveryShow, SpongeSceneLeaveTest, ::testing::ValuesIn(LeaveRows()), LeaveName);

// Leaving the bath in the middle of a bath salt's show, brought to a moment by touches on its boxes
// (the plane's fall too): by the back button, called or tapped, or another scene loaded.
struct SaltLeaveRow {
  const char* colour;
  const char* moment;
  Leave how;
};

class BathSaltSceneLeaveTest : public SpongeSceneTest, public ::testing::WithParamInterface<SaltLeaveRow> {
 protected:
  void TapBox(const char* name) {
    GameObject* box = Named(name);
    ASSERT_NE(box, nullptr) << name;
    Tap(box);
  }
  // Brings the show to its moment.
  void Drive(BathSaltAnimation* show, const std::string& moment) {
    if (auto* plane = dynamic_cast<BathSaltAnimationBlue*>(show)) {
      Seconds(1.5f);
      if (moment == "fall") {
        TapBox("PlaneTouch");
        for (int touch = 1; touch < 8 && plane->_touchesNumber != 0; ++touch) {
          ASSERT_GT(FramesUntil([plane] { return static_cast<bool>(plane->_touchesEnabled); }, 200), 0);
          TapBox("PlaneTouch");
        }
        ASSERT_EQ(plane->_touchesNumber, 0);
        Seconds(2);  // the character hangs in the air, the plane below
        ASSERT_TRUE(plane->_characterOut);
      } else {
        // A power loss (its gasp over by the time of the leave), then a bird's accident.
        Seconds(2.5f);
        TapBox("PlaneTouch");
        Seconds(1.1f);
        TapBox("GreenBirdAnchor");
        Seconds(0.1f);
        ASSERT_TRUE(plane->_birdAudioSource);
      }
    } else if (auto* rocket = dynamic_cast<BathSaltAnimationRed*>(show)) {
      if (moment == "countdown") {
        Seconds(1);
        return;
      }
      Seconds(7.5f);
      TapBox("CharacterTouch");
      Seconds(1.6f);
      ASSERT_FALSE(Named("BathTubAnchor"));  // spun away: the pinball plays
      (void)rocket;
    } else if (ThrowBalls* thrower = show->GetComponentInChildren<ThrowBalls>()) {
      // The slime or snow game with a ball thrown at the character, still in the air.
      Seconds(2);
      Tap(Vector2{-4.2f, -2.6f});
      ASSERT_TRUE(thrower->ballInFlight());
      Steps(8);
      ASSERT_TRUE(thrower->ballInFlight());
    } else if (moment == "scenery") {
      // The jungle's animals, the worms or the orange decor in full swing.
      Seconds(3);
    } else {
      // Posing or dancing (or the grove's sting), the voice that came with the touch over.
      Seconds(1.6f);
      TapBox("CharacterTouch");
      Seconds(1.2f);
    }
  }
};

TEST_P(BathSaltSceneLeaveTest, LeavingDuringABathSaltsShowLeavesNoSoundPlayingAndNoObjectOfItBehind) {
  const SaltLeaveRow row = GetParam();
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  Ref<BathSaltAnimation> old = c->SummonedItemAnimation;
  ASSERT_TRUE(TapListedItem("BathSalts", std::string("BathSalt_") + row.colour));
  ASSERT_GT(FramesUntil([&] { return c->SummonedItemAnimation && c->SummonedItemAnimation != old; }, 200), 0);
  BathSaltAnimation* show = c->SummonedItemAnimation.get();
  Drive(show, row.moment);
  if (HasFatalFailure()) return;

  // Everything the show made, the channels it plays on and the clips it plays.
  std::vector<Ref<GameObject>> made;
  std::set<const AudioClip*> clips;
  for (GameObject* go : engine.AllObjects())
    for (Transform* t = go->transform(); t; t = t->parent())
      if (t == show->transform()) {
        made.emplace_back(go);
        break;
      }
  auto channels = [&](const std::vector<Ref<AudioSource>>& owned) {
    for (const Ref<AudioSource>& s : owned)
      if (s) made.emplace_back(s->gameObject());
  };
  auto sounds = [&](const std::vector<AudioClipPtr>& list) {
    for (const AudioClipPtr& clip : list) clips.insert(clip.get());
  };
  if (auto* plane = dynamic_cast<BathSaltAnimationBlue*>(show)) {
    for (const Ref<AudioSource>& s : {plane->_engineAudioSource.value(), plane->_birdAudioSource.value()})
      if (s) made.emplace_back(s->gameObject());
    channels(plane->_sounds);
    sounds(plane->_engineFailureFX);
    sounds({plane->_engineSound, plane->_fallingFX, plane->_birdFX});
  }
  if (auto* rocket = dynamic_cast<BathSaltAnimationRed*>(show)) {
    channels(rocket->_sounds);
    sounds(rocket->_pinballSounds);
    sounds({rocket->_sfxcountdown, rocket->_sfxrocketlaunch, rocket->_startPinballSound, rocket->_endPinballSound});
  }
  if (auto* gold = dynamic_cast<BathSaltAnimationGlitter*>(show)) {
    channels(gold->_sounds);
    sounds(gold->_coinSounds);
  }
  if (auto* rainbow = dynamic_cast<BathSaltAnimationRainbow*>(show)) {
    channels(rainbow->_sounds);
    clips.insert(rainbow->_sparkles.get());
  }
  made.emplace_back(show->gameObject());
  EXPECT_GT(made.size(), 1u);

  const AudioClipPtr levelMusic = c->backgroundSound, showMusic = show->_music;
  const char* target = "Lab";
  switch (row.how) {
    case Leave::BackHeld: c->BackToLab(); break;
    case Leave::BackTapped: Tap(Named("BackToLab")); break;
    case Leave::LoadMenu:
      target = "Menu";
      SceneManager::LoadSceneAsync("Menu");
      break;
  }
  ASSERT_GT(FramesUntil([&] { return ManagerScenes::activeScene.value_or("") == target && !bath(); }, 400), 0);
  Frames(2);
  for (const Ref<GameObject>& go : made) EXPECT_FALSE(go) << "left behind";
  for (AudioSource* source : engine.FindObjectsOfType<AudioSource>()) {
    if (!source->isPlaying()) continue;
    EXPECT_FALSE(clips.count(source->clip.get())) << source->gameObject()->name << " still plays " << source->clip->name();
    // Only music: the new scene's, and the bath's or the show's own fading out under it.
    if (source == Music() || (source->clip && (source->clip == levelMusic || source->clip == showMusic))) continue;
    EXPECT_EQ(source, Music()) << source->gameObject()->name << " plays "
                               << (source->clip ? source->clip->name() : std::to_string(source->oneShotCount()) + " one-shots");
  }
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

std::vector<SaltLeaveRow> SaltLeaveRows() {
  const std::pair<const char*, const char*> moments[] = {{"Blue", "fall"}, {"Blue", "birds"},     {"Red", "countdown"}, {"Red", "pinball"},
                                                         {"Glitter", "gold"}, {"Rainbow", "pose"}, {"Violet", "dance"},
                                                         {"Green", "scenery"}, {"Yellow", "sting"}, {"Rose", "scenery"},
                                                         {"Slime", "ball"},    {"Ice", "ball"},     {"Orange", "scenery"}};
  std::vector<SaltLeaveRow> rows;
  for (const auto& [colour, moment] : moments)
    for (Leave how : {Leave::BackHeld, Leave::BackTapped, Leave::LoadMenu}) rows.push_back({colour, moment, how});
  return rows;
}

std::string SaltLeaveName(const ::testing::TestParamInfo<SaltLeaveRow>& info) {
  static const char* const kHow[] = {"BackCalled", "BackTapped", "LoadMenu"};
  std::string moment = info.param.moment;
  moment[0] = static_cast<char>(std::toupper(moment[0]));
  return std::string(info.param.colour) + moment + kHow[static_cast<int>(info.param.how)];
}

INSTANTIATE_TEST_SUITE_P(EveryBathSalt, BathSaltSceneLeaveTest, ::testing::ValuesIn(SaltLeaveRows()), SaltLeaveName);

}  // namespace
