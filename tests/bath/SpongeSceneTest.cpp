// The sponges, shampoos and showers on the real "Washing" scene, played with a finger: a product
// picked from the list and dragged onto the character, a shower dragged over it, and the scene left
// in the middle of a show.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "app/ManagerSound.h"
#include "bath/Shower.h"
#include "bath/ShowerManager.h"
#include "bath/Sponge.h"
#include "bath/BathFingerFixture.h"
#include "effects/ThrowBalls.h"
#include "effects/bathsalt/BathSaltAnimationBlue.h"
#include "effects/bathsalt/BathSaltAnimationGlitter.h"
#include "effects/bathsalt/BathSaltAnimationRainbow.h"
#include "effects/bathsalt/BathSaltAnimationRed.h"
#include "effects/shampoo/ShampooAnimationRed.h"
#include "effects/shampoo/ShampooAnimationRose.h"
#include "effects/shampoo/ShampooAnimationViolet.h"
#include "effects/shampoo/ShampooAnimationYellow.h"
#include "effects/sponge/SpongeAnimationBlue.h"
#include "effects/sponge/SpongeAnimationGreen.h"
#include "effects/sponge/SpongeAnimationOrange.h"
#include "effects/sponge/SpongeAnimationRed.h"
#include "effects/sponge/SpongeAnimationRose.h"
#include "effects/sponge/SpongeAnimationViolet.h"
#include "effects/sponge/SpongeAnimationYellow.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "toolkit/drag/DragObject.h"

namespace {
using Colour = BathManager::BathItemColor;

class SpongeSceneTest : public BathFingerTest {
 protected:
  Vector2 SpongeArea() const { return At(Named("SpongeArea")); }
  Vector2 ShampooArea() const { return At(Named("ShampooArea")); }

  static constexpr float kLowestInView = -2.4f;
  static constexpr float kHighestInView = 2.4f;
  // Taps the listed item of that name, scrolling the list with a swipe first if it lies outside the
  // view; false if it is not listed.
  bool TapListed(const char* category, const std::string& name) {
    OpenCategory(category);
    Item* wanted = nullptr;
    for (Item* item : Listed())
      if (item->gameObject()->name == name + "(Clone)") wanted = item;
    if (!wanted) {
      for (Item* item : Listed()) ADD_FAILURE() << "listed: " << item->gameObject()->name;
      return false;
    }
    for (int swipe = 0; swipe < 6; ++swipe) {
      const float y = wanted->transform()->position().y;
      if (y >= kLowestInView && y <= kHighestInView) break;
      const Vector2 from{wanted->transform()->position().x, y < kLowestInView ? -1.5f : 1.5f};
      Down(from);
      Glide(from + Vector2{0, y < kLowestInView ? 2.5f : -2.5f}, 8);
      Up();
      Steps(30);
    }
    Tap(wanted->gameObject());
    return true;
  }
  // Picks the listed item of that name; the product, once it has arrived with its show.
  BathItem* Pick(const char* category, const std::string& name) {
    Ref<BathSaltAnimation> old = bath()->SummonedItemAnimation;
    if (!TapListed(category, name)) return nullptr;
    // The old show's exit comes first; then the new product and its show.
    if (FramesUntil([&] { return bath()->SummonedItem && bath()->SummonedItemAnimation && bath()->SummonedItemAnimation != old; },
                    200) < 0)
      return nullptr;
    Seconds(Sponge::kArrivalTime + 0.1f);
    EXPECT_EQ(bath()->SummonedItem->gameObject()->name, name + "(Clone)");
    return bath()->SummonedItem.get();
  }
  Sponge* PickSponge(const char* colour) { return dynamic_cast<Sponge*>(Pick("Sponges", std::string("Sponge_") + colour)); }
  // The shampoos' list is longer: slow pushes bring the item into view.
  Shampoo* PickShampoo(const char* colour) {
    Ref<BathSaltAnimation> old = bath()->SummonedItemAnimation;
    if (!TapListedItem("Shampoos", std::string("Shampoo_") + colour)) return nullptr;
    if (FramesUntil([&] { return bath()->SummonedItem && bath()->SummonedItemAnimation && bath()->SummonedItemAnimation != old; },
                    200) < 0)
      return nullptr;
    Seconds(Shampoo::kArrivalTime + 0.1f);
    return dynamic_cast<Shampoo*>(bath()->SummonedItem.get());
  }
  template <class Show> Show* TheShow() const { return dynamic_cast<Show*>(bath()->SummonedItemAnimation.get()); }

  // The product grabbed where it lies and taken onto the character's area.
  void DragOnto(const BathItem* product, Vector2 area) {
    Down(At(product->gameObject()));
    Glide(area);
  }

  std::string Face() const { return Playing(character()->_skeleton.get(), 0); }
  AudioSource* Music() const { return ManagerSound::_instance ? ManagerSound::_instance->_musicSource.get() : nullptr; }
  // Short sounds sounding now: one-shots on any channel, and clips played once on channels of their
  // own (the shows' farts, laughs and whistle).
  int EffectShots() const {
    int n = 0;
    for (AudioSource* source : engine.FindObjectsOfType<AudioSource>()) {
      n += source->oneShotCount();
      if (source->clip && !source->loop && source->isPlaying()) ++n;
    }
    return n;
  }
  static bool AnyPlaying(const std::vector<Ref<ParticleSystem>>& emitters) {
    return std::any_of(emitters.begin(), emitters.end(), [](const Ref<ParticleSystem>& e) { return e && e->isPlaying(); });
  }
};

TEST_F(SpongeSceneTest, ABlueSpongeOnTheCharacterScrubsAndItsBlueWaterHoldsForTheWholeShow) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  Sponge* sponge = PickSponge("Blue");
  ASSERT_NE(sponge, nullptr);
  auto* blue = TheShow<SpongeAnimationBlue>();
  ASSERT_NE(blue, nullptr);
  EXPECT_NEAR(At(sponge->gameObject()).x, sponge->_desiredPos.x, 1e-3f);
  EXPECT_NEAR(At(sponge->gameObject()).y, sponge->_desiredPos.y, 1e-3f);
  // The water turns blue as soon as the sponge is there; the scrubbing loop waits, paused.
  EXPECT_EQ(colours()->_current, Colour::BLUE);
  ASSERT_TRUE(sponge->_spongeAS);
  EXPECT_TRUE(sponge->_spongeAS->isPaused());
  EXPECT_TRUE(blue->handEnabled());
  ASSERT_TRUE(c->_characterCollider->enabled());

  // Pressed away from the character, it only follows the finger.
  DragOnto(sponge, SpongeArea() + Vector2{-3, 0});
  EXPECT_FALSE(sponge->_inside);
  EXPECT_FALSE(sponge->_spongeAS->isPlaying());
  // On the character: mud off, scrubbing loop, bubbles, the show's streams and gulps.
  Glide(SpongeArea());
  Scrub(4);
  EXPECT_TRUE(sponge->_inside);
  EXPECT_TRUE(sponge->_spongeAS->isPlaying());
  EXPECT_TRUE(sponge->_bubbles->isPlaying());
  EXPECT_FALSE(blue->handEnabled());
  EXPECT_TRUE(AnyPlaying(blue->_bubbleParticleSystems));
  EXPECT_EQ(Face(), "surprise_idle");
  EXPECT_FALSE(blue->_canMakeSounds);  // a gulp came
  EXPECT_TRUE(Playing(character()->_skeleton.get(), 1).empty() || Playing(character()->_skeleton.get(), 1) != "mud");
  // The first touch does not take the blue water away.
  EXPECT_EQ(colours()->_current, Colour::BLUE);
  Scrub(60);
  EXPECT_EQ(colours()->_current, Colour::BLUE);

  // Let go: everything of the scrub stops, the water stays blue.
  Up();
  Steps(2);
  EXPECT_TRUE(sponge->_spongeAS->isPaused());
  EXPECT_FALSE(sponge->_bubbles->isPlaying());
  EXPECT_FALSE(AnyPlaying(blue->_bubbleParticleSystems));
  EXPECT_EQ(Face(), "idle");
  EXPECT_EQ(colours()->_current, Colour::BLUE);
  // A second scrub once it has glided back, and the water is still blue.
  Seconds(HandProduct::kReturnTime);
  DragOnto(sponge, SpongeArea());
  Scrub(20);
  EXPECT_TRUE(sponge->_spongeAS->isPlaying());
  EXPECT_EQ(colours()->_current, Colour::BLUE);
  Up();
  Steps(2);

  // The next pick ends the show: the water goes back to the default and the sponge's channel goes.
  Ref<AudioSource> channel = sponge->_spongeAS;
  Ref<BathSaltAnimation> show(blue);
  Pick("Sponges", "Sponge_Green");
  EXPECT_FALSE(channel);
  EXPECT_FALSE(show);
  EXPECT_EQ(colours()->_current, Colour::DEFAULT);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SpongeSceneTest, APressOnTheButtonsTheListOrTheShowersIsNotTakenByASponge) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  Sponge* sponge = PickSponge("Violet");
  ASSERT_NE(sponge, nullptr);
  ASSERT_GT(FramesUntil([c] { return !c->IsChanging; }, 100), 0);  // the show's entry takes picks again
  const Vector2 resting = At(sponge->gameObject());
  // The sponge can be grabbed away from its picture ...
  Down(resting + Vector2{1.5f, -0.8f});
  Glide(resting + Vector2{1.5f, 0.2f}, 4);
  EXPECT_NEAR(At(sponge->gameObject()).x, resting.x + 1.5f, 1e-3f);
  Up();
  Steps(2);
  // ... but a press on a category button opens the category, one on a list item picks it, one on a
  // shower takes the shower.
  OpenCategory("BathSalts");
  EXPECT_EQ(c->ScrollItemType, Item::ItemType::WASHING_BATHSALT);
  OpenCategory("Shampoos");
  EXPECT_EQ(c->ScrollItemType, Item::ItemType::WASHING_SHAMPOO);
  EXPECT_TRUE(c->SubMenuShown());
  Ref<BathItem> old(sponge);
  std::vector<Item*> listed = Listed();
  ASSERT_FALSE(listed.empty());
  Tap(listed[0]->gameObject());
  ASSERT_GT(FramesUntil([c] { return dynamic_cast<Shampoo*>(c->SummonedItem.get()) != nullptr; }, 200), 0);
  EXPECT_FALSE(old);
  Seconds(2.5f);
  Shampoo* shampoo = dynamic_cast<Shampoo*>(c->SummonedItem.get());
  ASSERT_NE(shampoo, nullptr);
  GameObject* head = Named("Shower1");
  ASSERT_NE(head, nullptr);
  const Vector2 hanging = At(head);
  const Vector2 shampooAt = At(shampoo->gameObject());
  Down(hanging);
  Glide(hanging + Vector2{-1, -0.5f}, 5);
  EXPECT_NEAR(At(head).x, hanging.x - 1, 1e-3f);
  EXPECT_NEAR(At(shampoo->gameObject()).x, shampooAt.x, 1e-3f);
  EXPECT_FALSE(shampoo->_clicked);
  Up();
  // BackToLab too.
  Tap(Named("BackToLab"));
  EXPECT_GT(FramesUntil([] { return ManagerScenes::activeScene.value_or("") == "Lab"; }, 300), 0);
}

TEST_F(SpongeSceneTest, TheGreenSpongeFartsAtEveryHundredthScrubbingStepAndTheCountSurvivesALetGo) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  Sponge* sponge = PickSponge("Green");
  ASSERT_NE(sponge, nullptr);
  auto* green = TheShow<SpongeAnimationGreen>();
  ASSERT_NE(green, nullptr);
  Transform* anchor = Named("BathTubAnchor")->transform();
  const Vector3 still = anchor->localPosition;
  for (const Ref<GameObject>& moss : green->_moss) EXPECT_EQ(moss->transform()->parent(), anchor);

  DragOnto(sponge, SpongeArea());
  ASSERT_TRUE(sponge->_inside);
  // Every physics step on the character counts: 60 steps, a let-go, and the count goes on.
  const int counted = green->_touchAmount;
  Scrub(60 - counted);
  EXPECT_EQ(green->_touchAmount, 60);
  EXPECT_EQ(Face(), "face_water");
  Up();
  Steps(3);
  EXPECT_EQ(green->_touchAmount, 60);
  // Taken again once it has glided back to its resting place.
  Seconds(HandProduct::kReturnTime);
  DragOnto(sponge, SpongeArea());
  Scrub(1);
  const int resumed = green->_touchAmount;
  EXPECT_GE(resumed, 60);
  Scrub(99 - resumed);
  EXPECT_EQ(green->_touchAmount, 99);
  EXPECT_FALSE(green->_animating);
  const int shots = EffectShots();
  Scrub(1);  // the hundredth
  EXPECT_TRUE(green->_animating);
  EXPECT_EQ(green->_touchAmount, 0);
  EXPECT_TRUE(green->_particle->isPlaying());
  EXPECT_TRUE(green->_greenBubbles->isPlaying());
  EXPECT_EQ(Face(), "surprise_idle");
  EXPECT_GT(EffectShots(), shots);  // the fart
  // The steps of the fart are not counted; the tub shakes.
  Scrub(20);
  EXPECT_EQ(green->_touchAmount, 0);
  EXPECT_NE(anchor->localPosition, still);
  Scrub(55);  // 1.5 s: disgusted or laughing
  EXPECT_TRUE(Face() == "slime_no" || Face() == "laugh") << Face();
  EXPECT_NE(colours()->_current, Colour::GREEN);
  Scrub(26);  // 2 s: the water turns green and the moss grows
  EXPECT_EQ(colours()->_current, Colour::GREEN);
  Scrub(55);
  EXPECT_FALSE(green->_animating);
  EXPECT_EQ(anchor->localPosition, still);
  for (const Ref<GameObject>& moss : green->_moss) EXPECT_NEAR(moss->transform()->localScale.x, 1, 1e-3f);
  EXPECT_FALSE(green->_particle->isPlaying());
  EXPECT_GT(green->_touchAmount, 0);  // counting again
  Up();
  Steps(2);
  EXPECT_EQ(Face(), "idle");

  // The next pick: the moss shrinks and goes with the show, the cloud outlives it a while.
  Ref<GameObject> moss = green->_moss[0];
  Ref<GameObject> cloud(green->_particle->gameObject());
  Ref<BathSaltAnimation> show(green);
  OpenCategory("Sponges");
  Tap(Listed()[0]->gameObject());
  Steps(1);
  EXPECT_EQ(moss->transform()->parent(), green->transform());
  EXPECT_EQ(cloud->transform()->parent(), nullptr);
  ASSERT_GT(FramesUntil([&] { return !show; }, 200), 0);
  EXPECT_FALSE(moss);
  EXPECT_TRUE(cloud);
  EXPECT_EQ(colours()->_current == Colour::GREEN, false);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SpongeSceneTest, TheOrangeSpongeGrowsItsSunToCalypsoWhileItScrubsAndLettingGoSilencesIt) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  Sponge* sponge = PickSponge("Orange");
  ASSERT_NE(sponge, nullptr);
  auto* orange = TheShow<SpongeAnimationOrange>();
  ASSERT_NE(orange, nullptr);
  Transform* sun = orange->_sun->transform();
  EXPECT_FLOAT_EQ(sun->localScale.x, 0);
  AudioClipPtr levelMusic = Music()->clip;

  DragOnto(sponge, SpongeArea());
  Scrub(2);
  EXPECT_EQ(Face(), "face_burned");
  EXPECT_EQ(Music()->clip, orange->_calypsoMusic);
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_TRUE(orange->_animatingSun);
  Scrub(52);  // the sun has grown (1 s) and pulses
  EXPECT_TRUE(orange->_sunVisible);
  EXPECT_GT(sun->localScale.x, 0.4f);
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_TRUE(sponge->_spongeAS->isPlaying());

  Up();
  Steps(1);
  EXPECT_FALSE(Music()->isPlaying());  // at once
  EXPECT_EQ(Face(), "idle");
  Steps(16);  // 0.3 s: the sun has shrunk away
  EXPECT_NEAR(sun->localScale.x, 0, 1e-3f);
  EXPECT_FALSE(orange->_sunVisible);
  EXPECT_FALSE(orange->_animatingSun);
  // Taken from its resting place (it glided back) straight onto the character: the music starts again
  // from its beginning.
  Seconds(HandProduct::kReturnTime);
  Down(At(sponge->gameObject()));
  Glide(SpongeArea(), 1);
  ASSERT_TRUE(sponge->_inside);
  ASSERT_GT(FramesUntil([this] { return Music()->isPlaying(); }, 3), 0);
  EXPECT_EQ(Music()->clip, orange->_calypsoMusic);
  EXPECT_LE(Music()->time(), kDt + 1e-3f);
  // The show's object taken away in the middle of the scrub takes its music with it.
  Scrub(5);
  ASSERT_TRUE(Music()->isPlaying());
  Destroy(orange->gameObject());
  Steps(1);
  EXPECT_FALSE(Music()->isPlaying());
  Up();
  Steps(2);
  (void)levelMusic;
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SpongeSceneTest, TheRedSpongeAngersWhileItScrubsAndTheEarsSteamOnlyAfterItLeaves) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  Sponge* sponge = PickSponge("Red");
  ASSERT_NE(sponge, nullptr);
  auto* red = TheShow<SpongeAnimationRed>();
  ASSERT_NE(red, nullptr);
  DragOnto(sponge, SpongeArea());
  Scrub(40);
  EXPECT_EQ(Face(), "angry_idle");
  EXPECT_TRUE(AnyPlaying(red->_particlesReaction));
  EXPECT_FALSE(AnyPlaying(red->_earParticles));
  const int shots = EffectShots();
  // Taken off the character (still held): the anger stops and the ears whistle and steam.
  Glide(SpongeArea() + Vector2{-3.5f, 0}, 4);
  EXPECT_FALSE(sponge->_inside);
  EXPECT_FALSE(AnyPlaying(red->_particlesReaction));
  EXPECT_TRUE(AnyPlaying(red->_earParticles));
  EXPECT_GT(EffectShots(), shots);
  EXPECT_TRUE(red->_animating);
  Steps(50);  // 1 s
  EXPECT_EQ(Face(), "idle");
  // A second leave within the three seconds steams no more.
  Glide(SpongeArea(), 4);
  Scrub(10);
  EXPECT_EQ(Face(), "angry_idle");
  Up();
  Steps(1);
  EXPECT_EQ(Face(), "idle");
  Steps(110);
  EXPECT_FALSE(red->_animating);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SpongeSceneTest, RoseAndVioletEnjoyTheScrubOnlyOnceTheirFirstTwoSecondsArePast) {
  for (const char* colour : {"Rose", "Violet"}) {
    SCOPED_TRACE(colour);
    if (!bath()) {
      ASSERT_NE(LoadBath(), nullptr);
    }
    Washing::Controller* c = bath();
    auto* sponge = PickSponge(colour);
    ASSERT_NE(sponge, nullptr);
    BathSaltAnimation* show = c->SummonedItemAnimation.get();
    const std::vector<Ref<ParticleSystem>>& particles =
        std::string(colour) == "Rose" ? TheShow<SpongeAnimationRose>()->_particlesReaction
                                       : TheShow<SpongeAnimationViolet>()->_particlesReaction;
    // Scrubbed at once: the particles come, but no pose (and no laugh) until the show is two seconds
    // old. It is 0.4 s old now, 0.62 s once on the character; the last 0.06 s are left out.
    DragOnto(sponge, SpongeArea());
    std::vector<std::string> faces;
    const int shots = EffectShots();
    for (int i = 0; i < static_cast<int>((2.0f - 0.62f - 0.06f) / kStep); ++i) {
      Scrub(1);
      faces.push_back(Face());
    }
    EXPECT_TRUE(AnyPlaying(particles));
    for (const char* pose : {"ok", "cute", "cute2", "laugh"})
      EXPECT_EQ(std::count(faces.begin(), faces.end(), pose), 0) << pose;
    if (std::string(colour) == "Violet") {
      EXPECT_LE(EffectShots(), shots) << "a laugh before its time";
    }
    Scrub(6);
    std::set<std::string> seen;
    // Then a pleased pose (and, for violet, a laugh every 0.8 s).
    for (int i = 0; i < 60; ++i) {
      Scrub(1);
      seen.insert(Face());
    }
    EXPECT_TRUE(seen.count("ok") || seen.count("cute") || seen.count("cute2") || seen.count("laugh"));
    if (std::string(colour) == "Violet") {
      EXPECT_FALSE(TheShow<SpongeAnimationViolet>()->_canLaugh);
    }
    Up();
    Steps(2);
    EXPECT_FALSE(AnyPlaying(particles));
    Seconds(4.5f);
    EXPECT_EQ(Face(), "idle");
    (void)show;
  }
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SpongeSceneTest, AShowReplacingAnotherHoldsPicksBackThroughItsOwnEntry) {
  // The old show's exit frees the picks, but the change goes on: the rose show that comes next
  // holds them back for its first two seconds, as it does when it is the first pick.
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  ASSERT_NE(PickSponge("Green"), nullptr);
  ASSERT_GT(FramesUntil([c] { return !c->IsChanging; }, 200), 0);
  Ref<BathSaltAnimation> green = c->SummonedItemAnimation;
  ASSERT_TRUE(TapListed("Sponges", "Sponge_Rose"));
  ASSERT_GT(FramesUntil([&] { return c->SummonedItemAnimation && c->SummonedItemAnimation != green; }, 200), 0);
  ASSERT_NE(TheShow<SpongeAnimationRose>(), nullptr);
  EXPECT_TRUE(c->IsChanging);
  Seconds(SpongeAnimationRose::kReadyAfter - 0.1f);
  EXPECT_TRUE(c->IsChanging);
  EXPECT_GT(FramesUntil([c] { return !c->IsChanging; }, static_cast<int>(0.25f / kDt)), 0);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SpongeSceneTest, TheYellowSpongesLemonsRollInAndItsExitWaitsExactlyTheLastLemonsTime) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  Sponge* sponge = PickSponge("Yellow");
  ASSERT_NE(sponge, nullptr);
  auto* yellow = TheShow<SpongeAnimationYellow>();
  ASSERT_NE(yellow, nullptr);
  ASSERT_EQ(yellow->_lemons.size(), 2u);
  ASSERT_GT(FramesUntil([c] { return !c->IsChanging; }, 200), 0);
  EXPECT_FALSE(yellow->handEnabled());
  Seconds(0.5f);
  for (const Lemon& lemon : yellow->_lemons) {
    EXPECT_NEAR(lemon._lemon->position().x, lemon._initPos[0].x, 1e-2f);
    EXPECT_NEAR(lemon._shadow->position().x, lemon._initPos[1].x, 1e-2f);
  }
  DragOnto(sponge, SpongeArea());
  Scrub(10);
  EXPECT_EQ(Face(), "face_lemon");
  Up();
  Steps(2);

  // The next pick: the lemons roll out and only after the last one's time the base exit begins
  // (IsChanging cleared 0.3 s after it, the show gone 0.1 s after that).
  Ref<BathSaltAnimation> show(yellow);
  const float last = yellow->_lemons.back()._time;
  ASSERT_TRUE(TapListed("Sponges", "Sponge_Blue"));
  // The tap's release frame was the pick's: count from there. Each wait ends on the first frame at
  // or past its time: the lemons' (the last one's), the exit's pause, the destruction's delay.
  auto frames = [](float seconds) { return static_cast<int>(std::ceil(seconds / kDt - 1e-3f)); };
  const int gone = frames(last) + frames(BathSaltAnimation::kExitPause) + frames(BathSaltAnimation::kDestroyDelay);
  ASSERT_NE(frames(last), frames(yellow->_lemons.front()._time));
  Frames(gone - 1);
  EXPECT_TRUE(show);
  Frames(1);
  EXPECT_FALSE(show);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SpongeSceneTest, EachShowerOverTheCharacterGivesItsReactionAndShowerTwoAddsTheGlassesAfterHalfASecond) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  SkeletonAnimation* skin = character()->_skeleton.get();
  const char* reactions[] = {"face_water", "cute_idle", "surprise_idle"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    GameObject* head = Named(("Shower" + std::to_string(i)).c_str());
    ASSERT_NE(head, nullptr);
    Shower* shower = head->GetComponent<Shower>();
    const Vector2 hanging = At(head);
    Down(hanging);
    EXPECT_TRUE(shower->_particle->isPlaying());
    EXPECT_TRUE(c->_characterCollider->enabled());
    // Over the character: the spray area under the head meets it.
    const Vector2 over = SpongeArea() - At(shower->_colDucha->gameObject()) + At(head);
    Glide(over, 8);
    int steps = 0;
    while (shower->_timer <= 0 && steps < 10) {
      Scrub(1);
      ++steps;
    }
    EXPECT_EQ(Playing(skin, 0), reactions[i]);
    if (i == 2) {
      // The glasses come at half a second of spraying, not a step before.
      const int before = static_cast<int>((Shower::kGlassesAfter - shower->_timer) / kStep + 0.5f) - 1;
      Scrub(before);
      EXPECT_LT(shower->_timer, Shower::kGlassesAfter);
      EXPECT_NE(Playing(skin, 2), "scubaglasses");
      Scrub(1);
      EXPECT_GE(shower->_timer, Shower::kGlassesAfter - 1e-4f);
      EXPECT_EQ(Playing(skin, 2), "scubaglasses");
    }
    Scrub(20);
    EXPECT_TRUE(shower->_playSound);
    Up();
    Steps(1);
    EXPECT_FALSE(shower->_particle->isPlaying());
    EXPECT_FALSE(c->_characterCollider->enabled());
    Seconds(3.2f);  // back to its hook; the glasses are off again
    EXPECT_EQ(Playing(skin, 0), "idle");
    EXPECT_NE(Playing(skin, 2), "scubaglasses");
  }
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SpongeSceneTest, AShampooOnTheCharacterPoursOnlyAfterItsTilt) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  auto* shampoo = dynamic_cast<Shampoo*>(Pick("Shampoos", "Shampoo_Rose"));
  ASSERT_NE(shampoo, nullptr);
  Seconds(0.2f);
  DragOnto(shampoo, ShampooArea() + Vector2{0, 0.5f});
  ASSERT_TRUE(shampoo->_inside);
  // Let go during the tilt: it tilts back and pours nothing.
  Steps(5);
  EXPECT_FALSE(shampoo->_particle->isPlaying());
  Up();
  Steps(20);
  EXPECT_FALSE(shampoo->_particle->isPlaying());
  EXPECT_NEAR(shampoo->transform()->localRotation.eulerAngles().z, 0, 0.5f);
  // Taken again from its resting place straight onto the character and held on: the tilt takes
  // 0.25 s and then it pours.
  Seconds(HandProduct::kReturnTime);
  Down(At(shampoo->gameObject()));
  Glide(ShampooArea() + Vector2{0, 0.5f}, 1);
  const int tilt = static_cast<int>(shampoo->_velocityRot / kStep + 0.5f);
  Steps(tilt - 2);
  EXPECT_FALSE(shampoo->_particle->isPlaying());
  Steps(3);
  EXPECT_TRUE(shampoo->_particle->isPlaying());
  Up();
  Steps(tilt + 2);
  EXPECT_FALSE(shampoo->_particle->isPlaying());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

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

namespace {
// Let go on the character, a sponge or a shampoo glides back to its resting place beside the tub in
// 0.3 s (still on its way at 0.28 s, there at 0.32 s) and can be taken again from there; taken during
// the glide, it stops gliding and follows the finger.
TEST_F(SpongeSceneTest, ALetGoProductGlidesBackToItsRestingPlaceInAThirdOfASecond) {
  ASSERT_NE(LoadBath(), nullptr);
  struct Case {
    const char* category;
    const char* name;
  };
  for (const Case& k : {Case{"Sponges", "Sponge_Rose"}, Case{"Shampoos", "Shampoo_Green"}}) {
    SCOPED_TRACE(k.name);
    auto* product = dynamic_cast<HandProduct*>(Pick(k.category, k.name));
    ASSERT_NE(product, nullptr);
    const Vector2 area = k.category == std::string("Sponges") ? SpongeArea() : ShampooArea() + Vector2{0, 0.5f};
    const Vector3 rest = product->RestingPlace();
    EXPECT_NEAR(At(product->gameObject()).x, rest.x, 1e-3f);  // it came to rest there after its entry
    EXPECT_NEAR(At(product->gameObject()).y, rest.y, 1e-3f);
    auto away = [&] { return (At(product->gameObject()) - Vector2{rest.x, rest.y}).magnitude(); };
    for (int round = 0; round < 2; ++round) {
      DragOnto(product, area);
      ASSERT_TRUE(product->_inside);
      Scrub(10);
      ASSERT_GT(away(), 1.0f);  // on the character's face
      Up();                     // the release's frame
      Steps(13);                // 0.28 s after the release
      EXPECT_GT(away(), 0.005f);
      EXPECT_FALSE(product->_clicked);
      Steps(2);  // 0.32 s
      EXPECT_LT(away(), 1e-3f);
      EXPECT_NEAR(product->transform()->position().z, rest.z, 1e-4f);
      Steps(10);
      EXPECT_LT(away(), 1e-3f);  // and it stays
    }
    // Taken in the middle of its glide, it follows the finger and the glide stops.
    DragOnto(product, area);
    Up();
    Steps(5);
    const Vector2 grabbed = At(product->gameObject());
    Down(grabbed);
    Glide(grabbed + Vector2{0.5f, 0.3f}, 5);
    Steps(20);
    EXPECT_NEAR(At(product->gameObject()).x, grabbed.x + 0.5f, 0.05f);
    EXPECT_NEAR(At(product->gameObject()).y, grabbed.y + 0.3f, 0.05f);
    Up();
    Steps(20);
    EXPECT_LT(away(), 1e-3f);
  }
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}
}  // namespace
