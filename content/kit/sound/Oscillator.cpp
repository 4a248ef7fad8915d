#include "content/kit/sound/Oscillator.h"

#include <cmath>

#include "content/kit/sound/Sound.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;

// sin(2 pi phase) for any phase, by an odd polynomial on the quarter wave: exact to about 1e-8 and several
// times quicker than std::sin, which matters when every note of a tune calls it for every sample.
double SinTurns(double phase) {
  double x = phase - std::floor(phase) - 0.5;  // sin(2 pi phase) = -sin(2 pi x)
  if (x > 0.25) x = 0.5 - x;
  else if (x < -0.25) x = -0.5 - x;
  double t = kTwoPi * x, t2 = t * t;
  double series = t * (1 - t2 / 6 * (1 - t2 / 20 * (1 - t2 / 42 * (1 - t2 / 72 * (1 - t2 / 110 * (1 - t2 / 156))))));
  return -series;
}

// The polyBLEP correction for a unit jump at phase 0, `step` being the phase advance per sample.
double PolyBlep(double t, double step) {
  if (t < step) {
    t /= step;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - step) {
    t = (t - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

float WaveAt(Waveform wave, float phase) {
  float p = phase - std::floor(phase);
  switch (wave) {
    case Waveform::Sine: return static_cast<float>(SinTurns(p));
    case Waveform::Triangle: return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    case Waveform::Square: return p < 0.5f ? 1.0f : -1.0f;
    case Waveform::Saw: return 2.0f * p - 1.0f;
  }
  return 0;
}

float Oscillator::Next(float hz) {
  double step = std::fabs(static_cast<double>(hz)) / kSampleRate;
  if (step > 0.5) step = 0.5;
  double p = phase_;
  double out = 0;
  switch (wave_) {
    case Waveform::Sine:
      out = SinTurns(p);
      break;
    case Waveform::Triangle:
      // Starts at 0 rising, like the sine, so a note begins without a jump.
      out = WaveAt(Waveform::Triangle, static_cast<float>(p + 0.25));
      break;
    case Waveform::Square: {
      out = p < 0.5 ? 1.0 : -1.0;
      out += PolyBlep(p, step);
      double half = p + 0.5 - std::floor(p + 0.5);
      out -= PolyBlep(half, step);
      break;
    }
    case Waveform::Saw: {
      // Shifted by half a cycle so that it too starts at 0.
      double q = p + 0.5 - std::floor(p + 0.5);
      out = 2.0 * q - 1.0 - PolyBlep(q, step);
      break;
    }
  }
  phase_ += step;
  phase_ -= std::floor(phase_);
  return static_cast<float>(out);
}
