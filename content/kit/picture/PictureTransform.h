#pragma once
// A 2D affine transform for picture canvases: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
// Pictures have y pointing down, so a positive angle turns clockwise on the picture.

#include "platform/base/Math.h"

struct PictureTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static PictureTransform Translation(Vector2 offset);
  static PictureTransform Rotation(float degrees);
  static PictureTransform Scaling(Vector2 factors);

  // (A * B) applied to p is A(B(p)): B acts first.
  PictureTransform operator*(const PictureTransform& other) const;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float Determinant() const { return a * d - b * c; }
  // How much lengths grow on average (square root of the area factor); distances are scaled by it.
  float ScaleFactor() const;
  // The inverse; a degenerate transform (zero scale) gives the identity.
  PictureTransform Inverse() const;
  bool operator==(const PictureTransform&) const = default;
};
