/*
 * Turns cutoff frequencies into filter coefficients and runs the filters one sample at a time. Set
 * a frequency first, then feed samples in order, since each output depends on remembered values. A
 * new frequency replaces only the coefficients, so a filter can be retuned in mid-sound.
 */
#include "content/kit/sound/Filters.h"

#include <algorithm>
#include <cmath>

#include "content/kit/sound/Sound.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Keeps a filter frequency inside the audible band and below the Nyquist limit.
double SafeHz(float hz) { return std::clamp(static_cast<double>(hz), 10.0, kSampleRate * 0.45); }
}  // namespace

// At 1000 Hz this gives 1 - exp(-0.131), about 0.12: each sample closes 12% of the gap to the
// input.
void OnePole::SetCutoff(float hz) { coefficient_ = static_cast<float>(1.0 - std::exp(-kTwoPi * SafeHz(hz) / kSampleRate)); }

float OnePole::LowPass(float x) {
  state_ += coefficient_ * (x - state_);
  return state_;
}

// Dividing by a0 here spares Process a division per sample.
void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
  b0_ = static_cast<float>(b0 / a0), b1_ = static_cast<float>(b1 / a0), b2_ = static_cast<float>(b2 / a0);
  a1_ = static_cast<float>(a1 / a0), a2_ = static_cast<float>(a2 / a0);
}

void Biquad::SetLowPass(float hz, float q) {
  double w = kTwoPi * SafeHz(hz) / kSampleRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * std::max(q, 0.05f));
  Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetHighPass(float hz, float q) {
  double w = kTwoPi * SafeHz(hz) / kSampleRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * std::max(q, 0.05f));
  Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandPass(float hz, float q) {
  double w = kTwoPi * SafeHz(hz) / kSampleRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * std::max(q, 0.05f));
  Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::Process(float x) {
  float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older value moves first, or x1_ would be overwritten before x2_ takes it.
  x2_ = x1_, x1_ = x;
  y2_ = y1_, y1_ = y;
  return y;
}
