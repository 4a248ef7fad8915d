// The bath salts' shows that fly and dance, as the screen shows them: the real "Washing" scene played
// with a finger and drawn by the desktop's software renderer at each show's peak. Each peak must look
// plainly different from the bath before the pick (the show's props are on the screen). With
// FLUMBITS_SHOTS_DIR set, the frames are also written there as PNG files, to be looked at.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "bath/BathFingerFixture.h"
#include "effects/bathsalt/BathSaltAnimationBlue.h"
#include "platform/base/PngFile.h"
#include "platform/core/Screen.h"
#include "platform/raster/Surface.h"
#include "platform/sdl/FrameRenderer.h"

namespace {

class FlyerShowPicturesTest : public BathFingerTest {
 protected:
  FrameRenderer renderer;
  Surface screen;

  void SetUp() override {
    BathFingerTest::SetUp();
    Screen::SetSize(640, 360);
  }
  // Picks the bath salt of that colour from the list (scrolling to it) and waits for its show.
  bool PickSalt(const std::string& colour) {
    OpenCategory("BathSalts");
    Item* wanted = nullptr;
    for (Item* item : Listed())
      if (item->gameObject()->name == "BathSalt_" + colour + "(Clone)") wanted = item;
    if (!wanted) return false;
    for (int swipe = 0; swipe < 6 && wanted->transform()->position().y < -2.4f; ++swipe) {
      const Vector2 from{wanted->transform()->position().x, -1.5f};
      Down(from);
      Glide(from + Vector2{0, 2.5f}, 8);
      Up();
      Steps(30);
    }
    Tap(wanted->gameObject());
    return FramesUntil([this] { return static_cast<bool>(bath()->SummonedItemAnimation); }, 200) > 0;
  }
  Picture Shot(const std::string& name) {
    renderer.Render(screen);
    Picture picture;
    screen.CopyTo(picture);
    if (const char* dir = std::getenv("FLUMBITS_SHOTS_DIR")) {
      EXPECT_TRUE(PngFile::Write(picture, std::string(dir) + "/" + name + ".png"));
    }
    return picture;
  }
  double Changed(const Surface& before, const Surface& after) const {
    int changed = 0;
    const int w = after.width(), h = after.height();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Rgba8 a = before.At(x, y), b = after.At(x, y);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++changed;
      }
    return static_cast<double>(changed) / (w * h);
  }
};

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
  ASSERT_TRUE(PickSalt(peak.colour));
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
  ASSERT_TRUE(PickSalt("Blue"));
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
