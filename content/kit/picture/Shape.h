#pragma once
// A shape as a signed distance function: Distance(p) is negative inside, positive outside and 0 on the
// edge, in the shape's own units. Distances make anti-aliased edges, outlines, rounding and soft shadows
// of any shape cheap. Shapes are values; combining them makes new shapes.
//
// Every distance is a safe bound: it never changes faster than the point moves, so it is never more
// than the true distance to the edge (the canvas relies on this to skip across the wholly inside and
// wholly outside). The built-in shapes are exact, or exact near their edge and smaller away from it.
//
// Coordinates are canvas units with y pointing down; angles are degrees, 0 pointing right and 90 down.

#include <functional>
#include <memory>
#include <vector>

#include "content/kit/picture/PictureTransform.h"
#include "platform/base/Math.h"

// How overlapping parts of a polygon's outline count as inside.
enum class FillRule { NonZero, EvenOdd };

class Shape {
 public:
  using DistanceFunction = std::function<float(Vector2)>;
  // A box that holds every point with a negative distance.
  struct Bounds {
    Vector2 min, max;
    bool empty() const { return !(min.x < max.x && min.y < max.y); }
    Bounds Grown(float by) const { return {{min.x - by, min.y - by}, {max.x + by, max.y + by}}; }
  };

  // The empty shape: nothing is inside.
  Shape();
  // A shape from any distance function that keeps the rule above; `bounds` must hold its inside.
  Shape(DistanceFunction distance, Bounds bounds);

  float Distance(Vector2 p) const { return (*distance_)(p); }
  const Bounds& bounds() const { return bounds_; }
  bool empty() const { return bounds_.empty(); }

  static Shape Circle(Vector2 center, float radius);
  static Shape Ellipse(Vector2 center, Vector2 radii);
  // An axis-aligned rectangle by centre and full size; the corner radius is clamped to half the shorter side.
  static Shape RoundedRect(Vector2 center, Vector2 size, float cornerRadius = 0);
  // Any simple or self-crossing polygon (convex or concave); fewer than three points make an empty shape.
  static Shape Polygon(std::vector<Vector2> points, FillRule rule = FillRule::NonZero);
  // A star with `points` tips (at least 2); the first tip points at `rotationDegrees` (-90 is straight up).
  static Shape Star(Vector2 center, int points, float outerRadius, float innerRadius, float rotationDegrees = -90);
  // A heart `width` wide (and about as tall), centred on its bounds, point down.
  static Shape Heart(Vector2 center, float width);
  // A stroke of the given width between two points, with round ends.
  static Shape Line(Vector2 from, Vector2 to, float width);
  // A stroke through the points with round joins and ends; `closed` joins the last point to the first.
  static Shape Polyline(std::vector<Vector2> points, float width, bool closed = false);
  // A quadratic curve from `from` to `to` bent towards `control`, stroked (smiles, whiskers, eyebrows).
  static Shape Curve(Vector2 from, Vector2 control, Vector2 to, float width);
  // A stroked circular arc from startDegrees turning by sweepDegrees (positive is clockwise), round ends.
  static Shape Arc(Vector2 center, float radius, float startDegrees, float sweepDegrees, float width);
  // A filled pie slice of a circle.
  static Shape Pie(Vector2 center, float radius, float startDegrees, float sweepDegrees);

  // The band `width` wide centred on this shape's edge: a stroke around any shape.
  Shape Outline(float width) const;
  // Grows the shape by `amount` (negative shrinks); grown corners become round.
  Shape Grown(float amount) const;
  // The shape moved, turned and scaled by a transform (exact for even scales, a safe bound for uneven ones).
  Shape Transformed(const PictureTransform& transform) const;
  Shape Moved(Vector2 offset) const { return Transformed(PictureTransform::Translation(offset)); }

  Shape Union(const Shape& other) const;
  Shape Subtract(const Shape& other) const;
  Shape Intersect(const Shape& other) const;
  // A union that melts the two shapes together over `radius` (blobs, foam, clouds).
  Shape SmoothUnion(const Shape& other, float radius) const;
  // The union of many shapes at once (faster than chained unions for large groups).
  static Shape UnionOf(std::vector<Shape> shapes);

 private:
  std::shared_ptr<const DistanceFunction> distance_;
  Bounds bounds_;
};
