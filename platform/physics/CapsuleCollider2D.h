#pragma once
// A capsule collider: a rectangle with round ends along its direction, the ends as wide as the size
// across it. When the size along the direction is not longer than across, it is a circle that wide.

#include "platform/physics/Collider2D.h"

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

class CapsuleCollider2D : public Collider2D {
  COMPONENT(CapsuleCollider2D)

 public:
  CapsuleCollider2D() {
    SetShapeFields(&size, reinterpret_cast<const char*>(&direction + 1) - reinterpret_cast<const char*>(&size));
  }

  Vector2 size{0.5f, 1};
  CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

 protected:
  bool BuildPieces(Vector2 scale, std::vector<ShapePiece>& pieces, std::string& error) const override;
};
