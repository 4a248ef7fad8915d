#pragma once
// A collider of any simple outline (concave allowed), split into convex pieces when it is built.

#include "platform/physics/Collider2D.h"

class PolygonCollider2D : public Collider2D {
  COMPONENT(PolygonCollider2D)

 public:
  // The outline in the object's local space, either winding; a unit square by default.
  std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

 protected:
  void WriteShapeKey(std::vector<float>& key) const override;
  bool BuildPieces(Vector2 scale, std::vector<ShapePiece>& pieces, std::string& error) const override;
};
