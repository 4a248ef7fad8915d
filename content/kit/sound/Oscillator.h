#pragma once
// Tone sources at 48000 Hz. Square and saw are band-limited (their jumps are smoothed by polyBLEP), so
// high notes do not turn harsh; the triangle's overtones fall fast enough as they are.

#include <cstdint>

enum class Waveform { Sine, Triangle, Square, Saw };

class Oscillator {
 public:
  explicit Oscillator(Waveform wave = Waveform::Sine, float startPhase = 0) : wave_(wave), phase_(startPhase) {}
  // The next sample, in -1..1, at the given frequency (which may change every sample).
  float Next(float hz);
  float phase() const { return static_cast<float>(phase_); }

 private:
  Waveform wave_;
  double phase_;  // 0..1
};

// One sample of a waveform at `phase` (0..1), without band-limiting; for slow modulators.
float WaveAt(Waveform wave, float phase);
