// The yellow show: the placed ducks, the cloned ones up to the limit, their relaunches and their exit.

#include "effects/ShampooShowFixture.h"

namespace {
using namespace ShampooShowTests;

// A yellow show of three placed ducks and a duck template, at most `most` cloned ducks up.
ShampooAnimationYellow YellowShow(ShampooShowsTest& t, GameObject* templ, float most) {
  ShampooAnimationYellow data;
  for (float x : {-2.0f, 0.5f, 2.5f}) {
    GameObject* duck = GameObject::Create("Placed", templ->transform());
    duck->transform()->SetLocalPosition({x, -1.2f, 0});
    duck->AddComponent<SpriteRenderer>();
    duck->AddComponent<FloatingMovement>();
    data._ducks.emplace_back(duck->transform());
  }
  ParticleSystem ps;
  ps.main.playOnAwake = false;
  data._splash = GameObject::Create("Splash", templ->transform())->AddComponent<ParticleSystem>(ps);
  data._parentBack = GameObject::Create("Back", templ->transform());
  data._parentFront = GameObject::Create("Front", templ->transform());
  GameObject* walls = GameObject::Create("Walls", templ->transform());
  AdaptedBounceColliders w;
  w._bouncingUp = GameObject::Create("Up", walls->transform());
  w._bouncingDown = GameObject::Create("Down", walls->transform());
  w._bouncingLeft = GameObject::Create("Left", walls->transform());
  w._bouncingRight = GameObject::Create("Right", walls->transform());
  data._adapted = walls->AddComponent<AdaptedBounceColliders>(w);
  GameObject* duck = GameObject::CreateTemplate("Duck");
  duck->AddComponent<SpriteRenderer>();
  duck->AddComponent<Rigidbody2D>()->gravityScale = 0;
  duck->AddComponent<CircleCollider2D>();
  data._duckPrefab = duck->AddComponent<Duck>();
  data._maxInstances = most;
  data._waitingTime = {0.1f, 0.1f};
  (void)t;
  return data;
}

TEST_F(ShampooShowsTest, YellowsPlacedDucksComeInOnceAtTheFirstContactOneEveryEightTenths) {
  auto* yellow = Play(YellowShow(*this, templ, 3));
  ASSERT_TRUE(yellow);
  Run(1);
  ASSERT_EQ(yellow->_preSave.size(), 3u);
  EXPECT_NEAR(yellow->_preSave[1].x, 0.5f, 0.06f);  // where it stood (floating a little)
  EXPECT_NEAR(yellow->_preSave[1].y, -1.2f, 0.06f);
  for (const Ref<Transform>& duck : yellow->_ducks) EXPECT_FLOAT_EQ(duck->position().y, -2);
  for (const Ref<FloatingMovement>& f : yellow->_floating) EXPECT_FALSE(f->enabled());
  EXPECT_TRUE(yellow->handEnabled());
  Run(20);
  for (const Ref<Transform>& duck : yellow->_ducks) EXPECT_FLOAT_EQ(duck->position().y, -2);  // waiting

  ContactIn();
  EXPECT_FALSE(yellow->handEnabled());
  // Duck i starts up 0.1 s + i x 0.8 s after the contact and takes 0.3 s; a frame later it floats
  // (with a splash and its sound), and 0.5 s after that the next one starts: checked every frame.
  for (int frame = 1; frame <= 110; ++frame) {
    Run(1);
    for (int i = 0; i < 3; ++i) {
      const int floatsAt = 21 + 41 * i;
      ASSERT_EQ(yellow->_floating[i]->enabled(), frame >= floatsAt) << "duck " << i << " frame " << frame;
      if (frame < floatsAt - 16) {
        ASSERT_FLOAT_EQ(yellow->_ducks[i]->position().y, -2) << "duck " << i << " frame " << frame;
      }
    }
  }
  EXPECT_TRUE(yellow->_floating[0]->enabled());
  EXPECT_NEAR(yellow->_ducks[2]->position().y, yellow->_preSave[2].y, 0.06f);
  EXPECT_GT(yellow->_splash->particleCount(), 0);
  EXPECT_EQ(Sounding(controller->WaterSplash), 1);
  // A second contact after the entrance: the ducks do not come in again.
  Run(50);
  EXPECT_EQ(Sounding(controller->WaterSplash), 0);
  ContactIn();
  Run(100);
  EXPECT_EQ(Sounding(controller->WaterSplash), 0);
  EXPECT_TRUE(yellow->_floating[0]->enabled());
}

TEST_F(ShampooShowsTest, YellowClonesUpToItsLimitThenRelaunchesAroundItsListAndItsExitSendsEveryDuckOff) {
  auto* yellow = Play(YellowShow(*this, templ, 3));
  ASSERT_TRUE(yellow);
  ContactIn();
  // A spawn step takes 0.2 s and a frame: the first duck is cloned 0.2 s after the first step.
  Rub(10);
  EXPECT_TRUE(yellow->_allDucks.empty());
  Rub(1);
  ASSERT_EQ(yellow->_allDucks.size(), 1u);
  Ref<Duck> first = yellow->_allDucks[0];
  EXPECT_EQ(first->transform()->parent(), yellow->_parentBack->transform());
  EXPECT_EQ(Face(), "idle");
  // 0.4 s later it is up, in front, and the character reacts.
  Rub(19);
  EXPECT_EQ(first->transform()->parent(), yellow->_parentBack->transform());
  Rub(1);
  EXPECT_EQ(first->transform()->parent(), yellow->_parentFront->transform());
  EXPECT_TRUE(Face() == "surprise" || Face() == "ok") << Face();
  // The character answers at most once in 3 s however many ducks come.
  int reactions = 0;
  std::string last = Face();
  int relaunchesSeen = 0;
  int lastIndex = yellow->_index;
  for (int step = 0; step < 40 * 50; ++step) {  // 40 s of rubbing
    Rub(1);
    if (Face() != last && (Face() == "surprise" || Face() == "ok")) ++reactions;
    last = Face();
    if (yellow->_index != lastIndex) ++relaunchesSeen;
    lastIndex = yellow->_index;
    ASSERT_LE(yellow->_index, static_cast<int>(yellow->_allDucks.size()));
  }
  // Up to the limit plus the ones still rising when it was reached; then only relaunches, more than
  // twice around the list.
  EXPECT_GE(yellow->_allDucks.size(), 3u);
  EXPECT_LE(yellow->_allDucks.size(), 5u);
  EXPECT_GT(relaunchesSeen, 2 * static_cast<int>(yellow->_allDucks.size()));
  EXPECT_LE(reactions, 40 / 3 + 1);
  EXPECT_GE(reactions, 40 / 5 - 1);
  EXPECT_EQ(Playing(skeleton, 0).empty(), false);
  EXPECT_TRUE(NoErrors());

  Ref<BathSaltAnimation> alive(yellow);
  const Vector2 before = yellow->_allDucks[0]->_rb->velocity();
  Exit();
  Run(1);
  EXPECT_FALSE(yellow->_adapted->_bouncingUp->activeSelf());
  EXPECT_FALSE(yellow->_adapted->_bouncingLeft->activeSelf());
  EXPECT_FALSE(yellow->_adapted->_bouncingRight->activeSelf());
  EXPECT_TRUE(yellow->_adapted->_bouncingDown->activeSelf());
  Run(1);
  for (const Ref<Transform>& duck : yellow->_ducks) EXPECT_FALSE(duck->gameObject()->activeSelf());
  Run(1);
  EXPECT_NE(yellow->_allDucks[0]->_rb->velocity(), before);  // pushed off
  Run(static_cast<int>(yellow->_allDucks.size()) + 50 + 20 + 5);
  EXPECT_FALSE(alive);
}

TEST_F(ShampooShowsTest, YellowWithNoDuckClonedRelaunchesNothingAndGoesOn) {
  auto* yellow = Play(YellowShow(*this, templ, 0));  // never a new duck
  ASSERT_TRUE(yellow);
  ContactIn();
  Rub(200);
  EXPECT_TRUE(yellow->_allDucks.empty());
  EXPECT_EQ(yellow->_index, 0);
  EXPECT_TRUE(NoErrors());
}

TEST_F(ShampooShowsTest, DucksWithoutSqueaksRiseAndAreFlickedSilently) {
  controller->DucksSound.clear();
  controller->WaterSplash = nullptr;
  auto* yellow = Play(YellowShow(*this, templ, 2));
  ASSERT_TRUE(yellow);
  ContactIn();
  Rub(100);
  ASSERT_GE(yellow->_allDucks.size(), 2u);
  Duck* duck = yellow->_allDucks[0].get();
  EXPECT_EQ(duck->transform()->parent(), yellow->_parentFront->transform());
  EXPECT_TRUE(yellow->_sounds.empty());
  duck->_rb->SetVelocity({0, 0});
  duck->OnPointerEnter();
  Run(1);
  EXPECT_GT(duck->_rb->velocity().y, 0.3f);  // flicked up (by 0.6 on a body of mass 1 here; the others may bump it)
  EXPECT_TRUE(duck->_sounds.empty());
  EXPECT_TRUE(NoErrors());
}

}  // namespace
