// The blue bath salt's plane: its entry, the engine's shake, the power loss and the fall on touches,
// the birds' accidents, its exit (also in the middle of a fall), and the channels it owns.

#include <gtest/gtest.h>

#include <set>

#include "effects/FlyerShowFixture.h"
#include "effects/bathsalt/BathSaltAnimationBlue.h"
#include "platform/base/Random.h"

namespace {
using Blue = BathSaltAnimationBlue;

class PlaneShowTest : public FlyerShowTest {
 protected:
  Blue data;
  Blue* plane = nullptr;

  void SetUp() override {
    FlyerShowTest::SetUp();
    data._planeMovementDummy = GameObject::Create("Guide")->transform();
    data._bathTubChildren = {GameObject::Create("Wing")->transform(), GameObject::Create("Tail")->transform()};
    data._engineSound = TestClip("engine", 2);
    data._engineFailureFX = TestClips("sputter", 3);
    data._fallingFX = TestClip("whistle", 1.5f);
    data._birdFX = TestClip("squawk", 0.5f);
    data._engineSparks = {Emitter("Sparks")};
    data._engineSmoke = Emitter("Smoke");
    data._helix = Prop("Propeller", {{"idle", 0.12f}, {"brake", 2}});
    data._greenBird = Prop("GreenBird", {{"green_idle", 0.8f}, {"green_gone", 1}});
    data._pinkBird = Prop("PinkBird", {{"pink_idle", 0.8f}, {"pink_gone", 1}});
    data._greenBirdAnchor = Box("GreenAnchor", {-3.4f, 2.4f, 0})->transform();
    data._pinkBirdAnchor = Box("PinkAnchor", {4.8f, 1.1f, 0})->transform();
    data._greenBird->transform()->SetParent(data._greenBirdAnchor.get());
    data._pinkBird->transform()->SetParent(data._pinkBirdAnchor.get());
  }
  Blue* Fly() {
    plane = Play(data);
    return plane;
  }
  BoxCollider2D* GreenBox() const { return plane->_greenBirdAnchor->gameObject()->GetComponent<BoxCollider2D>(); }
  BoxCollider2D* PinkBox() const { return plane->_pinkBirdAnchor->gameObject()->GetComponent<BoxCollider2D>(); }
  // Touches the plane until it falls; the touch (counted since the last fall) that made it fall.
  int TouchUntilFall() {
    for (int touch = 1; touch <= 10; ++touch) {
      plane->OnTouchPlane();
      if (plane->_touchesNumber == 0) return touch;
      if (FramesUntil([this] { return static_cast<bool>(plane->_touchesEnabled); }, 100, kDt) < 0) return -1;
    }
    return -1;
  }
  Transform* Level() const { return controller->transform(); }
};

TEST_F(PlaneShowTest, TheTubBecomesAPlaneThatShrinksBreathesShakesAndBringsItsBirdsIn) {
  ASSERT_NE(Fly(), nullptr);
  // At once: the parts ride on the tub, the engine hums, the birds wait out there at twice their size.
  for (const Ref<Transform>& part : plane->_bathTubChildren) EXPECT_EQ(part->parent(), tub);
  ASSERT_TRUE(plane->_engineAudioSource);
  EXPECT_EQ(plane->_engineAudioSource->clip, data._engineSound);
  EXPECT_TRUE(plane->_engineAudioSource->loop);
  EXPECT_TRUE(plane->_engineAudioSource->isPlaying());
  EXPECT_EQ(Face(), "fly_idle");
  EXPECT_EQ(Playing(plane->_helix.get(), 0), "idle");
  EXPECT_EQ(plane->_greenBirdPosition, Vector3(-3.4f, 2.4f, 0));
  EXPECT_EQ(plane->_pinkBirdAnchor->localPosition, plane->_pinkBirdOutPosition);
  EXPECT_EQ(plane->_pinkBirdAnchor->localScale.x, 2);
  EXPECT_TRUE(plane->handEnabled());
  Step();
  EXPECT_TRUE(static_cast<FloatingMovement*>(tub->gameObject()->GetComponent<FloatingMovement>())->Enabled);

  // The plane shrinks to 0.7 in its first second, the shake riding on the guide every frame.
  while (Now() < T(1) - 1e-6) {
    Step();
    const Vector3 shake = anchor->localPosition - plane->_planeMovementDummy->localPosition;
    ASSERT_GE(shake.x, 0);
    ASSERT_LE(shake.x, 0.1f + 1e-6f);
    ASSERT_GE(shake.y, 0.05f - 1e-6f);
    ASSERT_LE(shake.y, 0.1f + 1e-6f);
  }
  EXPECT_NEAR(anchor->localScale.x, Blue::kFlyingScale, 0.01f);
  // Picks are taken again two frames after the first second; the hand taps a second later.
  Before(T(1) + 2 * kDt);
  EXPECT_TRUE(controller->IsChanging);
  Step();
  EXPECT_FALSE(controller->IsChanging);
  Before(T(2));
  EXPECT_EQ(plane->handObject(), nullptr);
  Step();
  EXPECT_NE(plane->handObject(), nullptr);
  // The plane breathes between 0.7 and 0.75; the green bird is at its place after 2 s of flight, the
  // pink one still on its way (it leaves 2 s later).
  At(T(3.1));
  EXPECT_NEAR(plane->_greenBirdAnchor->localPosition.x, -3.4f, 1e-3f);
  EXPECT_NEAR(plane->_greenBirdAnchor->localScale.x, 1, 1e-3f);
  EXPECT_GT(plane->_pinkBirdAnchor->localPosition.x, 4.8f + 0.5f);
  float least = 1, most = 0;
  while (Now() < T(8.6)) {
    Step();
    least = std::min(least, anchor->localScale.x);
    most = std::max(most, anchor->localScale.x);
  }
  EXPECT_NEAR(least, Blue::kFlyingScale, 0.01f);
  EXPECT_NEAR(most, Blue::kBreathScale, 0.01f);
  EXPECT_NEAR(plane->_pinkBirdAnchor->localPosition.x, 4.8f, 1e-3f);
}

TEST_F(PlaneShowTest, ItFallsAtTheEarliestOnTheFourthTouchAndAlwaysByTheSeventh) {
  Random::InitState(2027);
  ASSERT_NE(Fly(), nullptr);
  At(T(1.5));
  std::set<int> seen;
  for (int fall = 0; fall < 60; ++fall) {
    const int touch = TouchUntilFall();
    ASSERT_GE(touch, 4) << "fall " << fall;
    ASSERT_LE(touch, 7) << "fall " << fall;
    seen.insert(touch);
    ASSERT_GT(FramesUntil([this] { return static_cast<bool>(plane->_touchesEnabled); }, 400, kDt), 0);
  }
  // Every count from four to seven comes up.
  EXPECT_EQ(seen, (std::set<int>{4, 5, 6, 7}));
  EXPECT_FALSE(plane->handEnabled());
}

TEST_F(PlaneShowTest, APowerLossDivesAndComesBackIn1Point3SecondsAndIgnoresTouchesMeanwhile) {
  ASSERT_NE(Fly(), nullptr);
  At(T(1.5));
  t0 = Now();
  plane->OnTouchPlane();  // the first touch since a fall is always a power loss
  ASSERT_EQ(plane->_touchesNumber, 1);
  EXPECT_FALSE(plane->handEnabled());
  EXPECT_EQ(Playing(plane->_helix.get(), 0), "brake");
  EXPECT_TRUE(plane->_engineSmoke->isPlaying());
  EXPECT_TRUE(plane->_engineSparks[0]->isPlaying());
  ASSERT_EQ(plane->_sounds.size(), 1u);
  EXPECT_TRUE(plane->_sounds[0]->isPlaying());
  Step();
  EXPECT_EQ(Face(), "fly_surprise");
  AudioSource* engine = plane->_engineAudioSource.get();
  float dive = 0;
  // Every frame until 1.3 s a touch is ignored.
  while (Now() + kDt < T(1.3) - 1e-6) {
    plane->OnTouchPlane();
    ASSERT_EQ(plane->_touchesNumber, 1);
    Step();
    dive = std::min(dive, plane->_planeMovementDummy->localPosition.y);
    ASSERT_EQ(plane->_engineSmoke->isPlaying(), Now() < T(0.3) - 1e-6);  // the smoke stops at 0.3 s
    if (std::abs(Now() - T(0.55)) < 1e-6) {
      // Falling silent and deep (the ramp a frame ahead): at 0.6 s the engine picks up again.
      EXPECT_NEAR(engine->volume, 1 - 0.6f, 1e-3f);
      EXPECT_NEAR(engine->pitch, 1 - 0.6f * 0.6f, 1e-3f);
      EXPECT_EQ(Playing(plane->_helix.get(), 0), "brake");
    }
  }
  EXPECT_GE(dive, -2 - 1e-4f);
  EXPECT_LE(dive, -0.5f + 1e-4f);
  EXPECT_EQ(Playing(plane->_helix.get(), 0), "idle");
  EXPECT_FALSE(plane->_touchesEnabled);
  Step();
  EXPECT_TRUE(plane->_touchesEnabled);
  EXPECT_NEAR(plane->_planeMovementDummy->localPosition.y, 0, 1e-3f);
  At(T(1.65));
  EXPECT_NEAR(engine->volume, 1, 1e-4f);
  EXPECT_NEAR(engine->pitch, 1, 1e-4f);
}

TEST_F(PlaneShowTest, AFallLeavesTheCharacterInTheAirAtOneSecondAndBringsItBackAtSix) {
  Random::InitState(77);
  ASSERT_NE(Fly(), nullptr);
  At(T(1.5));
  ASSERT_GT(TouchUntilFall(), 0);
  t0 = Now();
  const Vector3 seat = character->transform()->localPosition;
  EXPECT_EQ(Playing(plane->_helix.get(), 0), "brake");
  ASSERT_FALSE(plane->_sounds.empty());
  EXPECT_EQ(plane->_sounds.back()->clip, data._engineFailureFX[0]);  // a fall sputters with the first
  auto ignored = [this](double until) {
    while (Now() + kDt < until - 1e-6) {
      plane->OnTouchPlane();
      ASSERT_EQ(plane->_touchesNumber, 0);
      Step();
    }
  };
  ignored(T(1));
  EXPECT_EQ(character->transform()->parent(), tub);
  Step();
  EXPECT_EQ(character->transform()->parent(), Level());
  Step();
  EXPECT_EQ(Face(), "fly_fall");
  ignored(T(3));
  EXPECT_EQ(Sounding(data._fallingFX), 0);
  Step();
  EXPECT_EQ(Sounding(data._fallingFX), 1);
  EXPECT_NEAR(plane->_planeMovementDummy->localPosition.y, Blue::kDropDepth, 1e-3f);
  ignored(T(6));
  EXPECT_EQ(character->transform()->parent(), Level());
  Step();
  EXPECT_EQ(character->transform()->parent(), tub);
  Step();
  EXPECT_EQ(character->transform()->localPosition, seat);
  EXPECT_EQ(Face(), "fly_idle");
  EXPECT_EQ(Playing(plane->_helix.get(), 0), "idle");
  // The climb takes 3 s; then the plane takes touches again.
  ignored(T(9) + kDt);
  EXPECT_FALSE(plane->_touchesEnabled);
  Step();
  EXPECT_TRUE(plane->_touchesEnabled);
  EXPECT_NEAR(plane->_planeMovementDummy->localPosition.y, 0, 1e-3f);
  EXPECT_NEAR(plane->_engineAudioSource->volume, 1, 1e-4f);
}

TEST_F(PlaneShowTest, ATouchedBirdFliesOffBothBirdsAreUntouchableForPoint8SecondsAndItIsBack2SecondsLater) {
  ASSERT_NE(Fly(), nullptr);
  At(T(6));
  t0 = Now();
  plane->OnTouchGreenBird();
  EXPECT_FALSE(GreenBox()->enabled());
  EXPECT_FALSE(PinkBox()->enabled());
  ASSERT_TRUE(plane->_birdAudioSource);
  Ref<AudioSource> squawk = plane->_birdAudioSource;
  EXPECT_EQ(squawk->clip, data._birdFX);
  EXPECT_FALSE(squawk->loop);
  Step();
  EXPECT_EQ(Playing(plane->_greenBird.get(), 0), "green_gone");
  Before(T(0.8));
  EXPECT_FALSE(GreenBox()->enabled());
  EXPECT_FALSE(PinkBox()->enabled());
  EXPECT_NEAR(squawk->volume, 0, 1e-4f);
  EXPECT_NEAR(squawk->pitch, Blue::kBirdPitch, 1e-4f);
  EXPECT_NEAR(plane->_greenBirdAnchor->localScale.x, 0, 1e-4f);
  EXPECT_NEAR(plane->_greenBirdAnchor->localPosition.x, -Blue::kBirdGoneX, 1e-4f);
  Step();
  EXPECT_TRUE(GreenBox()->enabled());
  EXPECT_TRUE(PinkBox()->enabled());
  Step();
  EXPECT_FALSE(squawk);
  Before(T(2.8));
  EXPECT_NEAR(plane->_greenBirdAnchor->localScale.x, 0, 1e-4f);
  Step();
  EXPECT_EQ(plane->_greenBirdAnchor->localPosition, plane->_greenBirdOutPosition);
  EXPECT_EQ(plane->_greenBirdAnchor->localScale.x, 2);
  Step();
  EXPECT_EQ(Playing(plane->_greenBird.get(), 0), "green_idle");
  At(T(4.9));
  EXPECT_NEAR(plane->_greenBirdAnchor->localPosition.x, -3.4f, 1e-3f);
  // The pink one flies off to the other side.
  plane->OnTouchPinkBird();
  At(T(5.5));
  EXPECT_NEAR(plane->_pinkBirdAnchor->localPosition.x, Blue::kBirdGoneX, 1e-4f);
}

TEST_F(PlaneShowTest, APickInTheMiddleOfAFallPutsTheCharacterBackInTheTubAndStopsTheEngine) {
  Random::InitState(5);
  ASSERT_NE(Fly(), nullptr);
  At(T(1.5));
  ASSERT_GT(TouchUntilFall(), 0);
  At(Now() + 2);
  ASSERT_EQ(character->transform()->parent(), Level());
  Ref<AudioSource> engine = plane->_engineAudioSource;
  Ref<Transform> wing = plane->_bathTubChildren[0];
  Ref<BathSaltAnimation> alive(plane);
  Exit();
  Step();
  EXPECT_FALSE(engine);  // stopped and gone at the exit's start
  At(Now() + Blue::kExitSettle);
  EXPECT_EQ(character->transform()->parent(), tub);
  EXPECT_NEAR((character->transform()->position() - kRest).magnitude(), 0, 1e-4f);
  EXPECT_EQ(character->transform()->localScale, Vector3(1, 1, 1));
  EXPECT_EQ(anchor->position(), Vector3(0, 0, 0));
  EXPECT_EQ(wing->parent(), alive->transform());
  ASSERT_GT(FramesUntil([&] { return !alive; }, 40, kDt), 0);
  EXPECT_FALSE(wing);
  EXPECT_EQ(Face(), "idle");
  EXPECT_EQ(manager->_current, BathItemColor::DEFAULT);
  EXPECT_EQ(anchor->localScale.x, 1);
}

TEST_F(PlaneShowTest, TheShowTakesItsEngineAndBirdChannelsWithItWhenItGoes) {
  ASSERT_NE(Fly(), nullptr);
  At(T(3));
  plane->OnTouchPinkBird();
  plane->OnTouchPlane();
  Ref<AudioSource> engine = plane->_engineAudioSource, bird = plane->_birdAudioSource, sputter = plane->_sounds[0];
  ASSERT_TRUE(engine && bird && sputter);
  // Gone without an exit, as a scene change takes it.
  Destroy(plane->gameObject());
  controller->SummonedItemAnimation = nullptr;
  Step();
  EXPECT_FALSE(engine);
  EXPECT_FALSE(bird);
  EXPECT_FALSE(sputter);
}

TEST_F(PlaneShowTest, WithoutFailureSoundsAPowerLossAndAFallAreSilentAndGoOn) {
  data._engineFailureFX.clear();
  Random::InitState(9);
  ASSERT_NE(Fly(), nullptr);
  At(T(1.5));
  plane->OnTouchPlane();
  EXPECT_TRUE(plane->_sounds.empty());
  ASSERT_GT(FramesUntil([this] { return static_cast<bool>(plane->_touchesEnabled); }, 100, kDt), 0);
  ASSERT_GT(TouchUntilFall(), 0);
  EXPECT_TRUE(plane->_sounds.empty());
  ASSERT_GT(FramesUntil([this] { return static_cast<bool>(plane->_touchesEnabled); }, 400, kDt), 0);
  EXPECT_EQ(character->transform()->parent(), tub);
}
}  // namespace
