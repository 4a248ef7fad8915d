/*
 * Supplies the arithmetic for placing, turning and colouring things, largely as small inline
 * functions on values. Euler angles become a Quaternion, Matrix4::TRS joins it with a translation
 * and a scale, and matrix products chain such transforms through a hierarchy. The normalized()
 * methods return a zero vector or the identity rotation when the length is too small to divide by.
 * Interpolation differs by type: the vector Lerps extrapolate, while Color::Lerp and Mathf::Lerp
 * clamp t.
 */
#pragma once
// Small value types of the engine: vectors, colours, rotations and the usual scalar helpers.

#include <algorithm>
#include <cmath>

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vector2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  // A length of 1e-6 or less gives the zero vector instead of a division by almost nothing. (3, 4)
  // has length 5 and gives (0.6, 0.8).
  Vector2 normalized() const { float m = magnitude(); return m > 1e-6f ? *this / m : Vector2{}; }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  // t is not clamped: going from 0 to 10 with t = 1.5 gives 15.
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vector2 can be passed where a Vector3 is expected, at z = 0. The way back is
  // explicit because it drops z.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  constexpr explicit operator Vector2() const { return {x, y}; }
  constexpr Vector2 xy() const { return {x, y}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  // Exact, without tolerance. Quaternion::AngleAxis uses it to recognise the zero vector that
  // normalized() returns for a missing axis.
  constexpr bool operator==(const Vector3&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const { float m = magnitude(); return m > 1e-6f ? *this / m : Vector3{}; }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Square to both inputs, and zero when they are parallel. Order matters: x cross y is (0, 0, 1),
  // y cross x is (0, 0, -1).
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

// RGBA colour with channels in 0..1 (values outside are kept: tweens may overshoot).
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
  // Clamps t, unlike the vector versions; use LerpUnclamped where a tween has to overshoot.
  static constexpr Color Lerp(Color a, Color b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
  static constexpr Color LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  // Divides by 255 without clamping: 255 becomes 1 and 51 becomes 0.2.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
};

// Unit quaternion. Euler angles are in degrees, applied Z, then X, then Y (the usual game-engine order).
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {}; }
  // The product turns by q first and by this rotation second, which is why Euler() writes qy * qx
  // * qz to turn about z first.
  constexpr Quaternion operator*(Quaternion q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Vector3 operator*(Vector3 v) const;
  // Only flips the vector part, which is the inverse at unit length alone; a quaternion that has
  // drifted needs normalized() first.
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
  // The same rotation at unit length (products of many turns drift off it); no rotation for zero.
  Quaternion normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    return m > 1e-12f ? Quaternion{x / m, y / m, z / m, w / m} : identity();
  }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  // Euler angles of this rotation, each in [0, 360).
  Vector3 eulerAngles() const;
  // Compares components, so q and -q count as different although they describe the same rotation.
  bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

namespace Mathf {
inline constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr float Clamp01(float v) { return Clamp(v, 0, 1); }
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works on descending ranges: a = 10, b = 0, v = 4 gives -6 / -10 = 0.6. Equal ends give 0
// instead of dividing by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// Rounding down keeps negative t in range: t = -1 with length 3 gives -1 + 3 = 2. The clamp
// catches rounding errors that land just outside.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0, length); }
// Rises to length, then falls back, over a period of twice the length: t = 5 with length 3 gives 3
// - |5 - 3| = 1.
inline float PingPong(float t, float length) { t = Repeat(t, length * 2); return length - std::fabs(t - length); }
// Lands exactly on target once it is within maxDelta, so repeated steps do not swing around it:
// from 0 to 10 by 4 gives 4, 8, 10.
inline float MoveTowards(float cur, float target, float maxDelta) {
  return std::fabs(target - cur) <= maxDelta ? target : cur + (target > cur ? maxDelta : -maxDelta);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
// Wraps an angle in degrees into [0, 360).
inline float WrapAngle(float deg) {
  // fmod keeps the sign of deg, so -30 stays -30 and then becomes 330. A tiny negative remainder
  // plus 360 can round to exactly 360, which the return turns into 0.
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  return r >= 360.0f ? 0.0f : r;
}
// The tolerance is a millionth of the larger magnitude, but at least 1e-6 so that values near zero
// can still match; around 1000 it is 0.001.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace Mathf

// Column-major 4x4 affine matrix, enough for transform hierarchies.
struct Matrix4 {
  // Row r of column c is m[c * 4 + r]. The first three columns are the images of the x, y and z
  // axes, and m[12] to m[14] hold the translation. The default is the identity.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Matrix4 TRS(Vector3 t, Quaternion r, Vector3 s);
  // The result applies o first and this matrix second, so a parent's matrix goes on the left of
  // its child's.
  Matrix4 operator*(const Matrix4& o) const;
  // Takes the bottom row to be 0, 0, 0, 1, so there is no divide by w.
  Vector3 MultiplyPoint(Vector3 p) const;
  // Leaves the translation out, as directions and offsets need.
  Vector3 MultiplyVector(Vector3 v) const;
  // The inverse of a rotation, scale and translation. With one axis scaled to zero (flattened in
  // depth) it inverts the plane of the other two and gives that axis unit length; with two or more
  // it maps every point to the origin.
  Matrix4 InverseAffine() const;
};
