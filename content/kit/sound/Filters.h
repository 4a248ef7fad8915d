#pragma once
// Small filters for shaping sounds, one sample at a time at 48000 Hz.

// A one-pole low-pass: gentle, for taming brightness. The high-pass is its complement.
class OnePole {
 public:
  void SetCutoff(float hz);
  float LowPass(float x);
  float HighPass(float x) { return x - LowPass(x); }
  void Reset() { state_ = 0; }

 private:
  float coefficient_ = 1, state_ = 0;
};

// A two-pole filter (the well-known "cookbook" designs): steeper, with a resonance `q`.
class Biquad {
 public:
  void SetLowPass(float hz, float q = 0.707f);
  void SetHighPass(float hz, float q = 0.707f);
  // Peak gain 1 at `hz`; a higher q makes the band narrower.
  void SetBandPass(float hz, float q = 1.0f);
  float Process(float x);
  void Reset() { x1_ = x2_ = y1_ = y2_ = 0; }

 private:
  void Set(double b0, double b1, double b2, double a0, double a1, double a2);
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};
