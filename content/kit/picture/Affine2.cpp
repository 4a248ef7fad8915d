/*
 * Builds, composes and inverts canvas transforms; each brace list fills a, b, c, d, tx, ty in that
 * order.
 */
#include "content/kit/picture/Affine2.h"

Affine2 Affine2::Translation(Vector2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }

Affine2 Affine2::Rotation(float degrees) {
  float s = std::sin(degrees * kDeg2Rad), c = std::cos(degrees * kDeg2Rad);
  return {c, s, -s, c, 0, 0};
}

Affine2 Affine2::Scaling(Vector2 factors) { return {factors.x, 0, 0, factors.y, 0, 0}; }

Affine2 Affine2::operator*(const Affine2& o) const {
  // `o` acts first, so its offset passes through this linear part before this offset is added.
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
          a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

float Affine2::ScaleFactor() const { return std::sqrt(std::fabs(Determinant())); }

Affine2 Affine2::Inverse() const {
  float det = Determinant();
  if (std::fabs(det) < 1e-12f) return {};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The old offset is undone through the inverse linear part: scale 2 with tx = 6 gives ia = 0.5
  // and tx = -3.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}
