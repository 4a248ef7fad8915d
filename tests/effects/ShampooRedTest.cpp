// The red show: the night faded in, the rockets fired while rubbed; and how blue and red wait between reactions.

#include "effects/ShampooShowFixture.h"

namespace {
using namespace ShampooShowTests;

ShampooAnimationRed RedShow(GameObject* templ) {
  ShampooAnimationRed data;
  GameObject* night = GameObject::Create("Night", templ->transform());
  data._background = night->AddComponent<SpriteRenderer>();
  data._background->color = {1, 1, 1, 0};
  GameObject* rocket = GameObject::CreateTemplate("Rocket");
  FireWorkRocket r;
  r._rocketImage = GameObject::Create("Image", rocket->transform())->AddComponent<SpriteRenderer>();
  ParticleSystem ps;
  ps.main.playOnAwake = false;
  ps.main.loop = false;
  ps.main.duration = 0.1f;
  ps.main.startLifetime = 0.6f;
  ps.emission.rateOverTime = 0;
  ps.emission.bursts = {{0, 10}};
  r._explosionParticles = GameObject::Create("Burst", rocket->transform())->AddComponent<ParticleSystem>(ps);
  r._flyingSFX = TestClip("whoosh", 0.5f);
  r._explosionSFX = TestClip("bang", 0.8f);
  RocketLauncher launcher;
  launcher._rocketPF = rocket->AddComponent<FireWorkRocket>(r);
  data._rocketLauncher = GameObject::Create("Launcher", templ->transform())->AddComponent<RocketLauncher>(launcher);
  return data;
}

TEST_F(ShampooShowsTest, RedFadesItsNightInAndFiresWhileRubbedAndItsBurntRocketsGo) {
  auto* red = Play(RedShow(templ));
  ASSERT_TRUE(red);
  RocketLauncher* launcher = red->_rocketLauncher.get();
  Run(100);
  EXPECT_EQ(launcher->rocketCount(), 0);  // off until rubbed
  ContactIn();
  Run(1);
  EXPECT_EQ(manager->_current, Colour::RED);
  Rub(1);
  EXPECT_TRUE(launcher->_enabled);
  const std::string face = Face();
  EXPECT_TRUE(face == "surprise" || face == "cute" || face == "cute2" || face == "laugh" || face == "ok") << face;
  // The night: half dark 0.3 s after the first rub, not a frame before.
  Rub(14);
  EXPECT_LT(red->_background->color.a, 0.5f);
  EXPECT_GT(red->_background->color.a, 0);
  Rub(1);
  EXPECT_FLOAT_EQ(red->_background->color.a, 0.5f);
  // 20 s of rubbing: a rocket every 0.3 to 0.6 s, each gone once it has burst.
  int most = 0;
  for (int i = 0; i < 20 * 50; ++i) {
    Rub(1);
    most = std::max(most, launcher->rocketCount());
  }
  EXPECT_GE(most, 2);
  EXPECT_LE(most, 8);
  EXPECT_LE(launcher->transform()->childCount(), 8);
  ContactOut();
  Run(1);
  EXPECT_FALSE(launcher->_enabled);
  // No new rocket after the contact's end: the last ones burst and go.
  Run(14);
  EXPECT_GT(red->_background->color.a, 0);
  Run(1);
  EXPECT_EQ(red->_background->color.a, 0);
  Run(100);
  EXPECT_EQ(launcher->rocketCount(), 0);
  EXPECT_EQ(launcher->transform()->childCount(), 0);
  EXPECT_TRUE(NoErrors());
}

TEST_F(ShampooShowsTest, ARocketFliesHalfASecondAtItsAngleBurstsAndGoesOnceItsSparksAndBangAreOver) {
  ShampooAnimationRed data = RedShow(templ);
  auto* red = Play(data);
  ASSERT_TRUE(red);
  FireWorkRocket* rocket = Instantiate(red->_rocketLauncher->_rocketPF.get(), red->_rocketLauncher->transform());
  Ref<FireWorkRocket> alive(rocket);
  rocket->Launch();
  const float angle = rocket->transform()->localEulerAngles().z;
  EXPECT_GE(angle, 80 - 1e-3f);
  EXPECT_LT(angle, 100);
  Run(24);
  EXPECT_TRUE(rocket->_rocketImage->enabled());
  Run(1);
  EXPECT_FALSE(rocket->_rocketImage->enabled());
  EXPECT_TRUE(rocket->_explosionParticles->isPlaying());
  const Vector3 at = rocket->transform()->localPosition;
  const float r = std::sqrt(at.x * at.x + at.y * at.y);
  EXPECT_GE(r, 7 - 1e-2f);
  EXPECT_LE(r, 9 + 1e-2f);
  EXPECT_NEAR(std::atan2(at.y, at.x) / kDeg2Rad, angle, 0.5f);
  // The bang (0.8 s, a little longer at a low pitch) outlasts the sparks (0.6 s); then it goes.
  Run(33);
  EXPECT_TRUE(alive);
  EXPECT_EQ(rocket->_explosionParticles->particleCount(), 0);
  Run(14);
  EXPECT_FALSE(alive);
}

TEST_F(ShampooShowsTest, ARocketWithoutLooksOrColoursStillFlies) {
  ShampooAnimationRed data = RedShow(templ);
  data._rocketLauncher->_rocketPF->_possibleSprites.clear();
  data._rocketLauncher->_rocketPF->_colors.clear();
  data._rocketLauncher->_rocketPF->_flyingSFX = nullptr;
  auto* red = Play(data);
  ASSERT_TRUE(red);
  ContactIn();
  Rub(100);
  EXPECT_GT(red->_rocketLauncher->rocketCount(), 0);
  EXPECT_TRUE(NoErrors());
}

TEST_F(ShampooShowsTest, BlueAndRedReactAgainOnlyAfterTheirPauses) {
  // The character's next reaction: blue after 4 to 6 s, red after 2 to 5 s, counted from the
  // first rubbing step.
  struct Case {
    const char* name;
    float least, most;
  };
  for (const Case c : {Case{"blue", 4, 6}, Case{"red", 2, 5}}) {
    SCOPED_TRACE(c.name);
    if (show) {
      Destroy(show->gameObject());
      controller->SummonedItemAnimation = nullptr;
      Run(1);
      templ = GameObject::CreateTemplate("Show");
    }
    std::function<bool()> ready;
    if (std::string(c.name) == "blue") {
      auto* blue = Play(ShampooAnimationBlue{});
      ASSERT_TRUE(blue);
      ready = [blue] { return blue->_canReact.value(); };
    } else {
      auto* red = Play(RedShow(templ));
      ASSERT_TRUE(red);
      ready = [red] { return red->_characterCanReact.value(); };
    }
    ContactIn();
    Rub(1);
    ASSERT_FALSE(ready());
    int frames = 1;
    while (!ready() && frames < 400) {
      Rub(1);
      ++frames;
    }
    EXPECT_GE(frames * kFrame, c.least - kFrame);
    EXPECT_LE(frames * kFrame, c.most + 2 * kFrame);
  }
}

}  // namespace
