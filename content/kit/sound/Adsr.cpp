#include "content/kit/sound/Adsr.h"

#include <algorithm>

namespace {
// Eases from 1 to 0 as u goes from 0 to 1, starting steep and landing flat.
float FallCurve(float u) {
  // Rounding in the caller's times must not leave a release a hair above 0 at its end.
  if (u >= 0.99999f) return 0.0f;
  u = std::max(u, 0.0f);
  return (1 - u) * (1 - u);
}
}  // namespace

float Adsr::LevelAt(float t, float held) const {
  float a = std::max(attack, kMinAttack), d = std::max(decay, 0.0f), r = std::max(release, kMinRelease);
  float s = std::clamp(sustain, 0.0f, 1.0f);
  auto gated = [&](float time) {
    if (time <= 0) return 0.0f;
    if (time < a) return 1.0f - FallCurve(time / a);
    if (time < a + d) return s + (1.0f - s) * FallCurve((time - a) / d);
    return s;
  };
  held = std::max(held, 0.0f);
  if (t < held) return gated(t);
  return gated(held) * FallCurve((t - held) / r);
}

float Adsr::Duration(float held) const { return std::max(held, 0.0f) + std::max(release, kMinRelease); }
