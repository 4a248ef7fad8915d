/*
 * Provides the rectangle arithmetic that layout, drawing and scrolling share. Position is the
 * minimum corner and y grows upward, so yMax is the top edge. MinMax converts from edges to corner
 * and size, and both the overlap and the transformed bounds are built through it.
 */
#pragma once
// An axis-aligned rectangle: its bottom-left corner and its size.

#include <algorithm>

#include "platform/base/Math.h"

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // All four edges count as inside, so a point on the border shared by two rectangles is in both.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;

  // The overlap of two rectangles (zero size when they do not meet).
  static Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Keeps the size from going negative: spans 0..10 and 20..30 give x0 = 20 and x1 = 10, which
    // becomes width 0 at 20.
    return MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
  }
};

// The axis-aligned bounds of a rectangle carried through a transform.
inline Rect TransformedBounds(const Matrix4& m, const Rect& r) {
  const Vector3 corners[4] = {{r.xMin(), r.yMin(), 0}, {r.xMax(), r.yMin(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMin(), r.yMax(), 0}};
  // Starts inside out, so the first corner replaces all four limits. Every corner must be checked,
  // because under rotation any of them can become the outermost.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vector3& c : corners) {
    Vector3 p = m.MultiplyPoint(c);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

