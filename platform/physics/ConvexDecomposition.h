#pragma once
// Polygon helpers for building physics shapes. The physics engine takes convex polygons of a few
// corners only, so an outline of any shape is split into convex pieces: ear clipping into
// triangles, then neighbouring pieces are merged while the union stays convex (Hertel–Mehlhorn).

#include <vector>

#include "platform/base/Math.h"

namespace ConvexDecomposition {

using Polygon = std::vector<Vector2>;

// The area, positive for counter-clockwise corners.
float SignedArea(const Polygon& polygon);
// True when no corner turns the other way (collinear corners allowed).
bool IsConvex(const Polygon& polygon);
// The convex hull, counter-clockwise, without collinear corners; points closer than weldDistance
// count as one.
Polygon ConvexHull(const Polygon& points, float weldDistance);
// Drops repeated corners (also a last one equal to the first) and corners on a straight line.
Polygon Clean(const Polygon& outline, float weldDistance);

// Splits a simple outline (either winding, concave allowed) into convex counter-clockwise pieces of
// at most maxCorners corners. Returns false when the outline is degenerate or crosses itself;
// `pieces` then holds whatever part could be split.
bool Decompose(const Polygon& outline, int maxCorners, std::vector<Polygon>& pieces);

}  // namespace ConvexDecomposition
