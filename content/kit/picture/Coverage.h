#pragma once
// Turns a shape's distances into pixel coverage through a canvas transform. Distances are taken at pixel
// centres; coverage falls from 1 to 0 across one pixel at the edge. Runs of pixels that a distance shows
// to be wholly inside or outside are passed without asking the shape again.

#include "content/kit/picture/PictureTransform.h"
#include "content/kit/picture/Shape.h"

class CoverageScanner {
 public:
  // `transform` maps shape units to pixels; `shift` moves the shape by that many pixels first.
  CoverageScanner(const Shape& shape, const PictureTransform& transform, Vector2 shift = {});

  // Calls emit(x, y, coverage, localPoint) for every pixel of the half-open box with coverage > 0.
  template <class Emit>
  void Scan(int x0, int y0, int x1, int y1, Emit&& emit) const {
    for (int y = y0; y < y1; ++y) {
      int x = x0;
      while (x < x1) {
        Vector2 local = LocalPoint(x, y);
        float d = PixelDistance(local, x, y);
        // d is a safe (never too large) distance in pixels, so a run of about d pixels shares its state.
        int run = std::max(1, static_cast<int>((std::fabs(d) - 1.0f) * kRunSafety));
        if (d >= 1.0f) {
          x += run;
          continue;
        }
        if (d <= -1.0f) {
          for (int end = std::min(x + run, x1); x < end; ++x) emit(x, y, 1.0f, LocalPoint(x, y));
          continue;
        }
        float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (coverage > 0) emit(x, y, coverage, local);
        ++x;
      }
    }
  }

 private:
  // Runs are cut short by this share to allow for shapes whose distances are close approximations.
  static constexpr float kRunSafety = 0.8f;

  Vector2 LocalPoint(int x, int y) const { return inverse_.Apply({x + 0.5f - shift_.x, y + 0.5f - shift_.y}); }
  float PixelDistance(Vector2 local, int x, int y) const;

  const Shape& shape_;
  PictureTransform inverse_;
  Vector2 shift_;
  float uniformScale_ = 1;  // pixels per shape unit when the transform scales evenly
  float smallestScale_ = 1;
  bool even_ = true;
};
