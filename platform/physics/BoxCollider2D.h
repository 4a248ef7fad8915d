/*
 * Keeps a rectangle's size, 1 by 1 until set, and supplies it to the base class as shape pieces.
 */
#pragma once
// A rectangle collider.

#include "platform/physics/Collider2D.h"

class BoxCollider2D : public Collider2D {
  COMPONENT(BoxCollider2D)

 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size) { Change(size_, size); }

 protected:
  bool BuildPieces(Vector2 scale, std::vector<ShapePiece>& pieces, std::string& error) const override;

 private:
  Vector2 size_{1, 1};
};
