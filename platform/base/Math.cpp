#include "platform/base/Math.h"

#include <algorithm>
#include <cmath>

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = q v q^-1, expanded.
  Vector3 u{x, y, z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  // No axis, no rotation: anything else would not be a unit quaternion.
  if (n == Vector3{}) return identity();
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  Quaternion qx = AngleAxis(xDeg, {1, 0, 0});
  Quaternion qy = AngleAxis(yDeg, {0, 1, 0});
  Quaternion qz = AngleAxis(zDeg, {0, 0, 1});
  return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler() for the Y * X * Z order.
  float sinX = 2.0f * (w * x - y * z);
  sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::fabs(sinX) > 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRad2Deg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
  }
  return {Mathf::WrapAngle(ex), Mathf::WrapAngle(ey), Mathf::WrapAngle(ez)};
}

Matrix4 Matrix4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  Vector3 ax = r * Vector3{1, 0, 0} * s.x;
  Vector3 ay = r * Vector3{0, 1, 0} * s.y;
  Vector3 az = r * Vector3{0, 0, 1} * s.z;
  Matrix4 out;
  out.m[0] = ax.x; out.m[1] = ax.y; out.m[2] = ax.z; out.m[3] = 0;
  out.m[4] = ay.x; out.m[5] = ay.y; out.m[6] = ay.z; out.m[7] = 0;
  out.m[8] = az.x; out.m[9] = az.y; out.m[10] = az.z; out.m[11] = 0;
  out.m[12] = t.x; out.m[13] = t.y; out.m[14] = t.z; out.m[15] = 1;
  return out;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = v;
    }
  return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4::MultiplyVector(Vector3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4 Matrix4::InverseAffine() const {
  // The columns of the upper 3x3 are the images of the x, y and z axes. One axis scaled to zero
  // (2D objects flattened in depth) leaves no inverse; a unit axis square to the other two stands
  // in for it, so the points and directions of their plane still map back right.
  Vector3 axis[3] = {{m[0], m[1], m[2]}, {m[4], m[5], m[6]}, {m[8], m[9], m[10]}};
  float longest = 0;
  for (const Vector3& v : axis) longest = std::max(longest, v.sqrMagnitude());
  int collapsed = -1, collapsedCount = 0;
  for (int k = 0; k < 3; ++k)
    if (axis[k].sqrMagnitude() <= longest * 1e-12f) {
      collapsed = k;
      ++collapsedCount;
    }
  if (collapsedCount == 1) {
    Vector3 normal = Vector3::Cross(axis[(collapsed + 1) % 3], axis[(collapsed + 2) % 3]);
    const float length = normal.magnitude();
    if (length > 0) axis[collapsed] = normal / length;
  }
  // Inverse of the upper 3x3 by cofactors, then the translation.
  const float a = axis[0].x, b = axis[1].x, c = axis[2].x;
  const float d = axis[0].y, e = axis[1].y, f = axis[2].y;
  const float g = axis[0].z, h = axis[1].z, i = axis[2].z;
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  Matrix4 r;
  if (std::fabs(det) < 1e-12f) {
    // Two axes or more collapsed: the plane itself is gone; map everything to the origin.
    for (float& v : r.m) v = 0;
    r.m[15] = 1;
    return r;
  }
  float inv = 1.0f / det;
  r.m[0] = A * inv; r.m[4] = -(b * i - c * h) * inv; r.m[8] = (b * f - c * e) * inv;
  r.m[1] = B * inv; r.m[5] = (a * i - c * g) * inv;  r.m[9] = -(a * f - c * d) * inv;
  r.m[2] = C * inv; r.m[6] = -(a * h - b * g) * inv; r.m[10] = (a * e - b * d) * inv;
  r.m[3] = r.m[7] = r.m[11] = 0; r.m[15] = 1;
  Vector3 t{m[12], m[13], m[14]};
  Vector3 it = r.MultiplyVector(t);
  r.m[12] = -it.x; r.m[13] = -it.y; r.m[14] = -it.z;
  return r;
}
