#pragma once
// A 2D affine transform: x' = A*x + B*y + X, y' = C*x + D*y + Y.
// Bones and attachments use it for their world placement relative to the skeleton root.

#include "platform/base/Math.h"

struct Affine2 {
  float A = 1, B = 0, C = 0, D = 1, X = 0, Y = 0;

  // Translation, then rotation (degrees, counter-clockwise), then scale, as a bone composes them.
  static Affine2 FromTRS(Vector2 translation, float rotationDegrees, Vector2 scale);

  // This transform applied after `inner`: (this * inner)(p) == this(inner(p)).
  Affine2 operator*(const Affine2& inner) const;
  Vector2 TransformPoint(Vector2 p) const { return {A * p.x + B * p.y + X, C * p.x + D * p.y + Y}; }
  Vector2 TransformVector(Vector2 v) const { return {A * v.x + B * v.y, C * v.x + D * v.y}; }

  Vector2 Translation() const { return {X, Y}; }
  // Direction of the transformed x axis, in degrees.
  float Rotation() const;
  // Lengths of the transformed x and y axes (y negative when the transform mirrors).
  Vector2 Scale() const;
};
