// The scenery bath-salt shows as the screen shows them: the real "Washing" scene played with a finger
// and drawn by the desktop's software renderer at each show's peak. Each peak must look plainly
// different from the bath before the pick. With FLUMBITS_SHOTS_DIR set, the frames are also written
// there as PNG files, to be looked at.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "bath/BathFingerFixture.h"
#include "effects/ThrowBalls.h"
#include "effects/bathsalt/BathSaltAnimationIce.h"
#include "effects/bathsalt/BathSaltAnimationSlimer.h"
#include "platform/base/PngFile.h"
#include "platform/core/Screen.h"
#include "platform/raster/Surface.h"
#include "platform/sdl/FrameRenderer.h"

namespace {

class ScenerySaltPicturesTest : public BathFingerTest {
 protected:
  FrameRenderer renderer;
  Surface screen;

  void SetUp() override {
    BathFingerTest::SetUp();
    Screen::SetSize(640, 360);
  }
  // Picks the bath salt of that colour; its show, once it has started.
  BathSaltAnimation* PickSalt(const std::string& colour) {
    OpenCategory("BathSalts");
    Item* wanted = nullptr;
    for (Item* item : Listed())
      if (item->gameObject()->name == "BathSalt_" + colour + "(Clone)") wanted = item;
    if (!wanted) return nullptr;
    for (int swipe = 0; swipe < 6 && std::fabs(wanted->transform()->position().y) > 2.4f; ++swipe) {
      const bool below = wanted->transform()->position().y < 0;
      const Vector2 from{wanted->transform()->position().x, below ? -1.5f : 1.5f};
      Down(from);
      Glide(from + Vector2{0, below ? 2.5f : -2.5f}, 8);
      Up();
      Steps(30);
    }
    Tap(wanted->gameObject());
    if (FramesUntil([this] { return bath()->SummonedItemAnimation != nullptr; }, 300) < 0) return nullptr;
    return bath()->SummonedItemAnimation.get();
  }
  void Shot(const std::string& name) {
    renderer.Render(screen);
    if (const char* dir = std::getenv("FLUMBITS_SHOTS_DIR")) {
      Picture picture;
      screen.CopyTo(picture);
      EXPECT_TRUE(PngFile::Write(picture, std::string(dir) + "/" + name + ".png"));
    }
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
  // A tap somewhere plain (the floor left of the tub): the ball games throw on it.
  void TapScene() { Tap(Vector2{-4.2f, -2.6f}); }
};

struct Peak {
  const char* colour;
  float seconds;                 // after the show started
  void (*act)(ScenerySaltPicturesTest&);  // what the finger does first
  float minChange;
};

TEST_F(ScenerySaltPicturesTest, EveryScenerySaltShowAtItsPeakIsPlainlyOnTheScreen) {
  const Peak peaks[] = {
      {"Green", 2.5f, nullptr, 0.3},
      {"Yellow", 3.0f, nullptr, 0.3},
      {"Rose", 4.0f, nullptr, 0.3},
      {"Slime", 1.5f, nullptr, 0.08},
      {"Ice", 1.5f, nullptr, 0.06},
      {"Orange", 1.0f, nullptr, 0.06},
  };
  for (const Peak& peak : peaks) {
    SCOPED_TRACE(peak.colour);
    ASSERT_NE(LoadBath(), nullptr);
    renderer.Render(screen);
    Surface before = screen;
    BathSaltAnimation* show = PickSalt(peak.colour);
    ASSERT_NE(show, nullptr);
    if (peak.act) peak.act(*this);
    Seconds(peak.seconds);
    Shot(std::string("salt-") + peak.colour);
    EXPECT_GT(Changed(before, screen), peak.minChange) << "the show hardly shows";
    SceneManager::LoadSceneAsync("Menu");
    FramesUntil([this] { return !bath(); }, 200);
  }
}

// The two ball games with a ball just landed on the character: the burst where it lands.
TEST_F(ScenerySaltPicturesTest, ABallThrownInTheSlimeAndSnowGamesIsOnTheScreen) {
  for (const char* colour : {"Slime", "Ice"}) {
    SCOPED_TRACE(colour);
    ASSERT_NE(LoadBath(), nullptr);
    ASSERT_NE(PickSalt(colour), nullptr);
    Seconds(1.2f);
    renderer.Render(screen);
    Surface before = screen;
    TapScene();
    const std::vector<ThrowBalls*> throwers = engine.FindObjectsOfType<ThrowBalls>();
    ASSERT_EQ(throwers.size(), 1u);
    ThrowBalls* thrower = throwers[0];
    ASSERT_NE(thrower->ballInFlight(), nullptr);
    Seconds(0.55f);  // the ball coming down at the character
    Shot(std::string("salt-") + colour + "-ball");
    EXPECT_GT(Changed(before, screen), 0.01) << "the ball hardly shows";
    SceneManager::LoadSceneAsync("Menu");
    FramesUntil([this] { return !bath(); }, 200);
  }
}

}  // namespace
