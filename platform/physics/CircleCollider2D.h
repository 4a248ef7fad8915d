#pragma once
// A circle collider. Under a non-uniform scale the circle takes the larger of the two scales.

#include "platform/physics/Collider2D.h"

class CircleCollider2D : public Collider2D {
  COMPONENT(CircleCollider2D)

 public:
  CircleCollider2D() { SetShapeFields(&radius, sizeof radius); }

  float radius = 0.5f;

 protected:
  bool BuildPieces(Vector2 scale, std::vector<ShapePiece>& pieces, std::string& error) const override;
};
