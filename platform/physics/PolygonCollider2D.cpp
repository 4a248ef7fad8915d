/*
 * Stores an outline and counts a change when it differs; BuildPieces later checks it, cuts it into
 * convex pieces and appends them with offset and scale applied.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <cmath>
#include <cstring>

#include "platform/physics/ConvexDecomposition.h"

namespace {
// The physics engine's limit of corners per convex shape.
constexpr int kMaxCorners = 8;
}  // namespace

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  // Counts are compared first, so memcmp stays within both lists; being bitwise, it takes 0 and -0
  // as different.
  if (points.size() == points_.size() &&
      (points.empty() || std::memcmp(points.data(), points_.data(), points.size() * sizeof(Vector2)) == 0))
    return;
  points_ = std::move(points);
  CountChange();
}

bool PolygonCollider2D::BuildPieces(Vector2 scale, std::vector<ShapePiece>& pieces, std::string& error) const {
  for (Vector2 p : points_)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      error = Describe() + ": the outline has a point that is not a finite number; the collider has no shape";
      return false;
    }
  ConvexDecomposition::Polygon outline = ConvexDecomposition::Clean(points_, 1e-5f);
  if (outline.size() < 3 || std::fabs(ConvexDecomposition::SignedArea(outline)) <= 1e-9f) {
    error = Describe() + ": the outline needs at least 3 points around a non-zero area (it has " +
            std::to_string(points_.size()) + " points); the collider has no shape";
    return false;
  }
  std::vector<ConvexDecomposition::Polygon> convex;
  bool whole = ConvexDecomposition::Decompose(outline, kMaxCorners, convex);
  for (auto& piece : convex) {
    // The offset is added before scaling, so it scales too: x 0.5 with offset 1 and scale 2 gives
    // 3.
    for (Vector2& p : piece) p = {(p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y};
    pieces.push_back(ShapePiece::Polygon(std::move(piece)));
  }
  // The pieces found are already in the list, so false here still leaves a partial shape.
  if (!whole) {
    error = Describe() + ": the outline crosses itself; only part of it collides";
    return false;
  }
  return true;
}
