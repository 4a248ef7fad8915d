#include "app/LoadingGif.h"

#include <cmath>
#include <vector>

#include "platform/core/EngineFixture.h"

TEST_F(EngineTest, LoadingGifTakesOneStepPerFrameAndCatchesUp) {
  auto* gif = GameObject::Create("gif")->AddComponent<LoadingGif>();
  auto angle = [&] { return gif->transform()->eulerAngles().z; };
  engine.Step(0.33f);  // t becomes 0.33
  EXPECT_NEAR(angle(), 0, 1e-3f);
  engine.Step(0.33f);  // one step of 30 degrees clockwise, not three; t is then 0.56
  EXPECT_NEAR(angle(), 330, 1e-3f);
  engine.Step(0.0f);
  engine.Step(0.0f);
  EXPECT_NEAR(angle(), 270, 1e-3f);  // the lag is caught up one step per frame
  // 0.36 s are still owed: three more steps, then the indicator waits for time to pass.
  for (int i = 0; i < 5; ++i) engine.Step(0.0f);
  EXPECT_NEAR(angle(), 180, 1e-3f);
  engine.Step(0.0f);
  EXPECT_NEAR(angle(), 180, 1e-3f);
}

TEST_F(EngineTest, LoadingGifTurnsOnceAroundInTwelveSteps) {
  auto* gif = GameObject::Create("gif")->AddComponent<LoadingGif>();
  int steps = 0;
  float last = 0;
  for (int i = 0; i < 150; ++i) {  // 1.5 s at 0.01 s per frame
    engine.Step(0.01f);
    float a = gif->transform()->eulerAngles().z;
    if (std::fabs(a - last) > 1) ++steps;
    last = a;
    if (i == 119) {
      EXPECT_LE(steps, 12);
    }
  }
  EXPECT_GE(steps, 12);
}

// A step comes on the first frame that finds more than `time` gathered: when the frames add up to
// exactly `time`, that is the frame after (times chosen to be exact in binary).
TEST_F(EngineTest, LoadingGifStepsAtTheFrameItsTimingSays) {
  struct Row {
    float time, angle, dt;
    int frames;
    std::vector<int> stepFrames;  // counted from 1
  };
  const Row rows[] = {
      {0.125f, 45, 0.0625f, 10, {4, 6, 8, 10}},  // every boundary exact
      {0.25f, 90, 0.125f, 7, {4, 6}},
      {0.1f, 30, 0.0625f, 7, {3, 5, 6}},  // the default step, frames that do not divide it
  };
  for (const Row& row : rows) {
    LoadingGif proto;
    proto.time = row.time;
    proto.angle = row.angle;
    auto* gif = GameObject::Create("gif")->AddComponent<LoadingGif>(proto);
    std::vector<int> steps;
    float last = gif->transform()->eulerAngles().z;
    for (int frame = 1; frame <= row.frames; ++frame) {
      engine.Step(row.dt);
      const float a = gif->transform()->eulerAngles().z;
      if (std::fabs(a - last) > 1e-3f) {
        steps.push_back(frame);
        EXPECT_NEAR(std::fmod(last - a + 360.0f, 360.0f), row.angle, 1e-3f) << "clockwise, by the step angle";
      }
      last = a;
    }
    EXPECT_EQ(steps, row.stepFrames) << "time " << row.time << ", frames of " << row.dt;
    Destroy(gif->gameObject());
  }
}
