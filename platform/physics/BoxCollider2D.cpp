/*
 * Turns size and offset into one box piece, or fails without adding any.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/physics/ShapeErrors.h"

bool BoxCollider2D::BuildPieces(Vector2 scale, std::vector<ShapePiece>& pieces, std::string& error) const {
  if (!ShapeErrors::PositiveSize(size_, Describe(), "size", error)) return false;
  // A negative scale mirrors the offset but not the size: 2 scaled by -3 is 6 wide.
  Vector2 scaled{size_.x * std::fabs(scale.x), size_.y * std::fabs(scale.y)};
  pieces.push_back(ShapePiece::Box({offset().x * scale.x, offset().y * scale.y}, scaled));
  return true;
}
