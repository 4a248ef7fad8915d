#pragma once
// Clips made by code for the audio tests.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"

// A sine of `hz` and amplitude `amplitude`, `seconds` long.
inline AudioClipPtr SineClip(float seconds, float hz = 480, float amplitude = 1, int rate = 48000,
                             std::string name = "sine") {
  int frames = static_cast<int>(std::lround(seconds * rate));
  std::vector<float> samples(frames);
  for (int i = 0; i < frames; ++i) samples[i] = amplitude * std::sin(2 * kPi * hz * i / rate);
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), rate, 1);
}

// Rises from 0 to just under `top` over its length: each sample tells where in the clip it is.
inline AudioClipPtr RampClip(float seconds, float top = 0.5f, int rate = 48000) {
  int frames = static_cast<int>(std::lround(seconds * rate));
  std::vector<float> samples(frames);
  for (int i = 0; i < frames; ++i) samples[i] = top * i / frames;
  return std::make_shared<AudioClip>("ramp", std::move(samples), rate, 1);
}

// A constant level, handy where only the gain matters.
inline AudioClipPtr FlatClip(float seconds, float level = 0.5f, int rate = 48000) {
  int frames = static_cast<int>(std::lround(seconds * rate));
  return std::make_shared<AudioClip>("flat", std::vector<float>(frames, level), rate, 1);
}

// A clip of `seconds` at `level` that is made when first used; `runs` counts its recipe's runs.
inline AudioClipPtr WaitingFlatClip(float seconds, float level, int& runs, std::string name = {}) {
  return std::make_shared<AudioClip>(
      [seconds, level, &runs] {
        ++runs;
        int frames = static_cast<int>(std::lround(seconds * 48000));
        return AudioClip("waiting", std::vector<float>(frames, level), 48000, 1);
      },
      std::move(name));
}
