// The blue show: the fish leaping out of the water and splashing back.

#include "effects/ShampooShowFixture.h"

namespace {
using namespace ShampooShowTests;

TEST_F(ShampooShowsTest, ABlueFishStartingAtTheMiddleLeapsRightUnmirroredNoseTippingToMinus45) {
  ShampooAnimationBlue data;
  data._fishes.emplace_back(Part("Fish")->AddComponent<SkeletonAnimation>(MakeSkeletonAsset("fish", {{"idle", 0.3f}})));
  data._maxJump = 0;  // the start and the landing are both at x 0
  auto* blue = Play(data);
  ASSERT_TRUE(blue);
  ContactIn();
  Rub(1);
  Transform* fish = blue->_fishes[0]->transform();
  EXPECT_EQ(fish->localPosition.x, 0);
  EXPECT_FLOAT_EQ(fish->localScale.x, 1);
  Rub(25);  // the top of the leap
  EXPECT_NEAR(fish->localEulerAngles().z, 360 - 45, 0.5f);
  EXPECT_GE(fish->localPosition.y, 1 + 1.7f - 1e-3f);
  EXPECT_LE(fish->localPosition.y, 1 + 2.5f + 1e-3f);
  EXPECT_FALSE(blue->_splashParticles.size());  // no splash pool: the landing only sounds
  Rub(25);
  EXPECT_FALSE(fish->gameObject()->activeSelf());
  EXPECT_TRUE(NoErrors());
}

TEST_F(ShampooShowsTest, BlueLeapsAFishEveryFourTenthsWhileOneIsFreeAndSplashesItBackAfterASecond) {
  ShampooAnimationBlue data;
  data._fishes.emplace_back(Part("Fish")->AddComponent<SkeletonAnimation>(MakeSkeletonAsset("fish", {{"idle", 0.3f}})));
  data._splashParticles.emplace_back(Emitter(Part("Splash")));
  data._initialY = -1.3f;
  data._fishScale = 0.8f;
  data._waterSplashFX = TestClip("splash", 0.5f);
  auto* blue = Play(data);
  ASSERT_TRUE(blue);
  SkeletonAnimation* fish = blue->_fishes[0].get();
  ParticleSystem* splash = blue->_splashParticles[0].get();
  EXPECT_FALSE(fish->gameObject()->activeSelf());
  EXPECT_FALSE(splash->gameObject()->activeSelf());
  EXPECT_TRUE(blue->handEnabled());
  ContactIn();
  Run(2);
  EXPECT_FALSE(blue->handEnabled());
  EXPECT_EQ(manager->_current, Colour::DEFAULT);  // blue leaves the water alone
  Rub(1);
  ASSERT_TRUE(fish->gameObject()->activeSelf());
  EXPECT_EQ(Playing(fish, 0), "idle");
  const float startX = fish->transform()->localPosition.x;
  EXPECT_LE(std::abs(startX), 2);
  EXPECT_FLOAT_EQ(fish->transform()->localScale.x, startX > 0 ? -0.8f : 0.8f);
  const std::string face = Face();
  EXPECT_TRUE(face == "surprise" || face == "ok" || face == "laugh") << face;
  EXPECT_FALSE(blue->_canReact);
  // With its only fish in the air, the next steps (every 0.4 s) make no leap.
  Rub(24);
  EXPECT_GT(fish->transform()->localPosition.y, -1.3f + 1.6f);
  EXPECT_FALSE(splash->gameObject()->activeSelf());
  Rub(25);
  EXPECT_TRUE(fish->gameObject()->activeSelf());
  EXPECT_FALSE(splash->gameObject()->activeSelf());
  Rub(1);  // 1 s: back in the water with a splash where it lands
  EXPECT_FALSE(fish->gameObject()->activeSelf());
  ASSERT_TRUE(splash->gameObject()->activeSelf());
  EXPECT_TRUE(splash->isPlaying() || splash->particleCount() > 0);
  EXPECT_NEAR(splash->transform()->localPosition.y, -1.3f, 0.2f);
  EXPECT_EQ(blue->_sounds.size(), 1u);
  // The splash is freed 2 s later; the fish leaps again at the next free step.
  Rub(20);
  EXPECT_TRUE(fish->gameObject()->activeSelf());
  Ref<ParticleSystem> s(splash);
  ContactOut();
  Run(100 - 21 - 2);
  EXPECT_TRUE(splash->gameObject()->activeSelf());
  Run(3);
  EXPECT_FALSE(splash->gameObject()->activeSelf());
}

}  // namespace
