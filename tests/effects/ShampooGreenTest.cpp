// The green show: the worms dropped while rubbed, touched back into the ground, and sent out at the exit.

#include "effects/ShampooShowFixture.h"

namespace {
using namespace ShampooShowTests;

// A green show of two worms, each with the four animations, a box and sounds.
ShampooAnimationGreen GreenShow(GameObject* templ) {
  ShampooAnimationGreen data;
  ParticleSystem ps;
  ps.main.playOnAwake = false;
  data._smokeParticles = GameObject::Create("Smoke", templ->transform())->AddComponent<ParticleSystem>(ps);
  for (float x : {-1.0f, 1.0f}) {
    GameObject* go = GameObject::Create("Worm", templ->transform());
    go->transform()->SetLocalPosition({x, 1, 0});
    LittleWorm w;
    w._collider = go->AddComponent<BoxCollider2D>();
    w._skeleton = GameObject::Create("Art", go->transform())
                      ->AddComponent<SkeletonAnimation>(
                          MakeSkeletonAsset("worm", {{"inposition", 0.1f}, {"in", 0.6f}, {"idle", 1.2f}, {"out", 0.5f}}));
    w._fallSFX = TestClip("fall", 0.3f);
    w._impactSFX = TestClip("plop", 0.3f);
    w._hammerSFX = TestClip("bonk", 0.3f);
    w._yieldSFX = TestClip("eek", 0.3f);
    w._exitSFX = TestClip("zip", 0.3f);
    data._worms.emplace_back(go->AddComponent<LittleWorm>(w));
  }
  return data;
}

TEST_F(ShampooShowsTest, GreenDropsEachWormOnceWhileRubbedAndATouchedOneComesBackFourToEightSecondsLater) {
  auto* green = Play(GreenShow(templ));
  ASSERT_TRUE(green);
  for (const Ref<LittleWorm>& w : green->_worms) w->_parent = green;
  for (const Ref<LittleWorm>& w : green->_worms) EXPECT_FALSE(w->gameObject()->activeSelf());
  ContactIn();
  Run(1);
  EXPECT_EQ(manager->_current, Colour::GREEN);
  EXPECT_EQ(Face(), "slime_disgust");
  EXPECT_TRUE(green->_smokeParticles->isPlaying());
  Rub(1);
  LittleWorm* first = green->_worms[0].get();
  EXPECT_TRUE(first->Used);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(Playing(first->_skeleton.get(), 0), "in");
  EXPECT_FALSE(first->touchable());
  EXPECT_FALSE(green->_canTakeWorm);
  // It lands 0.3 s after the step that dropped it and can be touched.
  Rub(14);
  EXPECT_FALSE(first->touchable());
  Rub(1);
  EXPECT_TRUE(first->touchable());
  // The next worm 0.5 to 2 s after the first; then none is left to drop.
  Rub(100);
  EXPECT_TRUE(green->_worms[1]->Used);
  Rub(200);
  EXPECT_EQ(green->GetUnusedWorm(), nullptr);
  ContactOut();
  Run(1);
  EXPECT_FALSE(green->_smokeParticles->isPlaying());

  // Touched: hammered out, away 3 to 7 s, 1 s waiting above, then it drops in again.
  first->OnPointerUp();
  Run(1);
  EXPECT_FALSE(first->touchable());
  EXPECT_EQ(Playing(first->_skeleton.get(), 0), "out");
  const std::string reaction = Face();
  EXPECT_TRUE(reaction == "slime_disgust" || reaction == "slime_dizzy" || reaction == "slime_no") << reaction;
  first->OnPointerUp();  // a touch while it is out does nothing
  int back = -1;
  for (int frame = 1; frame <= 9 * 50 && back < 0; ++frame) {
    Run(1);
    if (Playing(first->_skeleton.get(), 0) == "in") back = frame;
  }
  ASSERT_GT(back, 0);
  EXPECT_GE(back * kFrame, 4.1f - 1e-3f);  // 0.1 s hammer, 3 s, 1 s
  EXPECT_LE(back * kFrame, 8.1f + 2 * kFrame);
  EXPECT_TRUE(NoErrors());
}

TEST_F(ShampooShowsTest, GreensExitSendsEveryDroppedWormOutForGoodAndCancelsATouchedOnesReturn) {
  auto* green = Play(GreenShow(templ));
  ASSERT_TRUE(green);
  for (const Ref<LittleWorm>& w : green->_worms) w->_parent = green;
  ContactIn();
  Rub(16);  // the first worm is down, the second not yet
  LittleWorm* first = green->_worms[0].get();
  ASSERT_TRUE(first->touchable());
  ASSERT_FALSE(green->_worms[1]->Used);
  first->OnPointerUp();
  Run(10);
  ContactOut();
  Ref<BathSaltAnimation> alive(green);
  Ref<LittleWorm> worm(first);
  Exit();
  Run(1);
  EXPECT_EQ(Playing(first->_skeleton.get(), 0), "out");
  EXPECT_FALSE(green->_worms[1]->gameObject()->activeSelf());  // never dropped: stays hidden
  // 1.3 s, then the base exit (0.3 s and 0.1 s); the worm stays out, it does not drop in again.
  Run(63);
  ASSERT_TRUE(alive);
  EXPECT_NE(Face(), "idle");
  Run(1);
  EXPECT_EQ(Face(), "idle");
  EXPECT_EQ(manager->_current, Colour::DEFAULT);
  Run(25);
  EXPECT_FALSE(alive);
  EXPECT_FALSE(worm);
}

TEST_F(ShampooShowsTest, AWormLeftOutAtTheExitWhileAwayNeverDropsAgain) {
  // The worm's own return is what the exit stops: the show is kept alive here to watch it.
  auto* green = Play(GreenShow(templ));
  ASSERT_TRUE(green);
  LittleWorm* worm = green->_worms[0].get();
  green->StartRoutine(worm->Fall());
  Run(20);
  worm->_parent = green;
  worm->OnPointerUp();
  Run(10);
  worm->StartRoutine(worm->AnimationOut(false));
  for (int frame = 0; frame < 10 * 50; ++frame) {
    Run(1);
    ASSERT_EQ(Playing(worm->_skeleton.get(), 0), "out") << frame;
  }
  EXPECT_FALSE(worm->touchable());
}

}  // namespace
