/*
 * Splits a transform's matrix into a position, a turn and a scale per axis, and maps points
 * through the result. World and Relative each take the axis images and the translation from a
 * matrix and leave the split to FromAxes, which has no place for shear and drops it.
 */
#include "platform/physics/Frame2D.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace {
Vector2 Rotate(Vector2 v, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}
}  // namespace

Vector2 Frame2D::Apply(Vector2 local) const { return ApplyUnscaled({local.x * scale.x, local.y * scale.y}); }

Vector2 Frame2D::ApplyUnscaled(Vector2 scaled) const {
  if (angle == 0) return position + scaled;
  return position + Rotate(scaled, angle);
}

Frame2D Frame2D::FromAxes(Vector2 xAxis, Vector2 yAxis, Vector2 translation) {
  Frame2D f;
  f.position = translation;
  float sx = xAxis.magnitude();
  float det = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
  if (sx > 1e-12f) {
    f.angle = std::atan2(xAxis.y, xAxis.x);
    // The determinant carries a mirror into y: axes (0, 2) and (3, 0) give a quarter turn,
    // determinant -6 and scale (2, -3).
    f.scale = {sx, det / sx};
  } else {
    // The x axis collapsed: keep the turn of the y axis so a shape that grows back is still upright.
    float sy = yAxis.magnitude();
    f.angle = sy > 1e-12f ? std::atan2(-yAxis.x, yAxis.y) : 0.0f;
    f.scale = {0, sy};
  }
  return f;
}

Frame2D Frame2D::World(const Transform& t) {
  Matrix4 m = t.localToWorldMatrix();
  return FromAxes({m.m[0], m.m[1]}, {m.m[4], m.m[5]}, {m.m[12], m.m[13]});
}

Frame2D Frame2D::Relative(const Transform& t, const Transform& body, Vector2 bodyScale) {
  Matrix4 m;
  // Parents multiply from the left; stopping before body keeps its local values out, and only its
  // scale enters below.
  for (const Transform* x = &t; x && x != &body; x = x->parent())
    m = Matrix4::TRS(x->localPosition, x->localRotation, x->localScale) * m;
  return FromAxes({m.m[0] * bodyScale.x, m.m[1] * bodyScale.y}, {m.m[4] * bodyScale.x, m.m[5] * bodyScale.y},
                  {m.m[12] * bodyScale.x, m.m[13] * bodyScale.y});
}
