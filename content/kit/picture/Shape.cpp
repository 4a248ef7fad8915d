/*
 * Describes shapes by signed distance: a function returns how far a point is from the edge,
 * negative inside, and a box says where the shape can be. The factories capture their geometry in
 * such a function, and the combining methods wrap the functions of their operands in a new one. A
 * finished function is never changed, so copies and combinations share it through pointers.
 * Painting looks only within the box, so each shape must return one that holds all of its inside.
 */
#include "content/kit/picture/Shape.h"

#include <algorithm>


namespace {
// Stands for "no edge anywhere near". It is also the start value of searches for a minimum and the
// mark for an edge that Polygon has ruled out.
constexpr float kFar = 1e9f;

Shape::Bounds BoundsOf(const std::vector<Vector2>& points, float pad) {
  // Starts inside out, so the first point sets both corners.
  Shape::Bounds b{{kFar, kFar}, {-kFar, -kFar}};
  for (Vector2 p : points) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b.Grown(pad);
}

Shape::Bounds UnionBounds(const Shape::Bounds& a, const Shape::Bounds& b) {
  // An empty box must not take part, or its corners would stretch the result towards them.
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

Vector2 ClosestOnSegment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float len2 = ab.sqrMagnitude();
  // Clamping keeps the answer on the segment, and a segment of no length gives `a` instead of
  // dividing by zero. For a = (0, 0), b = (10, 0) and p = (14, 3), t is cut from 1.4 to 1, the
  // closest point is (10, 0) and the distance 5.
  float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0.0f;
  return a + ab * t;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) { return Vector2::Distance(p, ClosestOnSegment(p, a, b)); }

// How many times the closed outline winds around p (signed), counted along a ray going right.
int WindingNumber(const std::vector<Vector2>& v, Vector2 p) {
  int winding = 0;
  for (size_t i = 0, n = v.size(); i < n; ++i) {
    Vector2 a = v[i], b = v[(i + 1) % n];
    float cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    // An edge counts its end with the smaller y but not the other one, so a ray through a corner
    // where the outline passes on is counted once. Level edges match neither test.
    if (a.y <= p.y && b.y > p.y && cross > 0) ++winding;
    if (b.y <= p.y && a.y > p.y && cross < 0) --winding;
  }
  return winding;
}

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  auto side = [](Vector2 o, Vector2 e, Vector2 q) { return (e.x - o.x) * (q.y - o.y) - (e.y - o.y) * (q.x - o.x); };
  float d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
  // The comparisons are strict, so segments that only touch, or lie along one line, do not count
  // as crossing.
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// True when two edges of the closed outline that do not share a corner cross each other.
bool CrossesItself(const std::vector<Vector2>& v) {
  size_t n = v.size();
  for (size_t i = 0; i < n; ++i) {
    // Starting two ahead skips the neighbour that shares a corner, and the check below skips the
    // first and last edges, which meet at v[0]. The cost grows with the square of the corner
    // count, so this runs once when a polygon is made, not per point.
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      if (SegmentsCross(v[i], v[(i + 1) % n], v[j], v[(j + 1) % n])) return true;
    }
  }
  return false;
}

// Unsigned distance to a chain of segments.
float ChainDistance(Vector2 p, const std::vector<Vector2>& pts, bool closed) {
  float best = kFar;
  size_t n = pts.size();
  // A single point has no segment, so it is measured directly. The list must not be empty, or n -
  // 1 would wrap around; the callers see to that.
  if (n == 1) return Vector2::Distance(p, pts[0]);
  size_t segments = closed ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) best = std::min(best, SegmentDistance(p, pts[i], pts[(i + 1) % n]));
  return best;
}

// Normalises an angle in degrees into [0, 360).
float Wrap360(float deg) {
  // fmod keeps the sign of its input, so -90 stays -90 and needs the extra turn to become 270.
  float r = std::fmod(deg, 360.0f);
  return r < 0 ? r + 360.0f : r;
}

// Start angle and positive sweep of an arc, whatever the sign of the given sweep.
void NormaliseArc(float& start, float& sweep) {
  // A backward sweep is turned into a forward one from its other end: start 30 with sweep -90
  // becomes start 300 with sweep 90.
  if (sweep < 0) {
    start += sweep;
    sweep = -sweep;
  }
  start = Wrap360(start);
  sweep = std::min(sweep, 360.0f);
}

bool AngleWithin(Vector2 v, float start, float sweep) {
  float angle = Wrap360(std::atan2(v.y, v.x) * kRad2Deg);
  // Measuring from the start makes arcs across 0 degrees work. With start 300 and sweep 90, an
  // angle of 10 is 70 past the start and so within.
  return Wrap360(angle - start) <= sweep;
}

// The exact distance from p to an ellipse centred at the origin, by solving for the nearest point in
// closed form (the quartic reduced to a cubic, as in Inigo Quilez's well-known derivation). Done in
// double precision: long, thin ellipses lose too much in float.
float EllipseDistance(Vector2 point, float radiusX, float radiusY) {
  // An ellipse is symmetric about both axes, so one quadrant is enough. Swapping the axes together
  // with the radii keeps px the smaller coordinate.
  double px = std::fabs(point.x), py = std::fabs(point.y), a = radiusX, b = radiusY;
  if (px > py) std::swap(px, py), std::swap(a, b);
  // Equal radii would make this zero and the divisions below fail, which is why Ellipse hands
  // nearly equal radii to Circle.
  double l = b * b - a * a;
  double m = a * px / l, m2 = m * m;
  double n = b * py / l, n2 = n * n;
  double c = (m2 + n2 - 1.0) / 3.0, c3 = c * c * c;
  double q = c3 + m2 * n2 * 2.0;
  double d = c3 + m2 * n2;
  double g = m + m * n2;
  double co;
  if (d < 0.0) {
    // The cubic has three real roots here and is solved with angles. c3 is negative in this
    // branch, so the division is defined, and the clamp catches rounding that would push acos out
    // of its range.
    double h = std::acos(std::clamp(q / c3, -1.0, 1.0)) / 3.0;
    double s = std::cos(h), t = std::sin(h) * std::sqrt(3.0);
    double rx = std::sqrt(std::max(-c * (s + t + 2.0) + m2, 0.0));
    double ry = std::sqrt(std::max(-c * (s - t + 2.0) + m2, 0.0));
    co = (ry + (l > 0 ? rx : -rx) + std::fabs(g) / std::max(rx * ry, 1e-300) - m) / 2.0;
  } else {
    // Only one real root here, found with cube roots. The tiny lower limits below keep the
    // denominators from being zero.
    double h = 2.0 * m * n * std::sqrt(d);
    double s = std::cbrt(q + h), u = std::cbrt(q - h);
    double rx = -s - u - c * 4.0 + 2.0 * m2;
    double ry = (s - u) * std::sqrt(3.0);
    double rm = std::sqrt(rx * rx + ry * ry);
    co = (ry / std::sqrt(std::max(rm - rx, 1e-300)) + 2.0 * g / std::max(rm, 1e-300) - m) / 2.0;
  }
  // co is the cosine of the nearest point's parameter; rounding a little past 1 would make the
  // square root below not a number.
  co = std::clamp(co, 0.0, 1.0);
  double nearestX = a * co, nearestY = b * std::sqrt(1.0 - co * co);
  double distance = std::hypot(nearestX - px, nearestY - py);
  // Within the quadrant, a point with a smaller y than its nearest edge point lies inside, hence
  // the minus sign.
  return static_cast<float>(py < nearestY ? -distance : distance);
}

// The smallest singular value of the transform's linear part: no length shrinks more than this.
float SmallestStretch(const PictureTransform& t) {
  // p and q are the squared lengths of the two columns and r is their dot product. For a scale of
  // {3, 2}, p = 9, q = 4 and r = 0, so mean is 6.5, spread 2.5 and the result 2.
  float p = t.a * t.a + t.b * t.b, q = t.c * t.c + t.d * t.d, r = t.a * t.c + t.b * t.d;
  float mean = (p + q) * 0.5f, spread = std::sqrt((p - q) * (p - q) * 0.25f + r * r);
  return std::sqrt(std::max(mean - spread, 0.0f));
}

Vector2 OnCircle(Vector2 center, float radius, float degrees) {
  return center + Vector2{std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)} * radius;
}
}  // namespace

// The empty shape: far away from everything, so a union with it changes nothing.
Shape::Shape() : Shape([](Vector2) { return kFar; }, Bounds{}) {}

Shape::Shape(DistanceFunction distance, Bounds bounds)
    : distance_(std::make_shared<const DistanceFunction>(std::move(distance))), bounds_(bounds) {}

Shape Shape::Circle(Vector2 center, float radius) {
  radius = std::max(radius, 0.0f);
  return Shape([=](Vector2 p) { return Vector2::Distance(p, center) - radius; },
               Bounds{center - Vector2{radius, radius}, center + Vector2{radius, radius}});
}

Shape Shape::Ellipse(Vector2 center, Vector2 radii) {
  // A floor on both radii keeps a flat ellipse from collapsing to zero width.
  float rx = std::max(radii.x, 1e-4f), ry = std::max(radii.y, 1e-4f);
  if (std::fabs(rx - ry) <= 1e-4f * std::max(rx, ry)) return Circle(center, rx);
  return Shape([=](Vector2 p) { return EllipseDistance(p - center, rx, ry); },
               Bounds{center - Vector2{rx, ry}, center + Vector2{rx, ry}});
}

Shape Shape::RoundedRect(Vector2 center, Vector2 size, float cornerRadius) {
  Vector2 half{std::max(size.x, 0.0f) * 0.5f, std::max(size.y, 0.0f) * 0.5f};
  // A corner cannot be rounder than half the shorter side: a 100 x 40 rectangle with a radius of
  // 50 gets 20 and becomes a pill.
  float r = Mathf::Clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
  return Shape(
      [=](Vector2 p) {
        // Measures to a box smaller by r on every side and then takes r off, which rounds the
        // corners. With half sizes 50 and 20 and r = 10, the sharp corner has qx = qy = 10 and a
        // distance of 14.14 - 10 = 4.14, so it lies outside.
        float qx = std::fabs(p.x - center.x) - half.x + r, qy = std::fabs(p.y - center.y) - half.y + r;
        float outside = Vector2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.magnitude();
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
      },
      Bounds{center - half, center + half});
}

Shape Shape::Polygon(std::vector<Vector2> points, FillRule rule) {
  if (points.size() < 3) return Shape();
  Bounds bounds = BoundsOf(points, 0);
  // Where a non-zero outline crosses itself, some edges run through the inside; they are not edges of the
  // shape and must not leave seams. Only such polygons pay for finding the true boundary.
  bool everyEdgeBounds = rule == FillRule::EvenOdd || !CrossesItself(points);
  // A step just long enough to look past an edge, in proportion to the polygon: 0.02 for one 200
  // across.
  float nudge = 1e-4f * std::max(bounds.max.x - bounds.min.x, bounds.max.y - bounds.min.y);
  auto pts = std::make_shared<const std::vector<Vector2>>(std::move(points));
  return Shape(
      [pts, rule, everyEdgeBounds, nudge](Vector2 p) {
        const auto& v = *pts;
        // The middle of a five-pointed star drawn in one line has winding 2: filled under
        // non-zero, a hole under even-odd.
        auto isInside = [rule](int w) { return rule == FillRule::EvenOdd ? (w % 2) != 0 : w != 0; };
        bool inside = isInside(WindingNumber(v, p));
        if (everyEdgeBounds) return inside ? -ChainDistance(p, v, true) : ChainDistance(p, v, true);
        // Visit edges nearest first until one has the other state just beyond it.
        std::vector<float> distances(v.size());
        for (size_t i = 0; i < v.size(); ++i) distances[i] = SegmentDistance(p, v[i], v[(i + 1) % v.size()]);
        // Steps over the closest point of the nearest remaining edge and asks for the winding
        // there. If inside or outside stays the same, the edge is not a border at that spot and is
        // struck out, and the next nearest is tried.
        for (size_t tries = 0; tries < v.size(); ++tries) {
          size_t nearest = std::min_element(distances.begin(), distances.end()) - distances.begin();
          float d = distances[nearest];
          if (d >= kFar) break;
          Vector2 a = v[nearest], b = v[(nearest + 1) % v.size()];
          Vector2 closest = ClosestOnSegment(p, a, b);
          Vector2 away = d > 0 ? (closest - p) / d : Vector2{};
          // A point exactly on an edge has no direction to step in, so its zero distance is
          // returned at once.
          if (d <= 0 || isInside(WindingNumber(v, closest + away * nudge)) != inside) return inside ? -d : d;
          distances[nearest] = kFar;
        }
        return inside ? -kFar : kFar;
      },
      bounds);
}

Shape Shape::Star(Vector2 center, int points, float outerRadius, float innerRadius, float rotationDegrees) {
  points = std::max(points, 2);
  std::vector<Vector2> corners;
  for (int i = 0; i < points * 2; ++i) {
    float radius = i % 2 == 0 ? outerRadius : innerRadius;
    // Outer and inner corners take turns, half a point apart: 36 degrees for five points. At
    // rotation 0 the first tip points right.
    corners.push_back(OnCircle(center, radius, rotationDegrees + 180.0f * i / points));
  }
  return Polygon(std::move(corners));
}

Shape Shape::Heart(Vector2 center, float width) {
  // The classic heart curve spans x in [-16, 16] and y in [-17, 12] (y up); it is flipped for y down.
  constexpr int kSteps = 120;
  float scale = width / 32.0f;
  std::vector<Vector2> corners;
  for (int i = 0; i < kSteps; ++i) {
    float t = 2.0f * kPi * i / kSteps;
    float s = std::sin(t);
    float x = 16.0f * s * s * s;
    float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
    // The curve's height runs from -17 to 12, whose middle is -2.5; adding 2.5 puts the middle of
    // the heart on `center`.
    corners.push_back(center + Vector2{x, -(y + 2.5f)} * scale);
  }
  return Polygon(std::move(corners));
}

Shape Shape::Line(Vector2 from, Vector2 to, float width) { return Polyline({from, to}, width); }

Shape Shape::Polyline(std::vector<Vector2> points, float width, bool closed) {
  if (points.empty()) return Shape();
  float half = std::max(width, 0.0f) * 0.5f;
  Bounds bounds = BoundsOf(points, half);
  auto pts = std::make_shared<const std::vector<Vector2>>(std::move(points));
  // Taking half the width off the distance to the bare line gives round ends and joints, and turns
  // a single point into a dot.
  return Shape([pts, half, closed](Vector2 p) { return ChainDistance(p, *pts, closed) - half; }, bounds);
}

Shape Shape::Curve(Vector2 from, Vector2 control, Vector2 to, float width) {
  // Enough segments that the chord error stays well under a pixel for curves a few hundred pixels long.
  float length = Vector2::Distance(from, control) + Vector2::Distance(control, to);
  // The way through the control point is never shorter than the curve, so the count errs on the
  // high side. A way of 100 gives 25 steps, one of 20 gets the minimum of 8.
  int steps = std::clamp(static_cast<int>(length / 4.0f), 8, 96);
  std::vector<Vector2> pts;
  // Runs up to and including `steps`, so the last point is exactly `to`.
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps, u = 1 - t;
    pts.push_back(from * (u * u) + control * (2 * u * t) + to * (t * t));
  }
  return Polyline(std::move(pts), width);
}

Shape Shape::Arc(Vector2 center, float radius, float startDegrees, float sweepDegrees, float width) {
  float start = startDegrees, sweep = sweepDegrees;
  NormaliseArc(start, sweep);
  float half = std::max(width, 0.0f) * 0.5f;
  Vector2 endA = OnCircle(center, radius, start), endB = OnCircle(center, radius, start + sweep);
  float reach = radius + half;
  return Shape(
      [=](Vector2 p) {
        Vector2 q = p - center;
        // Within the sweep the nearest part is the ring itself; elsewhere it is one of the two
        // ends, which come out round. The box below covers the whole circle, however short the
        // arc.
        if (sweep >= 360.0f || AngleWithin(q, start, sweep)) return std::fabs(q.magnitude() - radius) - half;
        return std::min(Vector2::Distance(p, endA), Vector2::Distance(p, endB)) - half;
      },
      Bounds{center - Vector2{reach, reach}, center + Vector2{reach, reach}});
}

Shape Shape::Pie(Vector2 center, float radius, float startDegrees, float sweepDegrees) {
  float start = startDegrees, sweep = sweepDegrees;
  NormaliseArc(start, sweep);
  // A full turn must not go on, since its two straight edges would coincide and leave a seam along
  // one radius.
  if (sweep >= 360.0f) return Circle(center, radius);
  Vector2 endA = OnCircle(center, radius, start), endB = OnCircle(center, radius, start + sweep);
  return Shape(
      [=](Vector2 p) {
        Vector2 q = p - center;
        float edge = std::min(SegmentDistance(p, center, endA), SegmentDistance(p, center, endB));
        bool within = AngleWithin(q, start, sweep);
        float rim = q.magnitude() - radius;
        // Inside, the nearer of rim and straight edges counts. For radius 50, start 0 and sweep
        // 90, the point (30, 5) is 19.6 from the rim but 5 from an edge, so the result is -5.
        if (within) return rim > 0 ? rim : -std::min(-rim, edge);
        return edge;
      },
      Bounds{center - Vector2{radius, radius}, center + Vector2{radius, radius}});
}

Shape Shape::Outline(float width) const {
  float half = std::max(width, 0.0f) * 0.5f;
  auto d = distance_;
  // The absolute value makes both sides of the edge alike, leaving a band of `half` to each side.
  return Shape([d, half](Vector2 p) { return std::fabs((*d)(p)) - half; }, bounds_.Grown(half));
}

Shape Shape::Grown(float amount) const {
  auto d = distance_;
  // A negative amount shrinks the shape but keeps the old box, which is then larger than needed
  // and still covers it.
  Bounds b = amount >= 0 ? bounds_.Grown(amount) : bounds_;
  return Shape([d, amount](Vector2 p) { return (*d)(p) - amount; }, b);
}

Shape Shape::Transformed(const PictureTransform& transform) const {
  if (empty()) return *this;
  PictureTransform inverse = transform.Inverse();
  // The shortest stretch keeps the distance a safe bound when the scale is uneven (exact when it is even).
  float scale = SmallestStretch(transform);
  auto d = distance_;
  std::vector<Vector2> corners = {transform.Apply(bounds_.min), transform.Apply({bounds_.max.x, bounds_.min.y}),
                                  transform.Apply(bounds_.max), transform.Apply({bounds_.min.x, bounds_.max.y})};
  // Asks the old function at the point mapped back, then brings the answer to the new scale. Under
  // a scale of {3, 2}, a distance of 10 is reported as 20, although along x it is really 30.
  return Shape([d, inverse, scale](Vector2 p) { return (*d)(inverse.Apply(p)) * scale; }, BoundsOf(corners, 0));
}

Shape Shape::Union(const Shape& other) const {
  auto a = distance_, b = other.distance_;
  return Shape([a, b](Vector2 p) { return std::min((*a)(p), (*b)(p)); }, UnionBounds(bounds_, other.bounds_));
}

Shape Shape::Subtract(const Shape& other) const {
  auto a = distance_, b = other.distance_;
  // Negating the other distance swaps its inside and outside, so this is the overlap with
  // everything but `other`. Cutting never enlarges a shape, so the box stays.
  return Shape([a, b](Vector2 p) { return std::max((*a)(p), -(*b)(p)); }, bounds_);
}

Shape Shape::Intersect(const Shape& other) const {
  auto a = distance_, b = other.distance_;
  // Boxes that do not meet leave min beyond max on some axis.
  Bounds box{{std::max(bounds_.min.x, other.bounds_.min.x), std::max(bounds_.min.y, other.bounds_.min.y)},
             {std::min(bounds_.max.x, other.bounds_.max.x), std::min(bounds_.max.y, other.bounds_.max.y)}};
  return Shape([a, b](Vector2 p) { return std::max((*a)(p), (*b)(p)); }, box);
}

Shape Shape::SmoothUnion(const Shape& other, float radius) const {
  auto a = distance_, b = other.distance_;
  float k = std::max(radius, 1e-4f);
  // The polynomial smooth minimum: equal to min() away from the seam, filling the seam by up to k / 4.
  return Shape(
      [a, b, k](Vector2 p) {
        float da = (*a)(p), db = (*b)(p);
        // h falls from 1 where both distances are equal to 0 where they differ by k or more. With
        // k = 8 and both distances 1, the result is 1 - 2 = -1, so a point outside both shapes now
        // lies inside the joint.
        float h = std::max(k - std::fabs(da - db), 0.0f) / k;
        return std::min(da, db) - h * h * k * 0.25f;
      },
      UnionBounds(bounds_, other.bounds_).Grown(k * 0.25f));
}

Shape Shape::UnionOf(std::vector<Shape> shapes) {
  Bounds box{};
  // Starts from an empty box, which UnionBounds passes over.
  for (const Shape& s : shapes) box = UnionBounds(box, s.bounds_);
  auto parts = std::make_shared<const std::vector<Shape>>(std::move(shapes));
  return Shape(
      [parts](Vector2 p) {
        float best = kFar;
        for (const Shape& s : *parts) {
          // Skip parts whose box is farther than the best distance found so far.
          const Bounds& b = s.bounds_;
          // Zero while p lies within the box's span on this axis, otherwise the gap to its nearer
          // side.
          float dx = std::max({b.min.x - p.x, 0.0f, p.x - b.max.x});
          float dy = std::max({b.min.y - p.y, 0.0f, p.y - b.max.y});
          float boxDistance = std::sqrt(dx * dx + dy * dy);
          // A part cannot be nearer than its box, so a box at least as far as `best` is skipped.
          // Inside a box the part is always asked, because its distance may be negative there.
          if (boxDistance > 0 && boxDistance >= best) continue;
          best = std::min(best, s.Distance(p));
        }
        return best;
      },
      box);
}
