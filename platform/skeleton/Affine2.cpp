/*
 * Composes 2D affine transforms from translation, rotation and scale, and reads rotation and scale
 * back out of them.
 */
#include "platform/skeleton/Affine2.h"

#include <cmath>

Affine2 Affine2::FromTRS(Vector2 translation, float rotationDegrees, Vector2 scale) {
  const float radians = rotationDegrees * kDeg2Rad;
  const float cosine = std::cos(radians), sine = std::sin(radians);
  return {cosine * scale.x, -sine * scale.y, sine * scale.x, cosine * scale.y, translation.x, translation.y};
}

Affine2 Affine2::operator*(const Affine2& inner) const {
  return {A * inner.A + B * inner.C, A * inner.B + B * inner.D,
          C * inner.A + D * inner.C, C * inner.B + D * inner.D,
          A * inner.X + B * inner.Y + X, C * inner.X + D * inner.Y + Y};
}

float Affine2::Rotation() const { return std::atan2(C, A) * kRad2Deg; }

Vector2 Affine2::Scale() const {
  const float sx = std::sqrt(A * A + C * C);
  const float determinant = A * D - B * C;
  // Dividing the determinant keeps the sign: A = -1, D = 1, B = C = 0 gives scale (1, -1) with a
  // rotation of 180 degrees.
  const float sy = sx > 0 ? determinant / sx : std::sqrt(B * B + D * D);
  return {sx, sy};
}
