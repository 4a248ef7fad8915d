/*
 * Blurs a mask by running three box filters over it, each along the rows and then the columns.
 * BoxRadii picks whole-pixel radii for the sigma, and BoxLine slides a running sum, so the cost
 * per pixel does not grow with the radius.
 */
#include "content/kit/picture/MaskBlur.h"

#include <algorithm>
#include <cmath>

namespace {
// Radii of three box filters whose sequence approximates a Gaussian of the given sigma.
void BoxRadii(float sigma, int radii[3]) {
  constexpr int kPasses = 3;
  float ideal = std::sqrt(12.0f * sigma * sigma / kPasses + 1.0f);
  int lower = static_cast<int>(std::floor(ideal));
  // Widths must be odd so that a box has a centre pixel. For sigma 2, ideal is 4.12, so the widths
  // are 3 and 5; m = 1.5 rounds to 2, giving radii 1, 1, 2.
  if (lower % 2 == 0) --lower;
  int upper = lower + 2;
  float m = (12.0f * sigma * sigma - kPasses * lower * lower - 4.0f * kPasses * lower - 3.0f * kPasses) /
            (-4.0f * lower - 4.0f);
  int smaller = static_cast<int>(std::round(m));
  for (int i = 0; i < kPasses; ++i) radii[i] = ((i < smaller ? lower : upper) - 1) / 2;
}

// One box pass along a line of `count` values `stride` apart; zero beyond both ends.
void BoxLine(float* line, int count, int stride, int radius, std::vector<float>& scratch) {
  scratch.resize(count);
  // Works from a copy, since values already overwritten in the line are still needed when they
  // leave the window.
  for (int i = 0; i < count; ++i) scratch[i] = line[i * stride];
  // The full width divides even where the window overhangs an end, which is what counts the
  // outside as 0.
  float scale = 1.0f / (2 * radius + 1);
  double sum = 0;
  for (int i = 0; i <= std::min(radius, count - 1); ++i) sum += scratch[i];
  for (int i = 0; i < count; ++i) {
    line[i * stride] = static_cast<float>(sum * scale);
    int enter = i + radius + 1, leave = i - radius;
    if (enter < count) sum += scratch[enter];
    if (leave >= 0) sum -= scratch[leave];
  }
}
}  // namespace

void BlurMask(std::vector<float>& mask, int width, int height, float sigma) {
  if (sigma < 0.33f || width <= 0 || height <= 0) return;
  int radii[3];
  BoxRadii(sigma, radii);
  std::vector<float> scratch;
  for (int radius : radii) {
    if (radius <= 0) continue;
    for (int y = 0; y < height; ++y) BoxLine(&mask[static_cast<size_t>(y) * width], width, 1, radius, scratch);
    for (int x = 0; x < width; ++x) BoxLine(&mask[x], height, width, radius, scratch);
  }
}
