#pragma once
// A 2D affine transform for the canvas: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
// Canvas space has y pointing down, so a positive angle turns clockwise on the picture.

#include "platform/base/Math.h"

struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 Translation(Vector2 offset);
  static Affine2 Rotation(float degrees);
  static Affine2 Scaling(Vector2 factors);

  // (A * B) applied to p is A(B(p)): B acts first.
  Affine2 operator*(const Affine2& other) const;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float Determinant() const { return a * d - b * c; }
  // How much lengths grow on average (square root of the area factor); distances are scaled by it.
  float ScaleFactor() const;
  // The inverse; a degenerate transform (zero scale) gives the identity.
  Affine2 Inverse() const;
  bool operator==(const Affine2&) const = default;
};
