// The rose show: the heart balloon blown up while the shampoo is rubbed, its burst and its rest.

#include "effects/ShampooShowFixture.h"

namespace {
using namespace ShampooShowTests;

TEST_F(ShampooShowsTest, RoseBurstsAboveFullNotBeforeAndGrowsAgainOnlyFiveSecondsLater) {
  ShampooAnimationRose data;
  data._bigHeart = Part("Heart");
  data._bigHeart->AddComponent<SpriteRenderer>();
  data._heartExplosionParticles = Emitter(Part("Burst"));
  data._inflateBalloonSFX = TestClip("inflate", 1);
  data._explodeSFX = TestClip("bang", 0.5f);
  data._magicSpellSFX = TestClip("spell", 0.5f);
  auto* rose = Play(data);
  ASSERT_TRUE(rose);
  EXPECT_EQ(rose->idleAnimation(), "cute_idle");
  Transform* heart = rose->_bigHeart->transform();
  EXPECT_FALSE(rose->_bigHeart->activeSelf());
  EXPECT_EQ(heart->localScale.x, 0);

  ContactIn();
  Run(1);
  EXPECT_EQ(manager->_current, Colour::ROSE);
  Rub(1);
  EXPECT_TRUE(rose->_bigHeart->activeSelf());
  EXPECT_EQ(Face(), "cute_idle");
  ASSERT_TRUE(rose->_inflateBallonAS);
  EXPECT_TRUE(rose->_inflateBallonAS->loop);
  EXPECT_TRUE(rose->_inflateBallonAS->isPlaying());
  EXPECT_NEAR(heart->localScale.x, 0.005f, 1e-6f);
  // Let go halfway: the loop stops, the heart keeps its size and grows on at the next contact.
  Rub(99);
  ContactOut();
  Run(1);
  EXPECT_FALSE(rose->_inflateBallonAS);
  EXPECT_EQ(Sounding(data._inflateBalloonSFX), 0);
  EXPECT_NEAR(heart->localScale.x, 0.5f, 1e-4f);
  ContactIn();
  Rub(98);  // 198 steps
  EXPECT_TRUE(rose->_inflateBallonAS);
  EXPECT_FALSE(rose->_isExploding);
  Rub(1);  // the 199th: not yet
  EXPECT_FALSE(rose->_isExploding);
  EXPECT_TRUE(rose->_bigHeart->activeSelf());
  int burst = 199;
  while (!rose->_isExploding && burst < 201) {
    ++burst;
    Rub(1);
  }
  ASSERT_TRUE(rose->_isExploding) << "by 201 it has burst";
  EXPECT_FALSE(rose->_bigHeart->activeSelf());
  EXPECT_EQ(heart->localScale.x, 0);
  EXPECT_FALSE(rose->_inflateBallonAS);
  EXPECT_EQ(Sounding(data._inflateBalloonSFX), 0);
  EXPECT_EQ(Face(), "surprise");
  EXPECT_TRUE(rose->_heartExplosionParticles->isPlaying());
  EXPECT_EQ(rose->_sounds.size(), 2u);
  // 0.7 s after the burst the dance; 5 s after it the heart grows again.
  Rub(1);
  EXPECT_GT(flash->color.a, 0);  // the pink flash
  EXPECT_NEAR(flash->color.g, 0.749f, 1e-3f);
  Rub(33);
  EXPECT_EQ(Face(), "surprise");
  Rub(1);
  EXPECT_EQ(Face(), "dance2");
  Rub(214);
  EXPECT_TRUE(rose->_isExploding);
  EXPECT_FALSE(rose->_bigHeart->activeSelf());
  Rub(1);  // the 250th frame ends the burst; this step still found it running
  EXPECT_FALSE(rose->_isExploding);
  EXPECT_FALSE(rose->_bigHeart->activeSelf());
  Rub(1);
  EXPECT_TRUE(rose->_bigHeart->activeSelf());
  EXPECT_NEAR(heart->localScale.x, 0.005f, 1e-6f);
  EXPECT_TRUE(rose->_inflateBallonAS);

  // Taken away mid-inflate (no contact end comes): the loop goes with the show.
  Ref<AudioSource> loop = rose->_inflateBallonAS;
  Destroy(rose->gameObject());
  controller->SummonedItemAnimation = nullptr;
  Run(1);
  EXPECT_FALSE(loop);
  EXPECT_EQ(Sounding(data._inflateBalloonSFX), 0);
}

}  // namespace
