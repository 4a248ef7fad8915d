#pragma once
// A circle collider. Under a non-uniform scale the circle takes the larger of the two scales.

#include "platform/physics/Collider2D.h"

class CircleCollider2D : public Collider2D {
  COMPONENT(CircleCollider2D)

 public:
  float radius() const { return radius_; }
  void SetRadius(float radius) { Change(radius_, radius); }

 protected:
  bool BuildPieces(Vector2 scale, std::vector<ShapePiece>& pieces, std::string& error) const override;

 private:
  float radius_ = 0.5f;
};
