#include "app/LoadingGif.h"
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
