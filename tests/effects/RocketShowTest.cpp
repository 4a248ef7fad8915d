// The red bath salt's rocket: the countdown and its rumble, the launch at 3.7 s, the way back into
// space, the touches from 7.2 s, the pinball through the planets driven by their animation's events,
// and the exit.

#include <gtest/gtest.h>

#include "effects/FlyerShowFixture.h"
#include "effects/bathsalt/BathSaltAnimationRed.h"
#include "platform/animation/SkeletonDataAsset.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton/SkeletonData.h"

namespace {
using Red = BathSaltAnimationRed;

// The planets: their pinball passes six hits and then its end.
SkeletonDataAssetPtr PlanetsAsset() {
  auto data = std::make_shared<SkeletonData>("planets");
  data->AddBone("root");
  data->AddAnimation("planets_idle").Duration = 4;
  Animation& hit = data->AddAnimation("planets_hit");
  for (int k = 1; k <= 6; ++k) hit.AddEvent(0.2f * k, "planet_hit");
  hit.AddEvent(1.5f, "end");
  hit.Duration = 1.6f;
  return SkeletonDataAsset::Create(data);
}

class RocketShowTest : public FlyerShowTest {
 protected:
  Red data;
  Red* rocket = nullptr;
  GameObject* space = nullptr;

  void SetUp() override {
    FlyerShowTest::SetUp();
    space = GameObject::Create("Space");
    space->transform()->SetLocalPosition({0, Red::kTravel, 0});
    for (const char* name : {"Deep", "Nebula"}) GameObject::Create(name, space->transform())->AddComponent<SpriteRenderer>();
    data._backgrounds = space;
    data._bathTubChildren = {GameObject::Create("Booster")->transform()};
    data._rocketFire = Prop("Flame", {{"combust", 0.6f}, {"idle", 0.45f}});
    data._planets = GameObject::Create("Planets")->AddComponent<SkeletonAnimation>(PlanetsAsset());
    data._sfxcountdown = TestClip("countdown", 3.7f);
    data._sfxrocketlaunch = TestClip("launch", 2);
    data._pinballSounds = TestClips("bumper", 3);
    data._startPinballSound = TestClip("spring", 0.3f);
    data._endPinballSound = TestClip("pop", 0.3f);
    for (int k = 0; k < 4; ++k) data._particlesPlanet.emplace_back(Emitter("Burst"));
  }
  Red* Launch() {
    rocket = Play(data);
    return rocket;
  }
  SpriteRenderer* Picture(int k) const {
    return space->transform()->children()[static_cast<size_t>(k)]->gameObject()->GetComponent<SpriteRenderer>();
  }
  // Touches the character in every frame before `t`, each ignored.
  void TouchesIgnoredBefore(double t) {
    while (Now() + kDt < t - 1e-6) {
      rocket->OnTouchCharacter();
      ASSERT_FALSE(rocket->_canTouchCharacter);
      ASSERT_TRUE(anchor->gameObject()->activeSelf());
      Step();
    }
  }
  int Bursting() const {
    int n = -1;
    for (size_t k = 0; k < rocket->_particlesPlanet.size(); ++k)
      if (rocket->_particlesPlanet[k]->isPlaying()) n = static_cast<int>(k);
    return n;
  }
};

TEST_F(RocketShowTest, TheCountdownRumblesAndTakesPicksTheRocketLaunchesAt3Point7AndComesBackIntoSpace) {
  ASSERT_NE(Launch(), nullptr);
  // Picks are taken from the start; space waits unseen above the screen.
  EXPECT_FALSE(controller->IsChanging);
  EXPECT_EQ(Picture(0)->color.a, 0);
  EXPECT_EQ(Picture(1)->color.a, 0);
  EXPECT_EQ(manager->_current, BathItemColor::RED);
  EXPECT_EQ(Sounding(data._sfxcountdown), 1);
  EXPECT_EQ(data._bathTubChildren[0]->parent(), tub);
  Step();
  EXPECT_EQ(Face(), "space_idle");
  EXPECT_EQ(Playing(rocket->_rocketFire.get(), 0), "combust");
  EXPECT_EQ(Playing(rocket->_planets.get(), 0), "planets_idle");
  // The rumble shakes the tub about its place until the launch; touches are not taken.
  const Vector3 rest{0.1f, 0, 0};
  while (Now() + kDt < T(3.7) - 1e-6) {
    rocket->OnTouchCharacter();
    const Vector3 shake = tub->localPosition - rest;
    ASSERT_GE(shake.x, 0.1f - 1e-6f);
    ASSERT_LE(shake.x, 0.3f + 1e-6f);
    ASSERT_GE(shake.y, 0.1f - 1e-6f);
    ASSERT_LE(shake.y, 0.3f + 1e-6f);
    ASSERT_EQ(anchor->localPosition.y, 0);
    ASSERT_EQ(Sounding(data._sfxrocketlaunch), 0);
    Step();
  }
  EXPECT_EQ(Playing(rocket->_rocketFire.get(), 0), "idle");
  Step();  // 3.7 s: the launch
  EXPECT_EQ(Sounding(data._sfxrocketlaunch), 1);
  At(T(4.25));
  EXPECT_NEAR(anchor->localPosition.y, Red::kTravel, 1e-3f);
  // 5.7 s: it floats and comes down as space scrolls in, fading in after half a second.
  Before(T(5.7));
  EXPECT_EQ(rocket->_state, Red::MovementType::VIBRATING);
  Step();
  EXPECT_EQ(rocket->_state, Red::MovementType::FLOATING);
  EXPECT_TRUE(tub->gameObject()->GetComponent<FloatingMovement>()->Enabled);
  At(T(6.2));
  EXPECT_LE(Picture(0)->color.a, 0.1f + 1e-4f);  // fading in since 6.2 s
  TouchesIgnoredBefore(T(7.2));
  Step();  // 7.2 s: touches are taken
  EXPECT_TRUE(rocket->_canTouchCharacter);
  At(T(7.8));
  EXPECT_NEAR(anchor->localPosition.y, 0, 1e-3f);
  EXPECT_NEAR(space->transform()->localPosition.y, 0, 1e-3f);
  EXPECT_FLOAT_EQ(Picture(0)->color.a, 1);
  EXPECT_FLOAT_EQ(Picture(1)->color.a, 1);
  EXPECT_NE(rocket->handObject(), nullptr);  // tapping since 7.3 s
}

TEST_F(RocketShowTest, ATouchShootsTheTubThroughThePlanetsAndTheirEndBringsItBackDizzy) {
  ASSERT_NE(Launch(), nullptr);
  At(T(7.3));
  t0 = Now();
  rocket->OnTouchCharacter();
  EXPECT_FALSE(rocket->_canTouchCharacter);
  EXPECT_FALSE(rocket->handEnabled());
  const int voices = Voices();
  Step();
  EXPECT_EQ(Face(), "space_surprise");
  EXPECT_EQ(Voices(), voices);  // the gasp played at the touch, counted before this frame
  Before(T(1));
  EXPECT_EQ(Sounding(data._startPinballSound), 0);
  Step();
  EXPECT_EQ(Sounding(data._startPinballSound), 1);
  Before(T(1.3));
  EXPECT_TRUE(anchor->gameObject()->activeSelf());
  Step();
  // 1.3 s: the tub has spun away and vanished; the pinball plays.
  EXPECT_FALSE(anchor->gameObject()->activeSelf());
  EXPECT_NEAR(anchor->localScale.x, Red::kSpinScale, 1e-3f);
  Step();
  EXPECT_EQ(Playing(rocket->_planets.get(), 0), "planets_hit");
  // Each hit bursts the next planet; the end (1.5 s into the pinball) brings the tub back.
  int hits = 0;
  while (anchor->gameObject()->activeSelf() == false && Now() < T(4)) {
    Step();
    if (Bursting() >= 0) {
      ++hits;
      for (const Ref<ParticleSystem>& e : rocket->_particlesPlanet) e->Stop();
    }
  }
  EXPECT_EQ(hits, 6);
  EXPECT_EQ(rocket->_indexPinball, 2);  // six hits on four emitters
  EXPECT_TRUE(anchor->gameObject()->activeSelf());
  EXPECT_EQ(Sounding(data._endPinballSound), 1);
  const double back = Now();
  At(back + Red::kBackTime);
  EXPECT_NEAR(anchor->localScale.x, 1, 1e-3f);
  Step();
  EXPECT_EQ(Face(), "space_dizzy");
  Before(back + Red::kBackTime + Red::kDizzy);
  EXPECT_FALSE(rocket->_canTouchCharacter);
  Step();
  EXPECT_TRUE(rocket->_canTouchCharacter);
}

TEST_F(RocketShowTest, TheSixthPlanetHitWithFourBurstsUsesTheSecondAndEmptyListsStaySilent) {
  ASSERT_NE(Launch(), nullptr);
  const std::vector<int> expected = {0, 1, 2, 3, 0, 1};
  for (size_t hit = 0; hit < expected.size(); ++hit) {
    for (const Ref<ParticleSystem>& e : rocket->_particlesPlanet) e->Stop();
    rocket->PlanetsEvent("planet_hit");
    EXPECT_EQ(Bursting(), expected[hit]) << "hit " << hit + 1;
  }
  Destroy(rocket->gameObject());
  controller->SummonedItemAnimation = nullptr;
  Step();

  // No bursts and no hit sounds: the hits go by, nothing sounds, the count stays.
  data._particlesPlanet.clear();
  data._pinballSounds.clear();
  ASSERT_NE(Launch(), nullptr);
  const size_t sounds = rocket->_sounds.size();
  for (int hit = 0; hit < 3; ++hit) rocket->PlanetsEvent("planet_hit");
  EXPECT_EQ(rocket->_indexPinball, 0);
  EXPECT_EQ(rocket->_sounds.size(), sounds);
}

TEST_F(RocketShowTest, ThePlanetsEndAfterTheExitBeganBringsNothingBack) {
  ASSERT_NE(Launch(), nullptr);
  At(T(7.3));
  rocket->OnTouchCharacter();
  At(T(8.7));
  ASSERT_FALSE(anchor->gameObject()->activeSelf());
  Exit();
  Step();
  EXPECT_TRUE(anchor->gameObject()->activeSelf());  // the exit brings the tub back itself
  rocket->PlanetsEvent("end");
  rocket->PlanetsEvent("planet_hit");
  EXPECT_EQ(Sounding(data._endPinballSound), 0);
  EXPECT_EQ(Bursting(), -1);
  Ref<BathSaltAnimation> alive(rocket);
  At(Now() + Red::kAnchorBackTime);
  EXPECT_NEAR(anchor->localScale.x, 1, 1e-3f);
  EXPECT_NEAR(anchor->localPosition.y, 0, 1e-3f);
  EXPECT_EQ(data._bathTubChildren[0]->parent(), rocket->transform());
  ASSERT_GT(FramesUntil([&] { return !alive; }, 40, kDt), 0);
  EXPECT_EQ(Face(), "idle");
  EXPECT_EQ(Sounding(data._endPinballSound), 0);
}

TEST_F(RocketShowTest, APickDuringTheCountdownLandsTheRocketAndSilencesIt) {
  ASSERT_NE(Launch(), nullptr);
  At(T(3.9));  // just launched
  Ref<AudioSource> launch = rocket->_sounds.back();
  ASSERT_TRUE(launch && launch->isPlaying());
  Ref<BathSaltAnimation> alive(rocket);
  Exit();
  ASSERT_GT(FramesUntil([&] { return !alive; }, 40, kDt), 0);
  EXPECT_NEAR(anchor->localPosition.y, 0, 1e-3f);
  EXPECT_NEAR(tub->localPosition.x, 0.1f, 1e-3f);
  EXPECT_FALSE(launch);
  EXPECT_EQ(manager->_current, BathItemColor::DEFAULT);
}
}  // namespace
