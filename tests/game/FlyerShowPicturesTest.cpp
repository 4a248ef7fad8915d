// The bath salts' shows that fly and dance, as the screen shows them: the real "Washing" scene played
// with a finger and drawn by the desktop's software renderer at each show's peak. Each peak must look
// plainly different from the bath before the pick (the show's props are on the screen). With
// FLUMBITS_SHOTS_DIR set, the frames are also written there as PNG files, to be looked at.

#include <gtest/gtest.h>

#include <string>

#include "effects/bathsalt/BathSaltAnimationBlue.h"
#include "game/ShowPicturesFixture.h"

namespace {

using FlyerShowPicturesTest = ShowPicturesTest;

struct Peak {
  const char* colour;
  float seconds;      // after the show started
  bool touch;         // then a touch on the character (the plane, for blue)
  float afterTouch;   // and this long after it
  double least;       // share of the screen that must have changed
};

class FlyerShowPeakTest : public FlyerShowPicturesTest, public ::testing::WithParamInterface<Peak> {};

TEST_P(FlyerShowPeakTest, TheShowAtItsPeakIsPlainlyOnTheScreen) {
  const Peak peak = GetParam();
  ASSERT_NE(LoadBath(), nullptr);
  renderer.Render(screen);
  Surface before = screen;
  ASSERT_NE(PickSalt(peak.colour), nullptr);
  Seconds(peak.seconds);
  if (peak.touch) {
    GameObject* box = Named(std::string(peak.colour) == "Blue" ? "PlaneTouch" : "CharacterTouch");
    ASSERT_NE(box, nullptr);
    Down(At(box));
    Up();
    Seconds(peak.afterTouch);
  }
  Shot(std::string("bathsalt-") + peak.colour + (peak.touch ? "-touched" : ""));
  EXPECT_GT(Changed(before, screen), peak.least) << "the show hardly shows";
}

TEST_F(FlyerShowPicturesTest, ThePlanesFallShowsTheCharacterHangingInTheAirThenDropping) {
  ASSERT_NE(LoadBath(), nullptr);
  ASSERT_NE(PickSalt("Blue"), nullptr);
  auto* plane = dynamic_cast<BathSaltAnimationBlue*>(bath()->SummonedItemAnimation.get());
  ASSERT_NE(plane, nullptr);
  Seconds(1.5f);
  for (int touch = 0; touch < 8; ++touch) {
    Down(At(Named("PlaneTouch")));
    Up();
    if (plane->_touchesNumber == 0) break;
    ASSERT_GT(FramesUntil([plane] { return static_cast<bool>(plane->_touchesEnabled); }, 200), 0);
  }
  ASSERT_EQ(plane->_touchesNumber, 0);
  Seconds(1.6f);  // the plane has dropped away, the character hangs in the air
  renderer.Render(screen);
  Surface hanging = screen;
  Shot("bathsalt-Blue-hanging");
  EXPECT_TRUE(plane->_characterOut);
  Seconds(1.6f);  // and falls out of the bottom of the screen
  Shot("bathsalt-Blue-fallen");
  EXPECT_GT(Changed(hanging, screen), 0.02) << "the character does not fall";
}

INSTANTIATE_TEST_SUITE_P(
    EveryShow, FlyerShowPeakTest,
    ::testing::Values(Peak{"Blue", 3.5f, false, 0, 0.3}, Peak{"Blue", 3.5f, true, 0.45f, 0.3}, Peak{"Red", 8.0f, false, 0, 0.5},
                      Peak{"Red", 8.0f, true, 2.0f, 0.5}, Peak{"Glitter", 2.5f, true, 0.8f, 0.4}, Peak{"Rainbow", 3.0f, false, 0, 0.4},
                      Peak{"Rainbow", 3.0f, true, 0.6f, 0.4}, Peak{"Violet", 2.5f, false, 0, 0.5}, Peak{"Violet", 2.5f, true, 0.8f, 0.5}),
    [](const ::testing::TestParamInfo<Peak>& info) { return std::string(info.param.colour) + (info.param.touch ? "Touched" : "Shown"); });

}  // namespace
