/*
 * Stores two corners and derives the rest; edges count as inside, so a box with min equal to max
 * still contains that point.
 */
#pragma once
// An axis-aligned box in world units.

#include "platform/base/Math.h"

struct Bounds2D {
  Vector2 min;
  Vector2 max;

  Vector2 center() const { return (min + max) * 0.5f; }
  Vector2 size() const { return max - min; }
  Vector2 extents() const { return size() * 0.5f; }
  bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};
