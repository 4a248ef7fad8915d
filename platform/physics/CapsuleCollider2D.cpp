/*
 * Assembles a capsule from a middle box and two end circles, or a single circle when hardly any
 * straight part remains.
 */
#include "platform/physics/CapsuleCollider2D.h"

#include <cmath>

#include "platform/physics/ShapeErrors.h"

bool CapsuleCollider2D::BuildPieces(Vector2 scale, std::vector<ShapePiece>& pieces, std::string& error) const {
  if (!ShapeErrors::PositiveSize(size_, Describe(), "size", error)) return false;
  Vector2 s{size_.x * std::fabs(scale.x), size_.y * std::fabs(scale.y)};
  Vector2 c{offset().x * scale.x, offset().y * scale.y};
  bool vertical = direction_ == CapsuleDirection2D::Vertical;
  float across = vertical ? s.x : s.y;
  float along = vertical ? s.y : s.x;
  float r = across * 0.5f;
  float straight = along - across;  // length of the middle part between the two round ends
  // Also catches a negative length, and keeps a sliver of a box from being built.
  if (straight <= across * 1e-4f) {
    pieces.push_back(ShapePiece::Circle(c, std::max(along, across) * 0.5f));
    return true;
  }
  Vector2 axis = vertical ? Vector2{0, 1} : Vector2{1, 0};
  Vector2 half = axis * (straight * 0.5f);
  // An upright 0.5 by 1 capsule becomes a 0.5 by 0.5 box with circles of radius 0.25 centred 0.25
  // above and below.
  pieces.push_back(ShapePiece::Box(c, vertical ? Vector2{across, straight} : Vector2{straight, across}));
  pieces.push_back(ShapePiece::Circle(c + half, r));
  pieces.push_back(ShapePiece::Circle(c - half, r));
  return true;
}
