#pragma once
// One convex piece of a collider's shape: a circle or a convex polygon. Colliders describe their
// shape as pieces; the physics world turns each piece into one physics shape.

#include <vector>

#include "platform/base/Math.h"

struct ShapePiece {
  enum class Kind { Circle, Polygon };
  Kind kind = Kind::Polygon;
  Vector2 center;               // circle
  float radius = 0;             // circle
  std::vector<Vector2> points;  // polygon corners, either winding

  static ShapePiece Circle(Vector2 center, float radius) {
    ShapePiece p;
    p.kind = Kind::Circle;
    p.center = center;
    p.radius = radius;
    return p;
  }
  static ShapePiece Polygon(std::vector<Vector2> points) {
    ShapePiece p;
    p.kind = Kind::Polygon;
    p.points = std::move(points);
    return p;
  }
  // The four corners of a box of that size around center.
  static ShapePiece Box(Vector2 center, Vector2 size) {
    Vector2 h = size * 0.5f;
    return Polygon({{center.x - h.x, center.y - h.y},
                    {center.x + h.x, center.y - h.y},
                    {center.x + h.x, center.y + h.y},
                    {center.x - h.x, center.y + h.y}});
  }
};
