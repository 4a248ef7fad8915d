#pragma once
// A collider of any simple outline (concave allowed), split into convex pieces when it is built.

#include "platform/physics/Collider2D.h"

class PolygonCollider2D : public Collider2D {
  COMPONENT(PolygonCollider2D)

 public:
  // The outline in the object's local space, either winding; a unit square by default.
  const std::vector<Vector2>& points() const { return points_; }
  // A change when any point differs bit for bit, or the count.
  void SetPoints(std::vector<Vector2> points);

 protected:
  bool BuildPieces(Vector2 scale, std::vector<ShapePiece>& pieces, std::string& error) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};
