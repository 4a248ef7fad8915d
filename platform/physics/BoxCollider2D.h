/*
 * Adds a size to the collider base and names it as a shape field, so changing it rebuilds the
 * shape.
 */
#pragma once
// A rectangle collider.

#include "platform/physics/Collider2D.h"

class BoxCollider2D : public Collider2D {
  COMPONENT(BoxCollider2D)

 public:
  BoxCollider2D() { SetShapeFields(&size, sizeof size); }

  Vector2 size{1, 1};

 protected:
  bool BuildPieces(Vector2 scale, std::vector<ShapePiece>& pieces, std::string& error) const override;
};
