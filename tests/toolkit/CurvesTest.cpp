/*
 * Checks the easing curves by number. Evaluate turns a curve type into the integer index that
 * Curves::Evaluate takes, and the tests use it in three ways: against a table of expected values,
 * at and beyond the ends of the 0 to 1 range, and through Extreme, which scans a whole curve for
 * its highest or lowest point. The last test bypasses the helper to pass indices that belong to no
 * curve. The tests share only constant data, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "toolkit/tween/CodeAnimation.h"
#include "toolkit/tween/Curves.h"

namespace {
using CurveType = CodeAnimation::CurveType;

float Evaluate(CurveType type, float t) { return Curves::Evaluate(static_cast<int>(type), t); }

// One row of the table: the curve at progress t must give expected. The halves of an in-out curve
// mirror each other, so its values at 0.25 and 0.75 add up to 1, as in 0.125 + 0.875 for
// IN_OUT_QUAD.
struct Sample {
  CurveType type;
  float t;
  float expected;
};

// Values of the standard easing equations at known points, every family.
const Sample kSamples[] = {
    {CurveType::LINEAR, 0.25f, 0.25f},
    {CurveType::IN_QUAD, 0.5f, 0.25f},
    {CurveType::OUT_QUAD, 0.5f, 0.75f},
    {CurveType::IN_OUT_QUAD, 0.25f, 0.125f},
    {CurveType::IN_OUT_QUAD, 0.75f, 0.875f},
    {CurveType::IN_CUBIC, 0.5f, 0.125f},
    {CurveType::OUT_CUBIC, 0.5f, 0.875f},
    {CurveType::IN_OUT_CUBIC, 0.25f, 0.0625f},
    {CurveType::IN_OUT_CUBIC, 0.75f, 0.9375f},
    {CurveType::IN_QUART, 0.5f, 0.0625f},
    {CurveType::OUT_QUART, 0.5f, 0.9375f},
    {CurveType::IN_OUT_QUART, 0.25f, 0.03125f},
    {CurveType::IN_QUINT, 0.5f, 0.03125f},
    {CurveType::OUT_QUINT, 0.5f, 0.96875f},
    {CurveType::IN_OUT_QUINT, 0.25f, 0.015625f},
    {CurveType::IN_SINE, 0.5f, 0.29289322f},
    {CurveType::OUT_SINE, 0.5f, 0.70710678f},
    {CurveType::IN_OUT_SINE, 0.25f, 0.14644661f},
    {CurveType::IN_OUT_SINE, 0.5f, 0.5f},
    {CurveType::IN_EXPO, 0.5f, 0.03125f},
    {CurveType::OUT_EXPO, 0.5f, 0.96875f},
    {CurveType::IN_OUT_EXPO, 0.25f, 0.015625f},
    {CurveType::IN_CIRC, 0.5f, 0.13397460f},
    {CurveType::OUT_CIRC, 0.5f, 0.86602540f},
    {CurveType::IN_OUT_CIRC, 0.25f, 0.06698730f},
    {CurveType::IN_ELASTIC, 0.5f, -0.015625f},
    {CurveType::OUT_ELASTIC, 0.5f, 1.015625f},
    {CurveType::IN_OUT_ELASTIC, 0.25f, 0.01196944f},
    {CurveType::IN_OUT_ELASTIC, 0.75f, 0.98803056f},
    {CurveType::IN_BACK, 0.5f, -0.0876975f},
    {CurveType::OUT_BACK, 0.5f, 1.0876975f},
    {CurveType::IN_OUT_BACK, 0.25f, -0.09968184f},
    {CurveType::IN_BOUNCE, 0.5f, 0.234375f},
    {CurveType::OUT_BOUNCE, 0.5f, 0.765625f},
    {CurveType::IN_OUT_BOUNCE, 0.25f, 0.1171875f},
    {CurveType::STEP, 0.25f, 0.0f},
    {CurveType::STEP, 0.75f, 1.0f},
    {CurveType::SOFT_LOOP, 0.25f, 0.5f},
    {CurveType::SOFT_LOOP, 0.5f, 1.0f},
    {CurveType::SOFT_LOOP, 0.75f, 0.5f},
};

TEST(Curves, StandardEquationsAtKnownPoints) {
  for (const Sample& s : kSamples) {
    // EXPECT_NEAR lets the loop go on after a failure, so the trace is what tells which row
    // failed.
    SCOPED_TRACE("curve " + std::to_string(static_cast<int>(s.type)) + " at t=" + std::to_string(s.t));
    EXPECT_NEAR(Evaluate(s.type, s.t), s.expected, 2e-6f);
  }
}

TEST(Curves, EveryEasingRunsFromZeroToOneAndHoldsItsEndPastOne) {
  // Linear, ten families of three, STEP and SOFT_LOOP make 33. A new curve needs this number
  // changed and a row in the table.
  ASSERT_EQ(Curves::Standard().size(), 33u);
  for (int i = 0; i < kCurveTypeCount; ++i) {
    auto type = static_cast<CurveType>(i);
    SCOPED_TRACE("curve " + std::to_string(i));
    // SOFT_LOOP goes up to 1 at the middle and back down, so it ends at 0.
    const float end = type == CurveType::SOFT_LOOP ? 0.0f : 1.0f;
    // The margin is too tight for a bare formula: 2^(10(t - 1)) for IN_EXPO leaves 2^-10, about
    // 0.00098, at t = 0.
    EXPECT_NEAR(Evaluate(type, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(type, 1.0f), end, 1e-6f);
    // A last step overshoots t = 1: the curve gives its end value, not an extrapolation.
    EXPECT_FLOAT_EQ(Evaluate(type, 1.37f), Evaluate(type, 1.0f));
    EXPECT_FLOAT_EQ(Evaluate(type, 25.0f), Evaluate(type, 1.0f));
  }
}

// Scans 1001 evenly spaced points, both ends included. The true peak may lie between two of them,
// so the result can fall slightly short of it.
float Extreme(CurveType type, bool highest) {
  // Starts beyond any expected value, so the first sample replaces it.
  float best = highest ? -1e9f : 1e9f;
  for (int i = 0; i <= 1000; ++i) {
    float v = Evaluate(type, i / 1000.0f);
    best = highest ? std::max(best, v) : std::min(best, v);
  }
  return best;
}

TEST(Curves, BackAndElasticOvershootWhileTheOthersStayInRange) {
  EXPECT_GT(Extreme(CurveType::OUT_BACK, true), 1.09f);   // about 10 per cent with s = 1.70158
  EXPECT_LT(Extreme(CurveType::OUT_BACK, true), 1.11f);
  EXPECT_LT(Extreme(CurveType::IN_BACK, false), -0.09f);
  EXPECT_LT(Extreme(CurveType::IN_OUT_BACK, false), -0.09f);
  EXPECT_GT(Extreme(CurveType::IN_OUT_BACK, true), 1.09f);
  EXPECT_GT(Extreme(CurveType::OUT_ELASTIC, true), 1.3f);
  EXPECT_LT(Extreme(CurveType::IN_ELASTIC, false), -0.3f);
  for (CurveType type : {CurveType::IN_QUAD, CurveType::OUT_CUBIC, CurveType::IN_OUT_SINE, CurveType::OUT_EXPO,
                         CurveType::IN_CIRC, CurveType::OUT_BOUNCE, CurveType::IN_OUT_BOUNCE, CurveType::SOFT_LOOP}) {
    // The 1e-6 leaves room for float rounding at the ends, where these curves touch 0 or 1.
    EXPECT_GE(Extreme(type, false), -1e-6f);
    EXPECT_LE(Extreme(type, true), 1 + 1e-6f);
  }
}

TEST(Curves, SoftLoopIsSmoothAcrossThePassBoundary) {
  // The end of one pass and the start of the next meet at progress 0 with a flat slope.
  const float h = 1e-3f;
  EXPECT_NEAR(Evaluate(CurveType::SOFT_LOOP, 1 - h), Evaluate(CurveType::SOFT_LOOP, h), 1e-6f);
  // Tests the flat slope: a triangle wave would also pass the table's three SOFT_LOOP rows, but it
  // climbs at slope 2 and would give 0.002 here, over the limit.
  EXPECT_LT(Evaluate(CurveType::SOFT_LOOP, h), 1e-4f);
}

TEST(Curves, UnknownTypeFallsBackToLinear) {
  // Linear returns t itself, so 0.3 in must give 0.3 out, for an index above the range and for one
  // below it.
  EXPECT_FLOAT_EQ(Curves::Evaluate(77, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(Curves::Evaluate(-1, 0.3f), 0.3f);
}
}  // namespace
