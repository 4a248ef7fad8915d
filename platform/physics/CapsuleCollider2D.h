#pragma once
// A capsule collider: a rectangle with round ends along its direction, the ends as wide as the size
// across it. When the size along the direction is not longer than across, it is a circle that wide.

#include "platform/physics/Collider2D.h"

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

class CapsuleCollider2D : public Collider2D {
  COMPONENT(CapsuleCollider2D)

 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size) { Change(size_, size); }
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D direction) { Change(direction_, direction); }

 protected:
  bool BuildPieces(Vector2 scale, std::vector<ShapePiece>& pieces, std::string& error) const override;

 private:
  Vector2 size_{0.5f, 1};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};
