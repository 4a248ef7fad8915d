#include <gtest/gtest.h>

#include "platform/skeleton/Keyframe.h"

TEST(Keyframe, SamplesBetweenAndBeyondKeys) {
  const std::vector<FloatKey> keys{{0, 0}, {1, 10}, {2, 10, KeyCurve::Stepped()}, {3, 30}};
  struct Case {
    float time, expected;
  };
  for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 2.5f}, Case{1, 10}, Case{1.5f, 10},
                        Case{2, 10}, Case{2.9f, 10}, Case{3, 30}, Case{10, 30}}) {
    EXPECT_FLOAT_EQ(SampleKeys(keys, c.time), c.expected) << "at " << c.time;
  }
}

TEST(Keyframe, SamplesVectorsAndColours) {
  const std::vector<Vector2Key> moves{{0, {0, 0}}, {2, {4, -2}}};
  EXPECT_EQ(SampleKeys(moves, 1), Vector2(2, -1));
  const std::vector<ColorKey> tints{{0, {1, 1, 1, 0}}, {1, {0, 1, 0, 1}}};
  const Color half = SampleKeys(tints, 0.5f);
  EXPECT_FLOAT_EQ(half.r, 0.5f);
  EXPECT_FLOAT_EQ(half.g, 1);
  EXPECT_FLOAT_EQ(half.a, 0.5f);
}

TEST(Keyframe, BezierCurvesEaseTheChange) {
  const KeyCurve ease = KeyCurve::EaseInOut();
  EXPECT_NEAR(ease.Apply(0), 0, 1e-4);
  EXPECT_NEAR(ease.Apply(0.5f), 0.5f, 1e-3);  // symmetric
  EXPECT_NEAR(ease.Apply(1), 1, 1e-4);
  EXPECT_LT(ease.Apply(0.2f), 0.2f);  // slow start
  EXPECT_GT(ease.Apply(0.8f), 0.8f);  // slow end
  EXPECT_NEAR(ease.Apply(0.2f) + ease.Apply(0.8f), 1, 1e-3);
  // A curve whose control points lie on the diagonal is linear.
  EXPECT_NEAR(KeyCurve::Bezier(0.25f, 0.25f, 0.75f, 0.75f).Apply(0.3f), 0.3f, 1e-3);
  // Control x values are kept in [0, 1], so the curve stays a function of time.
  EXPECT_FLOAT_EQ(KeyCurve::Bezier(-1, 0, 2, 1).Cx1, 0);
  EXPECT_FLOAT_EQ(KeyCurve::Bezier(-1, 0, 2, 1).Cx2, 1);

  const std::vector<FloatKey> keys{{0, 0, KeyCurve::EaseInOut()}, {1, 100}};
  EXPECT_NEAR(SampleKeys(keys, 0.2f), 100 * ease.Apply(0.2f), 1e-3);
}

TEST(Keyframe, FindsTheKeyAtATime) {
  const std::vector<FloatKey> keys{{0.5f, 0}, {1, 0}, {1, 1}, {2, 0}};
  EXPECT_EQ(KeyIndexAt(keys, 0.4f), -1);
  EXPECT_EQ(KeyIndexAt(keys, 0.5f), 0);
  EXPECT_EQ(KeyIndexAt(keys, 1), 2);  // the last of keys sharing a time
  EXPECT_EQ(KeyIndexAt(keys, 5), 3);
}
