#include "content/kit/picture/Coverage.h"

CoverageScanner::CoverageScanner(const Shape& shape, const PictureTransform& transform, Vector2 shift)
    : shape_(shape), inverse_(transform.Inverse()), shift_(shift) {
  // Singular values of the linear part: how much the transform stretches in its longest and shortest ways.
  float p = transform.a * transform.a + transform.b * transform.b;
  float q = transform.c * transform.c + transform.d * transform.d;
  float r = transform.a * transform.c + transform.b * transform.d;
  float mean = (p + q) * 0.5f, spread = std::sqrt((p - q) * (p - q) * 0.25f + r * r);
  float largest = std::sqrt(mean + spread), smallest = std::sqrt(std::max(mean - spread, 0.0f));
  even_ = largest - smallest <= 1e-3f * largest;
  uniformScale_ = transform.ScaleFactor();
  smallestScale_ = smallest;
}

float CoverageScanner::PixelDistance(Vector2 local, int x, int y) const {
  float d = shape_.Distance(local);
  if (even_) return d * uniformScale_;
  // An uneven stretch: far from the edge the shortest stretch gives a safe distance; near it the distance's
  // slope across the pixel gives the true one.
  float safe = d * smallestScale_;
  if (std::fabs(safe) >= 1.5f) return safe;
  float dx = shape_.Distance(LocalPoint(x + 1, y)) - shape_.Distance(LocalPoint(x - 1, y));
  float dy = shape_.Distance(LocalPoint(x, y + 1)) - shape_.Distance(LocalPoint(x, y - 1));
  float slope = std::sqrt(dx * dx + dy * dy) * 0.5f;
  return slope > 1e-6f ? d / slope : safe;
}
