#include <gtest/gtest.h>

#include <cmath>

#include "toolkit/math/SmoothDamp.h"

namespace {
// A critically damped spring from rest: x(t) = 1 - (1 + w t) e^(-w t) with w = 2 / smoothTime.
float CriticallyDamped(float t, float smoothTime) {
  float w = 2 / smoothTime;
  return 1 - (1 + w * t) * std::exp(-w * t);
}

TEST(SmoothDamp, FollowsTheCriticallyDampedSpringAndNeverOvershoots) {
  for (float smoothTime : {0.25f, 1.0f}) {
    float x = 0, velocity = 0, previous = 0;
    for (int i = 1; i <= 200; ++i) {
      x = SmoothDamp(x, 1.0f, velocity, smoothTime, kNoSpeedLimit, 0.02f);
      ASSERT_NEAR(x, CriticallyDamped(i * 0.02f, smoothTime), 2e-3f) << "step " << i;
      ASSERT_GE(x, previous);
      ASSERT_LE(x, 1.0f);
      previous = x;
    }
  }
}

TEST(SmoothDamp, FirstStepFromRestAndTheVelocityItLeaves) {
  float velocity = 0;
  float x = SmoothDamp(0.0f, 1.0f, velocity, 1.0f, kNoSpeedLimit, 0.02f);
  const float decay = 1 / (1 + 0.04f + 0.48f * 0.04f * 0.04f + 0.235f * 0.04f * 0.04f * 0.04f);
  EXPECT_NEAR(x, 1 - 1.04f * decay, 1e-6f);
  EXPECT_NEAR(velocity, 0.08f * decay, 1e-6f);
}

TEST(SmoothDamp, MaxSpeedLimitsTheChangeAndZeroTimeMovesNothing) {
  float velocity = 0;
  // With maxSpeed 1 and smoothTime 0.5 the target is treated as at most 0.5 away.
  float limited = SmoothDamp(0.0f, 100.0f, velocity, 0.5f, 1.0f, 0.02f);
  float v2 = 0;
  float free = SmoothDamp(0.0f, 0.5f, v2, 0.5f, kNoSpeedLimit, 0.02f);
  EXPECT_FLOAT_EQ(limited, free);
  float v3 = 0.3f;
  EXPECT_EQ(SmoothDamp(2.0f, 5.0f, v3, 0.5f, kNoSpeedLimit, 0.0f), 2.0f);
  EXPECT_EQ(v3, 0.3f);
  float v4 = 0;
  EXPECT_EQ(SmoothDamp(5.0f, 5.0f, v4, 0.5f, kNoSpeedLimit, 0.0f), 5.0f);
  EXPECT_FALSE(std::isnan(v4));
}

TEST(SmoothDamp, VectorsMoveAlongTheLineAndStopAtTheTarget) {
  Vector3 p{0, 0, 0}, velocity;
  const Vector3 target{3, 4, 0};
  for (int i = 0; i < 500; ++i) {
    p = SmoothDamp(p, target, velocity, 0.3f, kNoSpeedLimit, 0.02f);
    ASSERT_NEAR(p.x * 4, p.y * 3, 1e-4f);  // on the straight line to the target
    ASSERT_LE(p.x, 3 + 1e-5f);
  }
  EXPECT_NEAR(p.x, 3, 1e-4f);
  EXPECT_NEAR(p.y, 4, 1e-4f);
  // The length of the change is capped at maxSpeed * smoothTime.
  Vector2 q{0, 0}, v2;
  Vector2 capped = SmoothDamp(q, Vector2{30, 40}, v2, 1.0f, 5.0f, 0.02f);
  Vector2 v3;
  Vector2 near = SmoothDamp(q, Vector2{3, 4}, v3, 1.0f, kNoSpeedLimit, 0.02f);
  EXPECT_NEAR(capped.x, near.x, 1e-6f);
  EXPECT_NEAR(capped.y, near.y, 1e-6f);
}
}  // namespace
