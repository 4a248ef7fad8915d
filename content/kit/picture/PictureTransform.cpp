/*
 * Builds, combines and inverts affine maps held as two columns, (a, b) and (c, d), and a shift.
 */
#include "content/kit/picture/PictureTransform.h"

PictureTransform PictureTransform::Translation(Vector2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }

PictureTransform PictureTransform::Rotation(float degrees) {
  float s = std::sin(degrees * kDeg2Rad), c = std::cos(degrees * kDeg2Rad);
  return {c, s, -s, c, 0, 0};
}

PictureTransform PictureTransform::Scaling(Vector2 factors) { return {factors.x, 0, 0, factors.y, 0, 0}; }

PictureTransform PictureTransform::operator*(const PictureTransform& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
          a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// Dropping the sign makes mirroring count as its size: Scaling({-2, 2}) gives 2, and so does the
// uneven Scaling({4, 1}).
float PictureTransform::ScaleFactor() const { return std::sqrt(std::fabs(Determinant())); }

PictureTransform PictureTransform::Inverse() const {
  float det = Determinant();
  if (std::fabs(det) < 1e-12f) return {};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The new shift is the old one taken through the inverted columns and negated: x' = 2x + 10
  // inverts to x = x' / 2 - 5.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}
