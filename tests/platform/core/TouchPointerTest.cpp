// The pointer model for fingers and the mouse: the tolerance it forgives, when a finger rests,
// spurious double events, and the timed limits pinned on both sides.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/EngineFixture.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/core/TouchPointer.h"

namespace {

class TouchPointerTest : public EngineTest {
 protected:
  TouchPointer& model() { return TouchPointer::Current(); }
  // The pointer as this frame reads it.
  struct Seen {
    bool down, held, up;
    Vector2 at;
  };
  Seen Frame(float dt = 0.02f) {
    engine.Step(dt);
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
            Input::mousePosition().xy()};
  }
};

TEST_F(TouchPointerTest, TheSlopIsAFewMillimetresWithinAShareOfTheScreen) {
  struct Row {
    int width, height;
    float density;  // pixels per millimetre told by the backend; 0 unknown
    float slop, edge;
  };
  const Row rows[] = {
      {1280, 720, 0, 24, 96},              // unknown: a 90 mm short side, 8 px/mm
      {2560, 1440, 0, 48, 192},            // the same tablet at twice the pixels
      {1280, 720, 5, 15, 60},              // a desktop monitor
      {1280, 720, 1, 10.8f, 12},           // a coarse display: at least 1.5% of the short side
      {1280, 720, 20, 43.2f, 144},         // a dense one in a small window: at most 6%, edge 20%
      {720, 1280, 0, 24, 96},              // portrait
      {1280, 720, std::nanf(""), 24, 96},  // nonsense is unknown
  };
  for (const Row& row : rows) {
    Screen::SetSize(row.width, row.height);
    Input::SetPixelsPerMillimetre(row.density);
    EXPECT_NEAR(model().slopPixels(), row.slop, 1e-3f) << row.width << " " << row.density;
    EXPECT_NEAR(model().edgePixels(), row.edge, 1e-3f) << row.width << " " << row.density;
  }
}

TEST_F(TouchPointerTest, AFingerHoldsThePointerAtItsPressUntilItLeavesTheSlopButTheMouseDoesNot) {
  Input::FeedFingerDown(1, {500, 300});
  Input::FeedFingerMove(1, {520, 310});  // 22 px of the 24
  Seen s = Frame();
  EXPECT_TRUE(s.down);
  EXPECT_EQ(s.at, Vector2(500, 300));
  Input::FeedFingerMove(1, {525, 300});
  EXPECT_EQ(Frame().at, Vector2(525, 300));
  Input::FeedFingerMove(1, {520, 300});  // back inside: it follows exactly from now on
  EXPECT_EQ(Frame().at, Vector2(520, 300));
  Input::FeedFingerUp(1, {520, 300});
  s = Frame();
  EXPECT_TRUE(s.up);
  EXPECT_FALSE(model().releaseIsTap());

  Input::FeedPointerDown({100, 100});
  Frame();
  Input::FeedPointerMove({103, 100});
  EXPECT_EQ(Frame().at, Vector2(103, 100));
  Input::FeedPointerUp({103, 100});
  Frame();
  EXPECT_TRUE(model().releaseIsTap());  // the mouse's little wobble is forgiven all the same
}

TEST_F(TouchPointerTest, ATapLastsUpToItsTimeAndNotAFrameMore) {
  // 0.25 s frames land exactly on the tap time.
  for (int frames : {6, 7}) {
    Input::FeedFingerDown(1, {640, 360});
    for (int i = 0; i < frames; ++i) Frame(0.25f);
    Input::FeedFingerUp(1, {641, 360});
    EXPECT_TRUE(Frame(0.25f).up);
    EXPECT_EQ(model().releaseIsTap(), frames * 0.25f <= TouchPointer::kTapSeconds) << frames;
    EXPECT_FALSE(model().releaseCancelled());
    Frame(0.25f);
    EXPECT_FALSE(model().releaseIsTap()) << "only in the frame of the release";
  }
}

TEST_F(TouchPointerTest, AFingerStillNearTheEdgeRestsAfterItsTimeAndNeverTakesThePointer) {
  Input::FeedFingerDown(1, {20, 360});   // a thumb on the left edge
  Input::FeedFingerDown(2, {640, 360});  // the other hand, in the middle
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_FALSE(model().IsResting(1)) << "0.5 s";
  EXPECT_FALSE(model().IsResting(2));
  Frame(0.25f);
  EXPECT_TRUE(model().IsResting(1)) << "0.75 s";
  EXPECT_FALSE(model().IsResting(2)) << "not near an edge";
  Input::FeedFingerUp(2, {640, 360});
  EXPECT_TRUE(Frame().up);
  Input::FeedFingerMove(1, {200, 360});  // a big roll: still no pointer
  EXPECT_FALSE(Frame().held);
  EXPECT_TRUE(model().IsResting(1));
  EXPECT_EQ(model().fingersDown(), 1u);

  // One that moved within its rest time is not resting and takes a free pointer by moving on.
  Input::FeedFingerDown(3, {20, 100});
  Input::FeedFingerDown(4, {640, 100});
  Frame(0.25f);
  Frame(0.25f);
  Input::FeedFingerMove(3, {20, 140});  // moved at 0.5 s: still again from here
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_FALSE(model().IsResting(3));
  Input::FeedFingerUp(4, {640, 100});
  Frame();
  Input::FeedFingerMove(3, {20, 180});
  const Seen s = Frame();
  EXPECT_TRUE(s.down);
  EXPECT_EQ(s.at, Vector2(20, 180));
}

TEST_F(TouchPointerTest, AHeldRestingFingerGivesThePointerToAMovingOne) {
  Input::FeedFingerDown(1, {640, 200});
  Frame();
  Input::FeedFingerDown(2, {10, 10});  // lands last, in the corner, and rests there
  Frame();
  Frame();
  for (int i = 0; i < 4; ++i) Frame(0.25f);
  Input::FeedFingerMove(1, {700, 200});
  Seen s = Frame();
  EXPECT_TRUE(s.up);
  EXPECT_TRUE(model().releaseCancelled());  // the corner's press ends without a click
  EXPECT_EQ(s.at, Vector2(10, 10));
  s = Frame();
  EXPECT_TRUE(s.down);
  EXPECT_EQ(s.at, Vector2(700, 200));
}

TEST_F(TouchPointerTest, SpuriousDoubleEventsCountOnce) {
  // The same finger down twice.
  Input::FeedFingerDown(1, {300, 300});
  Input::FeedFingerDown(1, {302, 300});
  Seen s = Frame();
  EXPECT_TRUE(s.down);
  EXPECT_EQ(model().fingersDown(), 1u);
  EXPECT_FALSE(Frame().up);

  // A second id at the same place within the window carries the same press, in the next frame too.
  Input::FeedFingerDown(2, {304, 301});
  s = Frame(0.04f);
  EXPECT_FALSE(s.up);
  EXPECT_FALSE(s.down);
  Input::FeedFingerUp(1, {300, 300});  // the stale id lifts: nothing
  EXPECT_TRUE(Frame().held);
  Input::FeedFingerUp(2, {304, 301});
  EXPECT_TRUE(Frame().up);

  // A lift and a press at the same place before the next frame: one press goes on.
  Input::FeedFingerDown(3, {500, 500});
  Frame();
  Input::FeedFingerUp(3, {500, 500});
  Input::FeedFingerDown(4, {501, 499});
  s = Frame();
  EXPECT_FALSE(s.up);
  EXPECT_FALSE(s.down);
  EXPECT_TRUE(s.held);
  Input::FeedFingerUp(4, {501, 499});
  EXPECT_TRUE(Frame().up);
  EXPECT_TRUE(model().releaseIsTap());

  // The mouse's too: a lift and a press at one place in one frame.
  Input::FeedPointerDown({50, 50});
  Frame();
  Input::FeedPointerUp({50, 50});
  Input::FeedPointerDown({50, 50});
  s = Frame();
  EXPECT_FALSE(s.up);
  EXPECT_TRUE(s.held);
  Input::FeedPointerUp({50, 50});
  EXPECT_TRUE(Frame().up);
}

TEST_F(TouchPointerTest, WhatIsNotADuplicateStillCounts) {
  // A second finger later than the window, or farther than the slop, takes over.
  struct Row {
    float dt;
    Vector2 second;
    bool takesOver;
  };
  const Row rows[] = {
      {0.04f, {305, 300}, false},
      {0.06f, {305, 300}, true},
      {0.0f, {340, 300}, true},
  };
  int id = 10;
  for (const Row& row : rows) {
    Input::FeedFingerDown(id, {300, 300});
    if (row.dt > 0) Frame(row.dt);
    Input::FeedFingerDown(id + 1, row.second);
    Seen s = Frame();
    EXPECT_EQ(s.up, row.takesOver) << row.dt << " " << row.second.x;
    if (row.takesOver) {
      EXPECT_TRUE(model().releaseCancelled());
      EXPECT_TRUE(Frame().down);
    }
    Input::FeedFingerUp(id + 1, row.second);
    Input::FeedFingerUp(id, {300, 300});
    Frame();
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(model().fingersDown(), 0u);
    id += 2;
  }

  // A lift and a press far apart in one frame are a release where it was and a press next frame.
  Input::FeedFingerDown(1, {100, 100});
  Frame();
  Input::FeedFingerUp(1, {100, 100});
  Input::FeedFingerDown(2, {900, 600});
  Seen s = Frame();
  EXPECT_TRUE(s.up);
  EXPECT_EQ(s.at, Vector2(100, 100));
  EXPECT_TRUE(model().releaseIsTap());
  s = Frame();
  EXPECT_TRUE(s.down);
  EXPECT_EQ(s.at, Vector2(900, 600));
}

TEST_F(TouchPointerTest, ATapBetweenTwoFramesAfterATakeOverIsDeliveredWhole) {
  Input::FeedFingerDown(1, {100, 100});
  Frame();
  // Finger 2 taps and lifts before the next frame: the lift of 1, then 2's press and release.
  Input::FeedFingerDown(2, {600, 400});
  Input::FeedFingerUp(2, {600, 400});
  Seen s = Frame();
  EXPECT_TRUE(s.up);
  EXPECT_FALSE(s.down);
  EXPECT_TRUE(model().releaseCancelled());
  s = Frame();
  EXPECT_TRUE(s.down);
  EXPECT_TRUE(s.up);
  EXPECT_EQ(s.at, Vector2(600, 400));
  EXPECT_TRUE(model().releaseIsTap());
  EXPECT_FALSE(model().releaseCancelled());
  EXPECT_FALSE(Frame().held);
}

}  // namespace
