/*
 * Checks where emitter shapes place new particles and which way they send them, by drawing many
 * samples and testing each against the shape's geometry. The generator is seeded before sampling,
 * so the statistical bounds give the same result on every run. Some tests also require samples
 * close to the limits, since a shape that is too small would pass the containment checks alone.
 * The final test covers value ranges and their use of the same shared generator.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/Random.h"
#include "platform/particles/ParticleModules.h"

namespace {
// The two lists run in parallel: directions[i] was drawn together with points[i].
struct Sampled {
  std::vector<Vector3> points, directions;
};
Sampled SampleMany(const ParticleShapeModule& shape, int n = 500) {
  Random::InitState(7);
  Sampled s;
  for (int i = 0; i < n; ++i) {
    Vector3 p, d;
    shape.Sample(p, d);
    s.points.push_back(p);
    s.directions.push_back(d);
  }
  return s;
}
}  // namespace

TEST(ParticleShapeTest, DisabledShapeBornAtItsOffsetHeadingUp) {
  ParticleShapeModule shape;
  shape.enabled = false;
  // The offset counts even while the shape is disabled.
  shape.position = {1, 2, 0};
  for (int i = 0; i < 10; ++i) {
    auto s = SampleMany(shape, 1);
    EXPECT_EQ(s.points[0], Vector3(1, 2, 0));
    EXPECT_EQ(s.directions[0], Vector3(0, 1, 0));
  }
}

TEST(ParticleShapeTest, PointHeadsEveryWay) {
  ParticleShapeModule shape;
  shape.shapeType = ParticleSystemShapeType::Point;
  auto s = SampleMany(shape);
  int quadrants[4] = {};
  for (size_t i = 0; i < s.points.size(); ++i) {
    EXPECT_EQ(s.points[i], Vector3(0, 0, 0));
    EXPECT_NEAR(s.directions[i].magnitude(), 1, 1e-5);
    // A negative x adds 1 and a negative y adds 2, so (-, +) lands in slot 1 and (-, -) in slot 3.
    // An even spread puts about 125 of the 500 in each slot, and 80 leaves room for chance.
    quadrants[(s.directions[i].x >= 0 ? 0 : 1) + (s.directions[i].y >= 0 ? 0 : 2)]++;
  }
  for (int q : quadrants) EXPECT_GT(q, 80);
}

TEST(ParticleShapeTest, CircleFillsTheDiscOrItsEdgeAndHeadsOutward) {
  ParticleShapeModule shape;
  shape.shapeType = ParticleSystemShapeType::Circle;
  shape.radius = 2;
  auto filled = SampleMany(shape);
  int inner = 0;
  for (size_t i = 0; i < filled.points.size(); ++i) {
    float r = filled.points[i].magnitude();
    EXPECT_LE(r, 2 + 1e-5);
    if (r < std::sqrt(2.0f)) ++inner;  // half the disc's area lies inside r / sqrt(2)
    // Very close to the centre the outward direction is lost in rounding, and dividing by r could
    // fail.
    if (r > 1e-3f) {
      EXPECT_NEAR(Vector3::Dot(filled.points[i] / r, filled.directions[i]), 1, 1e-4);
    }
  }
  // Picking the radius evenly instead of by area would crowd the centre and put about 354 of the
  // 500 inside, beyond the tolerance.
  EXPECT_NEAR(inner, 250, 50);

  // A thickness of 0 leaves only the edge, and an arc of 90 degrees starting at +x keeps x and y
  // from going negative.
  shape.radiusThickness = 0;
  shape.arc = 90;
  for (auto& p : SampleMany(shape).points) {
    EXPECT_NEAR(p.magnitude(), 2, 1e-4);
    EXPECT_GE(p.x, -1e-4);
    EXPECT_GE(p.y, -1e-4);
  }
}

TEST(ParticleShapeTest, ConeLeansAtMostItsAngleFromUp) {
  ParticleShapeModule shape;  // the default: a cone of 25 degrees on a base of radius 1
  auto s = SampleMany(shape);
  float widest = 0;
  for (size_t i = 0; i < s.points.size(); ++i) {
    EXPECT_LE(std::fabs(s.points[i].x), 1 + 1e-5);
    EXPECT_FLOAT_EQ(s.points[i].y, 0);
    // Rounding can push y just past 1, where acos would return NaN, hence the clamp.
    float lean = std::acos(std::clamp(s.directions[i].y, -1.0f, 1.0f)) * kRad2Deg;
    EXPECT_LE(lean, 25 + 1e-3);
    widest = std::max(widest, lean);
  }
  EXPECT_GT(widest, 23);
}

TEST(ParticleShapeTest, BoxFillsItsSizeAroundTheOffset) {
  ParticleShapeModule shape;
  shape.shapeType = ParticleSystemShapeType::Box;
  // Scale is the full size, not the half: x spans 10 - 2 to 10 + 2 and y spans -1 to 1.
  shape.scale = {4, 2, 0};
  shape.position = {10, 0, 0};
  auto s = SampleMany(shape);
  float minX = 100, maxX = -100;
  for (size_t i = 0; i < s.points.size(); ++i) {
    EXPECT_GE(s.points[i].x, 8);
    EXPECT_LE(s.points[i].x, 12);
    EXPECT_GE(s.points[i].y, -1);
    EXPECT_LE(s.points[i].y, 1);
    EXPECT_EQ(s.directions[i], Vector3(0, 1, 0));
    minX = std::min(minX, s.points[i].x);
    maxX = std::max(maxX, s.points[i].x);
  }
  EXPECT_LT(minX, 8.1f);
  EXPECT_GT(maxX, 11.9f);
}

TEST(ParticleRangeTest, ConstantsDrawNothingFromTheGenerator) {
  Random::InitState(5);
  float expected = Random::value();
  // With the same seed the next value must again be the first of the sequence. If a constant's
  // Pick had drawn one, the comparison would meet the second value instead.
  Random::InitState(5);
  ParticleRange constant = 3;
  EXPECT_FLOAT_EQ(constant.Pick(), 3);
  EXPECT_FLOAT_EQ(ParticleStartColor(Color::red()).Pick().r, 1);
  EXPECT_FLOAT_EQ(Random::value(), expected);
}
