// The seven shampoo shows on the real "Washing" scene, played with a finger: a shampoo picked from
// the list, dragged onto the character's head and held there (one stay step a physics step), let go,
// and the show's exit at the next pick.

#include <gtest/gtest.h>

#include <algorithm>

#include "bath/BathFingerFixture.h"
#include "bath/Sponge.h"
#include "effects/LittleWorm.h"
#include "effects/shampoo/ShampooAnimationBlue.h"
#include "effects/shampoo/ShampooAnimationGreen.h"
#include "effects/shampoo/ShampooAnimationOrange.h"
#include "effects/shampoo/ShampooAnimationRed.h"
#include "effects/shampoo/ShampooAnimationRose.h"
#include "effects/shampoo/ShampooAnimationViolet.h"
#include "effects/shampoo/ShampooAnimationYellow.h"
#include "platform/audio/AudioSource.h"

namespace {
using Colour = BathItemColor;

class ShampooSceneTest : public BathFingerTest {
 protected:
  Shampoo* shampoo = nullptr;

  // Picks the shampoo of that colour; the product, once it has arrived with its show.
  Shampoo* PickShampoo(const std::string& colour) {
    Ref<BathSaltAnimation> old = bath()->SummonedItemAnimation;
    if (!TapListedItem("Shampoos", "Shampoo_" + colour)) return nullptr;
    if (FramesUntil([&] { return dynamic_cast<Shampoo*>(bath()->SummonedItem.get()) && bath()->SummonedItemAnimation &&
                              bath()->SummonedItemAnimation != old; },
                    200) < 0)
      return nullptr;
    Seconds(Shampoo::kArrivalTime + 0.1f);
    shampoo = dynamic_cast<Shampoo*>(bath()->SummonedItem.get());
    return shampoo;
  }
  template <class Show> Show* TheShow() const { return dynamic_cast<Show*>(bath()->SummonedItemAnimation.get()); }
  Vector2 ShampooArea() const { return At(Named("ShampooArea")); }
  // The shampoo grabbed where it lies and held on the character's head.
  void HoldOn() {
    Down(At(shampoo->gameObject()));
    Glide(ShampooArea());
  }
  // Rubs (held on the head) until the condition holds, at most `limit` steps; the steps taken or -1.
  int RubUntil(const std::function<bool()>& done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      Scrub(1);
      if (done()) return i;
    }
    return -1;
  }
  std::string Face() const { return Playing(character()->_skeleton.get(), 0); }
  // The next pick (a sponge): the shampoo's show plays its exit and goes; the bath is as before.
  void ExpectExitRestoresTheBath() {
    Ref<BathSaltAnimation> show = bath()->SummonedItemAnimation;
    ASSERT_TRUE(TapListedItem("Sponges", "Sponge_Blue"));
    ASSERT_GT(FramesUntil([&] { return !show; }, 400), 0);
    ASSERT_GT(FramesUntil([&] { return !bath()->IsChanging; }, 200), 0);
    EXPECT_EQ(colours()->_current, Colour::BLUE);  // the blue sponge's own water
    EXPECT_TRUE(Errors().empty()) << Errors().front();
  }
};

TEST_F(ShampooSceneTest, TheRoseHeartBurstsAtItsTwoHundredthStepAndGrowsAgainOnlyFiveSecondsLater) {
  ASSERT_NE(LoadBath(), nullptr);
  ASSERT_NE(PickShampoo("Rose"), nullptr);
  auto* rose = TheShow<ShampooAnimationRose>();
  ASSERT_NE(rose, nullptr);
  Transform* heart = rose->_bigHeart->transform();
  HoldOn();
  ASSERT_TRUE(shampoo->_inside);
  EXPECT_EQ(colours()->_current, Colour::ROSE);
  // Steps counted by the heart's size: 199 of them and no burst, then by 201 the burst.
  ASSERT_GT(RubUntil([&] { return heart->localScale.x > 0.99f; }, 400), 0);
  EXPECT_NEAR(heart->localScale.x, 0.995f, 1e-3f);
  EXPECT_FALSE(rose->_isExploding);
  EXPECT_TRUE(rose->_inflateBallonAS && rose->_inflateBallonAS->isPlaying());
  EXPECT_EQ(Face(), "cute_idle");
  const int burst = RubUntil([&] { return rose->_isExploding.value(); }, 2);
  ASSERT_GT(burst, 0) << "by 201 it has burst";
  EXPECT_FALSE(rose->_bigHeart->activeSelf());
  EXPECT_FALSE(rose->_inflateBallonAS);
  EXPECT_EQ(Face(), "surprise");
  Scrub(35);
  EXPECT_EQ(Face(), "dance2");
  // Five seconds of rubbing change nothing; then the heart starts again from nothing.
  Scrub(214);
  EXPECT_TRUE(rose->_isExploding);
  EXPECT_FALSE(rose->_bigHeart->activeSelf());
  Scrub(1);
  EXPECT_FALSE(rose->_isExploding);
  EXPECT_FALSE(rose->_bigHeart->activeSelf());
  Scrub(1);
  EXPECT_TRUE(rose->_bigHeart->activeSelf());
  EXPECT_NEAR(heart->localScale.x, 0.005f, 1e-6f);
  // Let go: the loop stops at once.
  Up();
  Steps(2);
  EXPECT_FALSE(rose->_inflateBallonAS);
  ExpectExitRestoresTheBath();
}

TEST_F(ShampooSceneTest, TheVioletBatsFlyAtThe301stStepCountedOverThreeContacts) {
  ASSERT_NE(LoadBath(), nullptr);
  {
    const int contacts = 3;
    ASSERT_NE(PickShampoo("Violet"), nullptr);
    auto* violet = TheShow<ShampooAnimationViolet>();
    ASSERT_NE(violet, nullptr);
    for (int c = 1; c <= contacts; ++c) {
      HoldOn();
      ASSERT_GT(RubUntil([&] { return violet->_soapAmount >= 300 * c / contacts; }, 400), 0);
      ASSERT_EQ(violet->_soapAmount, 300 * c / contacts);
      EXPECT_FALSE(violet->_animating);
      if (c < contacts) {
        Up();
        Steps(5);
        EXPECT_EQ(violet->_soapAmount, 300 * c / contacts);  // kept over the let-go
      }
    }
    EXPECT_EQ(colours()->_current, Colour::VIOLET);
    EXPECT_FALSE(violet->_bats[0]->activeSelf());
    Scrub(1);  // the 301st
    EXPECT_TRUE(violet->_animating);
    EXPECT_TRUE(violet->_bats[0]->activeSelf());
    EXPECT_EQ(violet->_soapAmount, 0);
    // The gasp half a second in, and 7 s of flight during which nothing counts.
    Scrub(24);
    EXPECT_NE(Face(), "scare");
    Scrub(1);
    EXPECT_EQ(Face(), "scare");
    Scrub(300);
    EXPECT_EQ(violet->_soapAmount, 0);
    Scrub(30);
    EXPECT_FALSE(violet->_animating);
    EXPECT_FALSE(violet->_bats[0]->activeSelf());
    Up();
    Steps(2);
  }
  ExpectExitRestoresTheBath();
}

TEST_F(ShampooSceneTest, TheYellowDucksComeInAtTheFirstRubAndRelaunchPastTwiceTheirListWithoutFault) {
  ASSERT_NE(LoadBath(), nullptr);
  ASSERT_NE(PickShampoo("Yellow"), nullptr);
  auto* yellow = TheShow<ShampooAnimationYellow>();
  ASSERT_NE(yellow, nullptr);
  for (const Ref<Transform>& duck : yellow->_ducks) EXPECT_FLOAT_EQ(duck->position().y, ShampooAnimationYellow::kWaitingY);
  EXPECT_EQ(colours()->_current, Colour::DEFAULT);  // the yellow show leaves the water alone
  HoldOn();
  int relaunches = 0;
  int index = yellow->_index;
  for (int step = 0; step < 10 * 50; ++step) {
    Scrub(1);
    if (yellow->_index != index) ++relaunches;
    index = yellow->_index;
    ASSERT_LE(yellow->_index, static_cast<int>(yellow->_allDucks.size()));
  }
  for (size_t i = 0; i < yellow->_ducks.size(); ++i)
    EXPECT_NEAR(yellow->_ducks[i]->position().y, yellow->_preSave[i].y, 0.1f);
  // Up to the limit and the two still rising, then only relaunches.
  EXPECT_GE(yellow->_allDucks.size(), static_cast<size_t>(yellow->_maxInstances));
  EXPECT_LE(yellow->_allDucks.size(), static_cast<size_t>(yellow->_maxInstances) + 2);
  EXPECT_GT(relaunches, 2 * static_cast<int>(yellow->_allDucks.size()));
  Up();
  Steps(2);
  std::vector<Ref<Duck>> ducks(yellow->_allDucks.begin(), yellow->_allDucks.end());
  ExpectExitRestoresTheBath();
  for (const Ref<Duck>& duck : ducks) EXPECT_FALSE(duck);
}

TEST_F(ShampooSceneTest, TheRedFireworksStayBoundedOverTwentySecondsAndStopAtTheContactsEnd) {
  ASSERT_NE(LoadBath(), nullptr);
  ASSERT_NE(PickShampoo("Red"), nullptr);
  auto* red = TheShow<ShampooAnimationRed>();
  ASSERT_NE(red, nullptr);
  RocketLauncher* launcher = red->_rocketLauncher.get();
  EXPECT_EQ(red->_background->color.a, 0);
  HoldOn();
  Scrub(20);
  EXPECT_EQ(colours()->_current, Colour::RED);
  EXPECT_NEAR(red->_background->color.a, 0.5f, 1e-4f);  // night in 0.3 s
  int most = 0;
  for (int step = 0; step < 20 * 50; ++step) {
    Scrub(1);
    most = std::max(most, launcher->rocketCount());
  }
  EXPECT_GE(most, 2);
  EXPECT_LE(most, 8);
  EXPECT_LE(launcher->transform()->childCount(), 8);
  // Let go: no more rockets; the last ones burst and go, the night fades out.
  Up();
  Steps(1);
  EXPECT_FALSE(launcher->_enabled);
  int fired = 0;
  int count = launcher->rocketCount();
  for (int step = 0; step < 150; ++step) {
    Steps(1);
    if (launcher->rocketCount() > count) ++fired;
    count = launcher->rocketCount();
  }
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(launcher->transform()->childCount(), 0);
  EXPECT_EQ(red->_background->color.a, 0);
  ExpectExitRestoresTheBath();
}

TEST_F(ShampooSceneTest, TheOrangeBallsStopAtThirtyOneAndATouchKicksOne) {
  ASSERT_NE(LoadBath(), nullptr);
  ASSERT_NE(PickShampoo("Orange"), nullptr);
  auto* orange = TheShow<ShampooAnimationOrange>();
  ASSERT_NE(orange, nullptr);
  HoldOn();
  ASSERT_GT(RubUntil([&] { return orange->_balls.size() >= 31; }, 600), 0);
  EXPECT_EQ(colours()->_current, Colour::ORANGE);
  Scrub(200);
  EXPECT_EQ(orange->_balls.size(), 31u);
  EXPECT_EQ(orange->_ballParent->childCount(), 31);
  Up();
  Steps(100);
  // The balls stay on the screen, between its edges.
  for (const Ref<Bouncing>& ball : orange->_balls) {
    const Vector3 p = ball->transform()->position();
    EXPECT_GT(p.y, -5.5f);
    EXPECT_LT(std::abs(p.x), 9.5f);
  }
  ExpectExitRestoresTheBath();
}

TEST_F(ShampooSceneTest, AGreenWormTouchedWithTheFingerIsHammeredAwayAndDropsInAgainFourToEightSecondsLater) {
  ASSERT_NE(LoadBath(), nullptr);
  ASSERT_NE(PickShampoo("Green"), nullptr);
  auto* green = TheShow<ShampooAnimationGreen>();
  ASSERT_NE(green, nullptr);
  HoldOn();
  ASSERT_GT(RubUntil([&] { return green->_worms[0]->touchable(); }, 100), 0);
  EXPECT_EQ(colours()->_current, Colour::GREEN);
  EXPECT_TRUE(green->_smokeParticles->isPlaying());
  Up();
  Steps(2);
  EXPECT_FALSE(green->_smokeParticles->isPlaying());
  LittleWorm* worm = green->_worms[0].get();
  Tap(At(worm->gameObject()) + Vector2{0, 0.6f});
  EXPECT_FALSE(worm->touchable());
  EXPECT_EQ(Playing(worm->_skeleton.get(), 0), "out");
  const std::string reaction = Face();
  EXPECT_TRUE(reaction == "slime_disgust" || reaction == "slime_dizzy" || reaction == "slime_no") << reaction;
  const int back = FramesUntil([&] { return Playing(worm->_skeleton.get(), 0) == "in"; }, 400);
  ASSERT_GT(back, 0);
  EXPECT_GE((back + 1) * kDt, 4.1f - kDt);
  EXPECT_LE(back * kDt, 8.1f + kDt);
  ASSERT_GT(FramesUntil([&] { return worm->touchable(); }, 20), 0);
  // Touched again and the next pick at once: it stays out and never drops in again.
  Tap(At(worm->gameObject()) + Vector2{0, 0.6f});
  EXPECT_FALSE(worm->touchable());
  Ref<LittleWorm> alive(worm);
  ExpectExitRestoresTheBath();
  EXPECT_FALSE(alive);
}

TEST_F(ShampooSceneTest, TheBlueFishLeapWhileTheShampooIsOnTheCharacter) {
  ASSERT_NE(LoadBath(), nullptr);
  ASSERT_NE(PickShampoo("Blue"), nullptr);
  auto* blue = TheShow<ShampooAnimationBlue>();
  ASSERT_NE(blue, nullptr);
  EXPECT_TRUE(blue->handEnabled());
  HoldOn();
  EXPECT_FALSE(blue->handEnabled());
  int most = 0;
  for (int step = 0; step < 150; ++step) {
    Scrub(1);
    most = std::max(most, static_cast<int>(std::count_if(blue->_fishes.begin(), blue->_fishes.end(),
                                                         [](const Ref<SkeletonAnimation>& f) { return f->gameObject()->activeSelf(); })));
  }
  // A leap every 0.4 s, each a second long: two or three fish in the air at once.
  EXPECT_GE(most, 2);
  EXPECT_LE(most, 3);
  EXPECT_EQ(colours()->_current, Colour::DEFAULT);
  Up();
  Steps(60);
  for (const Ref<SkeletonAnimation>& fish : blue->_fishes) EXPECT_FALSE(fish->gameObject()->activeSelf());
  ExpectExitRestoresTheBath();
}
}  // namespace
