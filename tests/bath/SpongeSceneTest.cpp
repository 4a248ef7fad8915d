// The sponges' shows on the real "Washing" scene: each sponge picked from the list and scrubbed on
// the character, what it does and sounds, a press elsewhere never taken by it, and a show replacing
// another.

#include "bath/SpongeSceneFixture.h"

namespace {
using namespace SpongeSceneTests;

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

}  // namespace
