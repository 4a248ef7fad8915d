/*
 * Probes shapes through their signed distance, which is negative inside, positive outside and zero
 * on the edge. A table of shapes with hand-placed points feeds the sign, bounds and rate-of-change
 * tests; the others check exact distances, fill rules, and shapes made by joining, cutting,
 * growing, outlining or transforming. y grows downwards and angles turn clockwise from the right,
 * so -90 degrees points up. Rectangles and lines take full widths, circles and ellipses take
 * radii.
 */
#include "content/kit/picture/Shape.h"

#include <gtest/gtest.h>

#include <string>

#include "content/kit/KitRandom.h"

namespace {
// A shape with one point for each sign of its distance. A test that reads only the name and shape
// may leave the points at their defaults.
struct ShapeCase {
  std::string name;
  Shape shape;
  Vector2 inside, outside, onEdge;
};

// Many points sit where a rough answer would go wrong. (79, 69) is within the rectangle's box but
// cut off by its round corner: 12.7 from the corner's centre (70, 60), with a radius of 10. (30,
// 40) lies in the notch of the concave outline. The curve only bends towards its middle point (50,
// 90): halfway along it is at y = 70, so with width 4 its edge is at 72.
std::vector<ShapeCase> Cases() {
  return {
      {"circle", Shape::Circle({50, 50}, 20), {50, 50}, {50, 75}, {70, 50}},
      {"ellipse", Shape::Ellipse({50, 50}, {30, 10}), {70, 50}, {50, 62}, {50, 40}},
      {"rounded rect", Shape::RoundedRect({50, 50}, {60, 40}, 10), {78, 50}, {79, 69}, {50, 30}},
      {"triangle", Shape::Polygon({{10, 10}, {90, 10}, {50, 80}}), {50, 30}, {20, 60}, {50, 10}},
      {"concave", Shape::Polygon({{0, 0}, {60, 0}, {60, 60}, {30, 20}, {0, 60}}), {10, 20}, {30, 40}, {30, 0}},
      {"star", Shape::Star({50, 50}, 5, 40, 18), {50, 50}, {80, 20}, {50, 10}},
      {"heart", Shape::Heart({50, 50}, 60), {50, 50}, {50, 10}, {80, 50 - 6.5f * 60 / 32}},  // widest point
      {"line", Shape::Line({10, 10}, {90, 10}, 6), {50, 11}, {50, 20}, {50, 13}},
      {"curve", Shape::Curve({10, 50}, {50, 90}, {90, 50}, 4), {50, 70}, {50, 50}, {50, 72}},
      {"arc", Shape::Arc({50, 50}, 30, 0, 90, 4), {50, 80}, {50, 20}, {50, 82}},
      {"pie", Shape::Pie({50, 50}, 30, 0, 90), {60, 60}, {40, 40}, {50, 80}},
  };
}
}  // namespace

TEST(Shape, InsideIsNegativeOutsidePositiveEdgeZero) {
  for (const ShapeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_LT(c.shape.Distance(c.inside), 0);
    EXPECT_GT(c.shape.Distance(c.outside), 0);
    EXPECT_NEAR(c.shape.Distance(c.onEdge), 0.0f, 0.05f);
  }
}

// Samples a grid one unit apart, reaching well past the shapes. It checks one direction only:
// bounds may be looser than the shape but must not cut any of it off.
TEST(Shape, BoundsHoldEveryInsidePoint) {
  for (const ShapeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Shape::Bounds& b = c.shape.bounds();
    // Empty bounds would make the point checks below meaningless, so the test stops here.
    ASSERT_FALSE(b.empty());
    for (float y = -20; y <= 220; y += 1.0f) {
      for (float x = -20; x <= 120; x += 1.0f) {
        if (c.shape.Distance({x, y}) < 0) {
          EXPECT_TRUE(x >= b.min.x - 1e-3f && x <= b.max.x + 1e-3f && y >= b.min.y - 1e-3f && y <= b.max.y + 1e-3f)
              << x << "," << y;
        }
      }
    }
  }
}

TEST(Shape, ExactDistancesAwayFromTheEdge) {
  EXPECT_NEAR(Shape::Circle({0, 0}, 10).Distance({25, 0}), 15, 1e-4);
  EXPECT_NEAR(Shape::Circle({0, 0}, 10).Distance({0, 0}), -10, 1e-4);
  EXPECT_NEAR(Shape::RoundedRect({0, 0}, {20, 10}, 0).Distance({0, 15}), 10, 1e-4);
  // 3 across and 4 down from the corner, so 5 in a straight line.
  EXPECT_NEAR(Shape::RoundedRect({0, 0}, {20, 10}, 0).Distance({13, 9}), 5, 1e-4);  // from the corner (10, 5)
  // The corner's circle is centred at (5, 5), 8 away on both axes: 8 x 1.414 - 5 = 6.31.
  EXPECT_NEAR(Shape::RoundedRect({0, 0}, {20, 20}, 5).Distance({13, 13}), std::sqrt(2.0f) * 8 - 5, 1e-4);
  EXPECT_NEAR(Shape::Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}).Distance({5, 4}), -4, 1e-4);
  // The end is a half circle of radius 1 around (10, 0): 5 - 1 = 4.
  EXPECT_NEAR(Shape::Line({0, 0}, {10, 0}, 2).Distance({15, 0}), 4, 1e-4);  // round end
  // The ellipse's distance is exact along its axes.
  EXPECT_NEAR(Shape::Ellipse({0, 0}, {30, 10}).Distance({40, 0}), 10, 1e-3);
  EXPECT_NEAR(Shape::Ellipse({0, 0}, {30, 10}).Distance({0, 14}), 4, 1e-3);
}

TEST(Shape, FillRulesDecideTheMiddleOfACrossingOutline) {
  std::vector<Vector2> pentagram;
  for (int i = 0; i < 5; ++i) {
    // Steps of 144 degrees join every second tip, so the outline crosses itself and winds twice
    // around the middle. Two is not zero, so non-zero fills the middle; two is even, so even-odd
    // leaves a hole.
    float a = (-90 + i * 144) * kDeg2Rad;
    pentagram.push_back({50 + 40 * std::cos(a), 50 + 40 * std::sin(a)});
  }
  Shape nonZero = Shape::Polygon(pentagram, FillRule::NonZero);
  Shape evenOdd = Shape::Polygon(pentagram, FillRule::EvenOdd);
  EXPECT_LT(nonZero.Distance({50, 50}), 0);
  EXPECT_GT(evenOdd.Distance({50, 50}), 0);
  // Just inside the middle, next to an outline edge running through the inside: for non-zero that edge is
  // no boundary, so the point is well inside rather than on an edge (no seam).
  float crossingY = 50 + 40 * std::sin(198 * kDeg2Rad);  // the line joining the two side tips
  // The real boundary is more than 8 away on both sides of the line; -2 is a loose limit that a
  // seam would still break.
  EXPECT_LT(nonZero.Distance({50, crossingY + 0.3f}), -2.0f);
  EXPECT_LT(nonZero.Distance({50, crossingY - 0.3f}), -2.0f);
  EXPECT_NEAR(evenOdd.Distance({50, crossingY + 0.3f}), 0.3f, 0.05f);
}

// Two points enclose no area. An empty shape answers with a huge positive distance, so every point
// counts as far outside it.
TEST(Shape, TooFewPolygonPointsMakeAnEmptyShape) {
  Shape s = Shape::Polygon({{0, 0}, {10, 0}});
  EXPECT_TRUE(s.empty());
  EXPECT_GT(s.Distance({0, 0}), 1e6f);
  EXPECT_TRUE(Shape().empty());
  EXPECT_TRUE(Shape::Polyline({}, 3).empty());
}

TEST(Shape, StarTipsAndNotchesLieOnTheEdge) {
  Shape star = Shape::Star({0, 0}, 5, 40, 16);
  EXPECT_NEAR(star.Distance({0, -40}), 0, 1e-3);  // first tip straight up
  // Tips are 72 degrees apart, and a notch lies halfway between two of them, 36 degrees on from
  // the top.
  float notch = -90 + 36;
  EXPECT_NEAR(star.Distance({16 * std::cos(notch * kDeg2Rad), 16 * std::sin(notch * kDeg2Rad)}), 0, 1e-3);
  EXPECT_GT(star.Distance({0, 40}), 0);  // no tip points straight down
}

TEST(Shape, HeartIsSymmetricWithACleftOnTopAndAPointBelow) {
  Shape heart = Shape::Heart({0, 0}, 100);
  for (float y = -50; y <= 50; y += 5) {
    for (float x = 5; x <= 50; x += 5) EXPECT_NEAR(heart.Distance({x, y}), heart.Distance({-x, y}), 0.05f);
  }
  const Shape::Bounds& b = heart.bounds();
  EXPECT_NEAR(b.max.x - b.min.x, 100, 0.5f);
  // Two units below the top of the bounds is still outside on the centre line, because only the
  // lobes reach that high.
  EXPECT_GT(heart.Distance({0, b.min.y + 2}), 0);   // the cleft between the lobes
  EXPECT_LT(heart.Distance({25, b.min.y + 10}), 0);  // a lobe
  EXPECT_LT(heart.Distance({0, b.max.y - 3}), 0);   // just above the point
}

TEST(Shape, ArcFollowsItsSweepEitherWay) {
  Shape clockwise = Shape::Arc({0, 0}, 10, 0, 90, 2);      // from right to bottom
  // The fourth value is a signed sweep, not an end angle: starting at 90 and going -90 ends at 0.
  Shape back = Shape::Arc({0, 0}, 10, 90, -90, 2);         // the same arc drawn backwards
  Shape full = Shape::Arc({0, 0}, 10, 0, 360, 2);
  for (float deg : {10.0f, 45.0f, 80.0f}) {
    Vector2 p{10 * std::cos(deg * kDeg2Rad), 10 * std::sin(deg * kDeg2Rad)};
    EXPECT_LT(clockwise.Distance(p), 0);
    EXPECT_NEAR(clockwise.Distance(p), back.Distance(p), 1e-4);
  }
  EXPECT_GT(clockwise.Distance({0, -10}), 0);  // top: outside the sweep
  // The end at (10, 0) is 14.14 away and the one at (0, 10) is 20; half the width comes off the
  // nearer.
  EXPECT_NEAR(clockwise.Distance({0, -10}), Vector2::Distance({0, -10}, {10, 0}) - 1, 1e-3);  // to the nearer end
  EXPECT_LT(full.Distance({0, -10}), 0);
  EXPECT_GT(full.Distance({0, 0}), 0);
}

TEST(Shape, CombinationsAndGrowth) {
  // The circles overlap from x = 2 to x = 10, so (6, 0) is in both, (18, 0) only in b and (-6, 0)
  // only in a.
  Shape a = Shape::Circle({0, 0}, 10), b = Shape::Circle({12, 0}, 10);
  EXPECT_LT(a.Union(b).Distance({18, 0}), 0);
  EXPECT_GT(a.Subtract(b).Distance({6, 0}), 0);
  EXPECT_LT(a.Subtract(b).Distance({-6, 0}), 0);
  EXPECT_LT(a.Intersect(b).Distance({6, 0}), 0);
  EXPECT_GT(a.Intersect(b).Distance({-6, 0}), 0);
  EXPECT_NEAR(a.Grown(5).Distance({15, 0}), 0, 1e-4);
  EXPECT_NEAR(a.Grown(-4).Distance({6, 0}), 0, 1e-4);
  // The outline is centred on the old edge, 2 to either side, so a point on that edge is 2 deep
  // and the middle is empty.
  EXPECT_NEAR(a.Outline(4).Distance({10, 0}), -2, 1e-4);
  EXPECT_GT(a.Outline(4).Distance({0, 0}), 0);
  // Two circles touching at one point: a smooth union fills the crease beside the contact, a plain one does not.
  Shape left = Shape::Circle({-10, 0}, 10), right = Shape::Circle({10, 0}, 10);
  // (0, 2) is 10.2 from both centres, just 0.2 outside, near enough for the smooth join to cover
  // it.
  EXPECT_GT(left.Union(right).Distance({0, 2}), 0);
  EXPECT_LT(left.SmoothUnion(right, 8).Distance({0, 2}), 0);
  std::vector<Shape> many;
  for (int i = 0; i < 20; ++i) many.push_back(Shape::Circle({i * 10.0f, 0}, 3));
  Shape group = Shape::UnionOf(many);
  EXPECT_LT(group.Distance({190, 0}), 0);
  // Midway between the circles at 100 and 110: 5 - 3 = 2.
  EXPECT_NEAR(group.Distance({105, 0}), 2, 1e-4);
  EXPECT_NEAR(group.Distance({50, -13}), 10, 1e-4);
}

TEST(Shape, TransformedMovesTurnsAndScales) {
  Shape box = Shape::RoundedRect({0, 0}, {40, 10});
  // Turned about the origin first and moved afterwards; the other order would swing the box away
  // from (100, 100). It ends up 10 wide and 40 tall, from y = 80 to 120.
  Shape turned = box.Transformed(PictureTransform::Translation({100, 100}) * PictureTransform::Rotation(90));
  EXPECT_LT(turned.Distance({100, 118}), 0);  // now tall
  EXPECT_GT(turned.Distance({118, 100}), 0);
  EXPECT_NEAR(turned.bounds().min.y, 80, 1e-3);
  Shape doubled = Shape::Circle({0, 0}, 5).Transformed(PictureTransform::Scaling({2, 2}));
  // Distances grow with the shape: the radius is now 10, leaving 20 - 10 = 10.
  EXPECT_NEAR(doubled.Distance({20, 0}), 10, 1e-4);
  EXPECT_NEAR(Shape::Circle({0, 0}, 5).Moved({3, 4}).Distance({3, 4}), -5, 1e-4);
}

// If a point is 10 from the edge, nothing less than 10 away can be on it, so those pixels can be
// skipped. A distance that changed faster would let a skip jump over an edge.
TEST(Shape, DistancesNeverChangeFasterThanThePointMoves) {
  // The canvas skips runs of pixels by the distance, which is safe only while this holds.
  std::vector<ShapeCase> cases = Cases();
  Shape circle = Shape::Circle({50, 50}, 20);
  cases.push_back({"thin ellipse", Shape::Ellipse({50, 50}, {45, 3}), {}, {}, {}});
  // Uneven scaling is the hard case. One unit down here is two in the circle's own space, so its
  // distance passed on unchanged would grow twice as fast as allowed.
  cases.push_back({"stretched", circle.Transformed(PictureTransform::Translation({-100, 40}) * PictureTransform::Scaling({4, 0.5f})), {}, {}, {}});
  cases.push_back({"smooth union", circle.SmoothUnion(Shape::Circle({85, 50}, 15), 20), {}, {}, {}});
  cases.push_back({"subtract", circle.Subtract(Shape::Circle({60, 50}, 15)), {}, {}, {}});
  cases.push_back({"group", Shape::UnionOf({circle, Shape::Ellipse({20, 20}, {15, 5}), Shape::Star({80, 80}, 5, 20, 8)}), {}, {}, {}});
  KitRandom random(12);
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 4000; ++i) {
      Vector2 p{random.Range(-20.0f, 120.0f), random.Range(-20.0f, 120.0f)};
      Vector2 q = p + Vector2{random.Range(-6.0f, 6.0f), random.Range(-6.0f, 6.0f)};
      float moved = Vector2::Distance(p, q);
      // The small extra share and constant absorb float rounding. The first break ends the whole
      // test, so later shapes are not tried.
      ASSERT_LE(std::fabs(c.shape.Distance(p) - c.shape.Distance(q)), moved * 1.001f + 1e-3f) << p.x << "," << p.y;
    }
  }
}

TEST(Shape, EllipseDistanceIsExactAllRound) {
  Shape e = Shape::Ellipse({0, 0}, {40, 12});
  for (int i = 0; i < 36; ++i) {
    float t = i * 10 * kDeg2Rad;
    Vector2 edge{40 * std::cos(t), 12 * std::sin(t)};
    // Along the outward normal the distance grows one for one.
    Vector2 normal = Vector2{std::cos(t) / 40, std::sin(t) / 12}.normalized();
    EXPECT_NEAR(e.Distance(edge), 0, 1e-3);
    EXPECT_NEAR(e.Distance(edge + normal * 5), 5, 2e-3);
    // Only 2 inwards, because the ellipse is sharply curved at its long ends, with a radius of 12
    // x 12 / 40 = 3.6. Further in than that, another edge point would be nearer and the expected
    // value would no longer hold.
    EXPECT_NEAR(e.Distance(edge - normal * 2), -2, 2e-3);
  }
  EXPECT_NEAR(Shape::Ellipse({0, 0}, {20, 20}).Distance({30, 0}), 10, 1e-4);  // a circle too
}
