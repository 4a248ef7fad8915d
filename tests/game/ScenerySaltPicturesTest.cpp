// The scenery bath-salt shows as the screen shows them: the real "Washing" scene played with a finger
// and drawn by the desktop's software renderer at each show's peak. Each peak must look plainly
// different from the bath before the pick. With FLUMBITS_SHOTS_DIR set, the frames are also written
// there as PNG files, to be looked at.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "effects/ThrowBalls.h"
#include "effects/bathsalt/BathSaltAnimationIce.h"
#include "effects/bathsalt/BathSaltAnimationSlimer.h"
#include "game/ShowPicturesFixture.h"

namespace {

class ScenerySaltPicturesTest : public ShowPicturesTest {
 protected:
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
    LeaveBath();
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
    LeaveBath();
  }
}

}  // namespace
