#pragma once
// Measurements on sounds for the tests: pitch by zero crossings, loudness by RMS, level of one frequency.

#include <cmath>
#include <vector>

#include "content/kit/sound/Sound.h"

namespace SoundProbes {
// Frequency from rising zero crossings between two times (seconds).
inline float ZeroCrossingHz(const std::vector<float>& s, float from, float to) {
  int a = static_cast<int>(from * kSampleRate), b = std::min(static_cast<int>(to * kSampleRate), static_cast<int>(s.size()));
  int first = -1, last = -1, count = 0;
  for (int i = std::max(a, 1); i < b; ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      if (first < 0) first = i;
      last = i;
      ++count;
    }
  }
  return count > 1 ? (count - 1) * static_cast<float>(kSampleRate) / (last - first) : 0.0f;
}

// Frequency from the strongest repeat (autocorrelation) between two times, for sounds rich in overtones.
inline float RepeatHz(const std::vector<float>& s, float from, float to, float lowestHz = 80, float highestHz = 2000) {
  int a = static_cast<int>(from * kSampleRate), b = std::min(static_cast<int>(to * kSampleRate), static_cast<int>(s.size()));
  int minLag = static_cast<int>(kSampleRate / highestHz), maxLag = static_cast<int>(kSampleRate / lowestHz);
  int bestLag = 0;
  double best = -1;
  for (int lag = minLag; lag <= maxLag && a + lag < b; ++lag) {
    double sum = 0, energy = 0;
    for (int i = a; i + lag < b; ++i) sum += s[i] * s[i + lag], energy += s[i + lag] * s[i + lag];
    double score = energy > 0 ? sum / std::sqrt(energy) : 0;
    // Slightly prefer short lags so that twice the period does not win over the period.
    score *= 1.0 - 0.1 * lag / maxLag;
    if (score > best) best = score, bestLag = lag;
  }
  return bestLag > 0 ? static_cast<float>(kSampleRate) / bestLag : 0.0f;
}

inline float Rms(const std::vector<float>& s, float from, float to) {
  int a = std::max(0, static_cast<int>(from * kSampleRate));
  int b = std::min(static_cast<int>(to * kSampleRate), static_cast<int>(s.size()));
  if (b <= a) return 0;
  double sum = 0;
  for (int i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
  return static_cast<float>(std::sqrt(sum / (b - a)));
}

// Amplitude of one frequency in the whole sound (a single-bin Fourier transform).
inline float LevelAt(const std::vector<float>& s, float hz) {
  double re = 0, im = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double phase = 2 * 3.141592653589793 * hz * i / kSampleRate;
    re += s[i] * std::cos(phase), im += s[i] * std::sin(phase);
  }
  return static_cast<float>(2 * std::sqrt(re * re + im * im) / std::max<size_t>(s.size(), 1));
}

// The largest jump between neighbouring samples: a click shows as a jump far above the sound's own.
inline float LargestStep(const std::vector<float>& s) {
  float step = 0;
  for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
  return step;
}
}  // namespace SoundProbes
