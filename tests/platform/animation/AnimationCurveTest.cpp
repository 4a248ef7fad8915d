// Hermite keyframe curves: values at and between keys, tangents, steps and the ends.

#include <gtest/gtest.h>

#include <limits>

#include "platform/animation/AnimationCurve.h"
#include "platform/base/Log.h"

// Each row evaluates one curve at one time, to within 1e-5. The factories take start time, start
// value, end time and end value; a braced key is time, value, incoming tangent, outgoing tangent.
// The 4 s ease shows that time is scaled by the span: time 1 gives s = 0.25, and 0.15625 * 8 =
// 1.25.
TEST(AnimationCurveTest, ValuesBetweenKeysFollowTheTangents) {
  struct Case {
    const char* what;
    AnimationCurve curve;
    float time, expected;
  };
  const Case cases[] = {
      {"linear middle", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1},
      {"linear with offset start", AnimationCurve::Linear(1, 10, 3, 0), 2.5f, 2.5f},
      {"ease in-out middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      // Flat tangents: 3s^2 - 2s^3 at s = 0.25.
      {"ease in-out quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"ease in-out over 4 s", AnimationCurve::EaseInOut(0, 0, 4, 8), 1, 1.25f},
      // Slope 2 out of the first key, 0 into the second: 2(s^3 - 2s^2 + s) + 3s^2 - 2s^3 at s = 0.5.
      {"given tangents", AnimationCurve{{0, 0, 0, 2}, {1, 1, 0, 0}}, 0.5f, 0.75f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurveTest, HoldsTheEndValuesOutsideItsKeysAndZeroWithoutKeys) {
  const AnimationCurve curve = AnimationCurve::Linear(1, 5, 2, 7);
  EXPECT_FLOAT_EQ(curve.Evaluate(-3), 5);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 5);
  EXPECT_FLOAT_EQ(curve.Evaluate(2), 7);
  EXPECT_FLOAT_EQ(curve.Evaluate(100), 7);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
  // A lone key gives its value even before its own time. The extra parentheses keep the
  // preprocessor from splitting the macro argument at the comma inside the braces.
  EXPECT_FLOAT_EQ((AnimationCurve{{3, 9}}.Evaluate(0)), 9);
  EXPECT_FLOAT_EQ(curve.endTime(), 2);
  EXPECT_FLOAT_EQ(AnimationCurve().endTime(), 0);
}

TEST(AnimationCurveTest, SmoothTangentsPassThroughEveryKeyWithoutAKink) {
  // The inner key takes the slope of the line between its neighbours, not the mean of the
  // adjoining slopes 2 and -1, which would be 0.5.
  AnimationCurve curve{{0, 0}, {1, 2}, {3, 0}};
  curve.SmoothTangents();
  const auto& k = curve.keys();
  EXPECT_FLOAT_EQ(k[0].outTangent, 2);      // the first segment's slope
  EXPECT_FLOAT_EQ(k[1].inTangent, 0);       // from (0, 0) to (3, 0)
  EXPECT_FLOAT_EQ(k[1].outTangent, 0);
  EXPECT_FLOAT_EQ(k[2].inTangent, -1);      // the last segment's slope
  for (const Keyframe& key : k) EXPECT_FLOAT_EQ(curve.Evaluate(key.time), key.value);
  // s = 0.5 of the first segment: h10 * 1 * 2 + h01 * 2 = 0.25 + 1.
  EXPECT_NEAR(curve.Evaluate(0.5f), 1.25f, 1e-5f);
  // Continuous slope through the middle key.
  const float h = 1e-3f;
  // At this h the one-sided slopes come to about 0.004 and -0.001, since the curve bends at the
  // key. The tolerance of 1e-2 allows for that.
  const float left = (curve.Evaluate(1) - curve.Evaluate(1 - h)) / h;
  const float right = (curve.Evaluate(1 + h) - curve.Evaluate(1)) / h;
  EXPECT_NEAR(left, right, 1e-2f);

  // There is no neighbour to take a slope from, so the given outgoing tangent of 5 is replaced by
  // 0.
  AnimationCurve single{{2, 4, 5, 5}};
  single.SmoothTangents();
  EXPECT_FLOAT_EQ(single.keys()[0].outTangent, 0);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheValueUntilTheNextKey) {
  const float inf = std::numeric_limits<float>::infinity();
  // Only the first key's outgoing tangent is infinite, so the step ends exactly at time 1 and the
  // next segment interpolates again.
  const AnimationCurve curve{{0, 1, 0, inf}, {1, 5}, {2, 9}};
  EXPECT_FLOAT_EQ(curve.Evaluate(0.99f), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 5);
  EXPECT_GT(curve.Evaluate(1.5f), 5);
}

TEST(AnimationCurveTest, KeysAreSortedAndARepeatedTimeIsRefused) {
  LogCapture log;
  AnimationCurve curve{{2, 20}, {0, 0}, {1, 10}};
  ASSERT_EQ(curve.length(), 3);
  EXPECT_FLOAT_EQ(curve.keys()[0].time, 0);
  EXPECT_FLOAT_EQ(curve.keys()[2].time, 2);
  // The result is the index in time order: among 0, 1, 1.5 and 2 the new key is at 2. A refused
  // key gives -1 and leaves the stored value alone.
  EXPECT_EQ(curve.AddKey(1.5f, 15), 2);
  EXPECT_EQ(curve.AddKey(1, 99), -1);
  EXPECT_EQ(curve.length(), 4);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 10);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AnimationCurve: there is already a key at time 1.000000"));
  // NaN compares false with every number, so it would have no place in the sorted keys.
  EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 1), -1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AnimationCurve: a key needs a finite time"));
}
