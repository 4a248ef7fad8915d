/*
 * Produces one circle piece from radius and offset, or fails before adding any.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ShapeErrors.h"

bool CircleCollider2D::BuildPieces(Vector2 scale, std::vector<ShapePiece>& pieces, std::string& error) const {
  if (!ShapeErrors::PositiveValue(radius_, Describe(), "radius", error)) return false;
  // Scale (2, -3) turns radius 0.5 into 1.5; the offset keeps the sign.
  float r = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
  pieces.push_back(ShapePiece::Circle({offset().x * scale.x, offset().y * scale.y}, r));
  return true;
}
