// Splitting outlines into convex pieces for the physics shapes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/ConvexDecomposition.h"

namespace {

using ConvexDecomposition::Polygon;

// Signed areas are summed as they are, so a clockwise piece would lower the total rather than pass
// unnoticed.
float TotalArea(const std::vector<Polygon>& pieces) {
  float sum = 0;
  for (auto& p : pieces) sum += ConvexDecomposition::SignedArea(p);
  return sum;
}

Polygon RegularPolygon(int corners, float radius) {
  Polygon p;
  for (int i = 0; i < corners; ++i) {
    // The angle grows from zero, so the corners run counter-clockwise from (radius, 0).
    float a = 2 * kPi * i / corners;
    p.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return p;
}

TEST(ConvexDecompositionTest, SplitsIntoConvexCounterClockwisePiecesThatCoverTheOutline) {
  struct Case {
    const char* name;
    Polygon outline;
    size_t expectedPieces;  // 0: don't care
  };
  const Case cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
      {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2},
      {"12-gon", RegularPolygon(12, 1), 2},
      {"U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 3},
      {"star", {{0, 3}, {0.7f, 1}, {3, 1}, {1.2f, -0.4f}, {1.9f, -2.5f}, {0, -1.2f}, {-1.9f, -2.5f}, {-1.2f, -0.4f}, {-3, 1}, {-0.7f, 1}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Polygon> pieces;
    ASSERT_TRUE(ConvexDecomposition::Decompose(c.outline, 8, pieces));
    if (c.expectedPieces) {
      // The 12-gon is convex but has more corners than the 8 allowed; one cut along a diagonal
      // leaves 12 + 2 = 14 corners to share, which fits in two pieces.
      EXPECT_EQ(pieces.size(), c.expectedPieces);
    }
    for (auto& p : pieces) {
      EXPECT_TRUE(ConvexDecomposition::IsConvex(p));
      EXPECT_GT(ConvexDecomposition::SignedArea(p), 0);
      EXPECT_LE(p.size(), 8u);
      EXPECT_GE(p.size(), 3u);
    }
    // The pieces are all counter-clockwise but the outline need not be: the clockwise square has
    // area -1 while its piece has 1, hence the fabs. For the L both sides come to 3.
    EXPECT_NEAR(TotalArea(pieces), std::fabs(ConvexDecomposition::SignedArea(c.outline)), 1e-4f);
  }
}

TEST(ConvexDecompositionTest, RefusesDegenerateAndCrossingOutlines) {
  std::vector<Polygon> pieces;
  EXPECT_FALSE(ConvexDecomposition::Decompose({{0, 0}, {1, 1}}, 8, pieces));
  EXPECT_FALSE(ConvexDecomposition::Decompose({{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 8, pieces));
  // Without its repeats this outline has just two distinct corners.
  EXPECT_FALSE(ConvexDecomposition::Decompose({{0, 0}, {1, 0}, {1, 0}, {0, 0}}, 8, pieces));
  // A bow tie crosses itself.
  EXPECT_FALSE(ConvexDecomposition::Decompose({{0, 0}, {2, 2}, {2, 0}, {0, 2}, {-1, 1}}, 8, pieces));
}

TEST(ConvexDecompositionTest, CleanAndHullDropRepeatsAndStraightCorners) {
  Polygon outline{{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
  // Once its repeat is gone, (1, 0) still lies on the straight edge from (0, 0) to (2, 0), so it
  // goes too; the last corner repeats the first across the closing edge. The comparison also fixes
  // the starting corner.
  EXPECT_EQ(ConvexDecomposition::Clean(outline, 1e-5f), (Polygon{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
  // (1, 1) is inside, (1, 0) is on an edge, and (2.001, 2) is within the 0.01 tolerance of (2, 2).
  // Keeping either of that pair gives an area of 4 or 4.001, so the area is compared loosely.
  Polygon hull = ConvexDecomposition::ConvexHull({{1, 1}, {0, 0}, {2, 0}, {1, 0}, {2, 2}, {0, 2}, {2.001f, 2}}, 0.01f);
  EXPECT_EQ(hull.size(), 4u);
  EXPECT_NEAR(ConvexDecomposition::SignedArea(hull), 4, 1e-2f);
}

}  // namespace
