/*
 * Computes easing progress with stateless functions of t and gathers their pointers in one
 * constant table. A caller picks a curve by index through Get, or takes the table from Standard,
 * and then calls the pointer directly. Many of the formulas extrapolate outside 0..1, so callers
 * bound t first: Evaluate clamps it, and TweenList::Step switches to a stored end value once t
 * reaches 1.
 */
#include "toolkit/tween/Curves.h"

#include <cmath>

#include "platform/base/Math.h"

namespace {
// Overshoot of the back curves (about 10 per cent).
constexpr float kBack = 1.70158f;
// InOutBack draws its halves at half height, so it needs a larger constant (about 2.595): a dip of
// about 0.2, halved, is again 10 per cent.
constexpr float kBackInOut = kBack * 1.525f;
// Elastic: period 0.3 (0.45 for in-out), amplitude 1.
constexpr float kElasticFreq = 2 * kPi / 3.0f;
// Multiplies 20 * t, so the 0.45 is measured in the doubled time of a half; in t itself a swing
// takes 0.225.
constexpr float kElasticInOutFreq = 2 * kPi / 4.5f;

float Linear(float t) { return t; }

float InQuad(float t) { return t * t; }
float OutQuad(float t) { return 1 - (1 - t) * (1 - t); }
float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2; }

float InCubic(float t) { return t * t * t; }
float OutCubic(float t) { return 1 - std::pow(1 - t, 3.0f); }
float InOutCubic(float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2; }

float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) { return 1 - std::pow(1 - t, 4.0f); }
float InOutQuart(float t) { return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2; }

float InQuint(float t) { return t * t * t * t * t; }
float OutQuint(float t) { return 1 - std::pow(1 - t, 5.0f); }
float InOutQuint(float t) { return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2; }

float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float OutSine(float t) { return std::sin(t * kPi / 2); }
float InOutSine(float t) { return -(std::cos(kPi * t) - 1) / 2; }

// The power alone would give 2^-10, about 0.001, at t = 0, a small jump at the start; the test
// pins it to 0.
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float OutExpo(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
float InOutExpo(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}

// Beyond t = 1 the radicand turns negative; the max keeps sqrt from returning NaN.
float InCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
float OutCirc(float t) { return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1))); }
float InOutCirc(float t) {
  return t < 0.5f ? (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t))) / 2
                  : (std::sqrt(std::max(0.0f, 1 - std::pow(-2 * t + 2, 2.0f))) + 1) / 2;
}

float InElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * kElasticFreq);
}
float OutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // 0.75 is a quarter of the sine's period of 3, so near t = 0 the sine is -1 and cancels the + 1.
  return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * kElasticFreq) + 1;
}
float InOutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOutFreq)) / 2
                  : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOutFreq) / 2 + 1;
}

float InBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float OutBack(float t) {
  // With u = t - 1 this equals 1 - InBack(1 - t), expanded.
  float u = t - 1;
  return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
  return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                  : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
}

// Four parabolas that meet at 1, because n = d * d. For t = 0.5 the second applies: t becomes
// about -0.045, giving 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InOutBounce(float t) { return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; }

float Step(float t) { return t < 0.5f ? 0.0f : 1.0f; }
float SoftLoop(float t) { return 0.5f - 0.5f * std::cos(2 * kPi * t); }

// Position is the curve's index, so reordering changes what stored values select. Too few entries
// would still compile and leave null pointers at the end.
const CurveTable kStandard = {
    Linear,
    InQuad,    OutQuad,    InOutQuad,
    InCubic,   OutCubic,   InOutCubic,
    InQuart,   OutQuart,   InOutQuart,
    InQuint,   OutQuint,   InOutQuint,
    InSine,    OutSine,    InOutSine,
    InExpo,    OutExpo,    InOutExpo,
    InCirc,    OutCirc,    InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack,    OutBack,    InOutBack,
    InBounce,  OutBounce,  InOutBounce,
    Step,
    SoftLoop,
};
}  // namespace

const CurveTable& Curves::Standard() { return kStandard; }

CurveFunction Curves::Get(int i) {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  return i >= 0 && i < kCurveTypeCount ? kStandard[static_cast<size_t>(i)] : Linear;
}
