/*
 * Checks the software canvas that content pictures are painted on. Shapes are filled, stroked or
 * shadowed through the current transform and opacity, and the result is read back by pixel or as a
 * finished Picture. Expected values come from geometry: a pixel is sampled at its centre, (x +
 * 0.5, y + 0.5), and its coverage falls from 1 to 0 over one pixel across an edge. Colours read
 * back have straight alpha, so half-transparent red is {1, 0, 0, 0.5}.
 */
#include "content/kit/picture/PictureCanvas.h"

#include <gtest/gtest.h>

#include "content/kit/KitRandom.h"
#include "platform/base/Log.h"

namespace {
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

void ExpectColor(Color actual, Color expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// A fully covered pixel counts as 1 and an edge pixel as its covered part, so for an opaque fill
// the sum is the shape's area in pixels.
double AlphaSum(const PictureCanvas& c) {
  double sum = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) sum += c.PixelAt(x, y).a;
  return sum;
}

// Centre of mass of the alpha.
Vector2 AlphaCentre(const PictureCanvas& c) {
  // Weighs pixel centres by alpha. Something must have been drawn first: on a clear canvas the
  // division is 0 / 0.
  double sx = 0, sy = 0, sum = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      double a = c.PixelAt(x, y).a;
      sx += a * (x + 0.5), sy += a * (y + 0.5), sum += a;
    }
  return {static_cast<float>(sx / sum), static_cast<float>(sy / sum)};
}

// Pixels of a row whose alpha is neither (almost) clear nor (almost) full: the width of a soft edge.
int SoftPixelsInRow(const PictureCanvas& c, int y) {
  int count = 0;
  for (int x = 0; x < c.width(); ++x) {
    float a = c.PixelAt(x, y).a;
    // Both sides of a shape are counted, so a sharp one gives up to two per row.
    if (a > 0.05f && a < 0.95f) ++count;
  }
  return count;
}
}  // namespace

TEST(PictureCanvas, CoverageIsFullInsideClearOutsideAndHalfOnTheEdge) {
  PictureCanvas c(100, 100);
  // The odd half in the radius puts the edge at 50 + 20.5 = 70.5, right on a pixel centre, where
  // coverage is one half.
  c.Fill(Shape::Circle({50, 50}, 20.5f), Color::white());
  EXPECT_FLOAT_EQ(c.PixelAt(50, 50).a, 1.0f);
  EXPECT_FLOAT_EQ(c.PixelAt(50, 10).a, 0.0f);
  EXPECT_NEAR(c.PixelAt(70, 49).a, 0.5f, 0.03f);  // centre (70.5, 49.5) lies on the edge
  EXPECT_NEAR(c.PixelAt(49, 29).a, 0.5f, 0.03f);
  ExpectColor(c.PixelAt(50, 50), Color::white(), 1e-6f);
}

TEST(PictureCanvas, AntiAliasedCoverageAddsUpToTheArea) {
  struct AreaCase {
    const char* name;
    Shape shape;
    double area;
  };
  // The expected areas are exact formulas. The rounded rect loses (4 - pi) * r² at its corners,
  // 144 being 12²; the line is a 70 by 50 diagonal 8 wide plus two round caps that together make a
  // circle of radius 4.
  const AreaCase cases[] = {
      {"circle", Shape::Circle({60, 60}, 33.3f), kPi * 33.3 * 33.3},
      {"ellipse", Shape::Ellipse({60, 60}, {45, 21}), kPi * 45 * 21},
      {"rect", Shape::RoundedRect({60, 60}, {70.4f, 30.6f}), 70.4 * 30.6},
      {"rounded rect", Shape::RoundedRect({60, 60}, {80, 50}, 12), 80 * 50 - (4 - kPi) * 144},
      {"triangle", Shape::Polygon({{10.3f, 10.1f}, {100.7f, 20.2f}, {40.5f, 95.9f}}),
       0.5 * std::fabs((100.7 - 10.3) * (95.9 - 10.1) - (40.5 - 10.3) * (20.2 - 10.1))},
      {"line", Shape::Line({20, 30}, {90, 80}, 8), std::hypot(70.0, 50.0) * 8 + kPi * 16},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    PictureCanvas canvas(120, 120);
    canvas.Fill(c.shape, Color::white());
    EXPECT_NEAR(AlphaSum(canvas), c.area, c.area * 0.004);
  }
}

TEST(PictureCanvas, LaterDrawsGoOverEarlierOnes) {
  PictureCanvas redFirst(10, 10), blueFirst(10, 10);
  // Reaches from -5 to 15, well past the 10 pixel canvas, so no edge softness enters the colours.
  Shape all = Shape::RoundedRect({5, 5}, {20, 20});
  redFirst.Fill(all, kRed);
  redFirst.Fill(all, Color{0, 0, 1, 0.25f});
  blueFirst.Fill(all, kBlue);
  blueFirst.Fill(all, Color{1, 0, 0, 0.25f});
  // Blue at 0.25 over opaque red keeps 1 - 0.25 = 0.75 of the red.
  ExpectColor(redFirst.PixelAt(5, 5), {0.75f, 0, 0.25f, 1});
  ExpectColor(blueFirst.PixelAt(5, 5), {0.25f, 0, 0.75f, 1});

  // Two half-transparent layers on a clear canvas: alpha adds up as 1 - (1 - a)(1 - b), the top one weighs more.
  PictureCanvas layered(10, 10);
  layered.Fill(all, Color{1, 0, 0, 0.5f});
  layered.Fill(all, Color{0, 0, 1, 0.5f});
  // Blue adds 0.5 and red 0.5 * 0.5 = 0.25, in all an alpha of 0.75; dividing by it gives 2/3 and
  // 1/3.
  ExpectColor(layered.PixelAt(5, 5), {1.0f / 3, 0, 2.0f / 3, 0.75f});
}

TEST(PictureCanvas, OpacityAndSaveRestore) {
  PictureCanvas c(20, 20);
  c.Save();
  c.SetOpacity(0.5f);
  c.Translate({10, 0});
  c.Fill(Shape::RoundedRect({5, 10}, {10, 20}), kRed);
  c.Restore();
  c.Fill(Shape::RoundedRect({5, 10}, {10, 20}), kBlue);
  // The first rectangle was moved to x 10..20 and faded; the second lands at 0..10 in full colour,
  // which shows that Restore brings back both opacity and transform.
  ExpectColor(c.PixelAt(15, 10), {1, 0, 0, 0.5f});
  ExpectColor(c.PixelAt(4, 10), kBlue);
  EXPECT_EQ(c.transform(), PictureTransform{});
  LogCapture log;
  // One Restore too many is reported as a warning and does not stop the program.
  c.Restore();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "PictureCanvas Restore without a matching Save"));
}

TEST(PictureCanvas, GradientsReachTheirEndColours) {
  PictureCanvas c(100, 20);
  Shape all = Shape::RoundedRect({50, 10}, {100, 20});
  c.Fill(all, Paint::Linear({10, 0}, {90, 0}, kRed, kBlue));
  // Pixels before the start at x = 10 and beyond the end at x = 90 hold the end colours.
  ExpectColor(c.PixelAt(2, 10), kRed);
  ExpectColor(c.PixelAt(97, 10), kBlue);
  // The centre at 49.5 gives (49.5 - 10) / 80 = 0.49, just short of half way, hence the wider
  // tolerance.
  ExpectColor(c.PixelAt(49, 10), {0.5f, 0, 0.5f, 1}, 0.02f);
  EXPECT_GT(c.PixelAt(30, 10).r, c.PixelAt(60, 10).r);

  PictureCanvas r(100, 100);
  r.Fill(Shape::Circle({50, 50}, 50), Paint::Radial({50, 50}, 40, {{0, Color::white()}, {1, Color{0, 0, 0, 0}}}));
  EXPECT_NEAR(r.PixelAt(50, 50).a, 1.0f, 0.03f);
  // Some 44.5 from the centre, inside the shape but past the gradient's radius of 40, so the last
  // stop applies.
  EXPECT_NEAR(r.PixelAt(50, 5).a, 0.0f, 1e-4f);
  // Fading to a clear stop blends premultiplied: the half-way pixel is half as opaque, not grey.
  Color half = r.PixelAt(70, 50);
  EXPECT_NEAR(half.a, 0.5f, 0.04f);
  EXPECT_NEAR(half.r, 1.0f, 0.01f);
}

TEST(PictureCanvas, MultiStopGradientsPassThroughEveryStop) {
  Paint p = Paint::Linear({0, 0}, {100, 0}, {{1, kBlue}, {0, kRed}, {0.5f, Color{0, 1, 0, 1}}});  // any order
  ExpectColor(p.At({0, 0}), kRed);
  ExpectColor(p.At({50, 0}), {0, 1, 0, 1});
  ExpectColor(p.At({100, 0}), kBlue);
  // Half way between the stops at 0 and 0.5. The 7 in y changes nothing, because only the position
  // along the gradient's line counts.
  ExpectColor(p.At({25, 7}), {0.5f, 0.5f, 0, 1});
}

TEST(PictureCanvas, StrokeFollowsTheEdgeOnly) {
  PictureCanvas c(100, 100);
  // The width is centred on the edge: 6 around radius 30 covers radii 27 to 33, the ring whose
  // area is checked below.
  c.Stroke(Shape::Circle({50, 50}, 30), 6, kRed);
  EXPECT_FLOAT_EQ(c.PixelAt(50, 50).a, 0.0f);
  EXPECT_FLOAT_EQ(c.PixelAt(79, 49).a, 1.0f);
  EXPECT_FLOAT_EQ(c.PixelAt(86, 49).a, 0.0f);
  EXPECT_NEAR(AlphaSum(c), kPi * (33 * 33 - 27 * 27), 8);
}

TEST(PictureCanvas, ShadowIsOffsetAndSoftened) {
  Shadow shadow{.offset = {10, 6}, .blur = 8, .color = {0, 0, 0, 1}};
  PictureCanvas soft(128, 128);
  // Paints the shadow alone, without the shape, so the centre of mass is the circle's centre plus
  // the offset: (60, 56).
  soft.CastShadow(Shape::Circle({50, 50}, 15), shadow);
  Vector2 centre = AlphaCentre(soft);
  EXPECT_NEAR(centre.x, 60, 0.1f);
  EXPECT_NEAR(centre.y, 56, 0.1f);
  EXPECT_NEAR(AlphaSum(soft), kPi * 15 * 15, kPi * 15 * 15 * 0.02);  // blurring keeps the amount of shadow

  PictureCanvas sharp(128, 128), softer(128, 128);
  sharp.CastShadow(Shape::Circle({50, 50}, 15), {.offset = {10, 6}, .blur = 0, .color = {0, 0, 0, 1}});
  softer.CastShadow(Shape::Circle({50, 50}, 15), {.offset = {10, 6}, .blur = 16, .color = {0, 0, 0, 1}});
  EXPECT_LE(SoftPixelsInRow(sharp, 56), 2);
  EXPECT_GT(SoftPixelsInRow(soft, 56), 6);
  EXPECT_GT(SoftPixelsInRow(softer, 56), SoftPixelsInRow(soft, 56));
  EXPECT_FLOAT_EQ(sharp.PixelAt(60, 56).a, 1.0f);
  // A blur of 16 on a circle of radius 15 reaches its middle, which is no longer fully dark.
  EXPECT_LT(softer.PixelAt(60, 56).a, 0.95f);
}

TEST(PictureCanvas, DrawPaintsShadowThenFillThenOutline) {
  PictureCanvas c(120, 120);
  c.Draw(Shape::Circle({50, 50}, 30), {.fill = kRed, .outline = kBlue, .outlineWidth = 4,
                                       .shadow = Shadow{.offset = {0, 20}, .blur = 4, .color = {0, 0, 0, 0.5f}}});
  ExpectColor(c.PixelAt(50, 50), kRed);             // fill over the shadow
  // The outline covers radii 28 to 32 and this pixel's centre is about 29.5 out, on the inner half
  // that overlaps the fill.
  ExpectColor(c.PixelAt(79, 49), kBlue);            // outline over the fill
  // The shadow's circle spans y 40 to 100, while fill and outline end at 82.
  Color below = c.PixelAt(50, 95);                  // under the circle, where only the shadow falls
  EXPECT_GT(below.a, 0.4f);
  EXPECT_LT(below.r, 0.01f);
  EXPECT_FLOAT_EQ(c.PixelAt(50, 10).a, 0.0f);
}

TEST(PictureCanvas, TransformsPlaceTurnScaleAndMirror) {
  PictureCanvas c(100, 100);
  c.Save();
  c.Translate({50, 50});
  c.Rotate(90);  // y points down, so +x turns to +y: clockwise on the picture
  c.Fill(Shape::Circle({30, 0}, 5), kRed);
  c.Restore();
  // (30, 0) turns to (0, 30) and is then moved by (50, 50) to (50, 80). The call made last acts on
  // the shape first.
  ExpectColor(c.PixelAt(50, 80), kRed);
  EXPECT_FLOAT_EQ(c.PixelAt(80, 50).a, 0.0f);

  PictureCanvas scaled(100, 100);
  scaled.Scale(2);
  scaled.Fill(Shape::Circle({20, 20}, 10), kRed);
  // Doubling the scale turns radius 10 into 20, so the area is pi * 400.
  EXPECT_NEAR(AlphaSum(scaled), kPi * 400, kPi * 400 * 0.004);
  EXPECT_NEAR(AlphaCentre(scaled).x, 40, 0.05f);

  PictureCanvas mirrored(100, 100);
  mirrored.Translate({100, 0});
  // With the translation made before it, this maps x to 100 - x, so 20 lands on 80. The other
  // order would put the shape off the canvas.
  mirrored.Scale({-1, 1});
  mirrored.Fill(Shape::Circle({20, 50}, 10), kRed);
  EXPECT_NEAR(AlphaCentre(mirrored).x, 80, 0.05f);

  PictureCanvas around(100, 100);
  // The second argument is the point that stays fixed; half a turn about it takes x = 20 to 80.
  around.Rotate(180, {50, 50});
  around.Fill(Shape::Circle({20, 50}, 5), kRed);
  EXPECT_NEAR(AlphaCentre(around).x, 80, 0.05f);
}

TEST(PictureCanvas, UnevenScaleKeepsEdgesOnePixelSoft) {
  PictureCanvas c(200, 60);
  c.Translate({100.5f, 30});
  // The circle becomes an ellipse with half axes 82 and 20.5. Softness has to be measured in
  // output pixels, since a ramp one shape unit wide would be stretched to four pixels at the
  // sides.
  c.Scale({4, 1});
  c.Fill(Shape::Circle({0, 0}, 20.5f), Color::white());
  EXPECT_NEAR(AlphaSum(c), kPi * 82 * 20.5, kPi * 82 * 20.5 * 0.004);
  EXPECT_NEAR(c.PixelAt(100, 9).a, 0.5f, 0.03f);  // the top edge runs through the pixel centre (100.5, 9.5)
  EXPECT_NEAR(c.PixelAt(182, 29).a, 0.5f, 0.05f);  // the right edge runs about through (182.5, 29.5)
  // Up to two soft pixels for each of the two sides.
  EXPECT_LE(SoftPixelsInRow(c, 29), 2 * 2);
}

TEST(PictureCanvas, SkippingRunsGivesTheSameCoverageAsAskingEveryPixel) {
  const Shape shapes[] = {Shape::Circle({40, 40}, 25), Shape::Star({40, 40}, 6, 35, 12).Grown(2),
                          Shape::Heart({40, 40}, 60).Outline(3), Shape::RoundedRect({40, 40}, {60, 30}, 8),
                          Shape::Ellipse({40, 40}, {10, 35}), Shape::Ellipse({40, 40}, {38, 4})};
  // Scales are the same in x and y here, so a distance in shape space times the scale factor is
  // the distance in pixels.
  const PictureTransform transforms[] = {PictureTransform{}, PictureTransform::Translation({20, 10}) * PictureTransform::Rotation(33),
                                PictureTransform::Scaling({1.7f, 1.7f})};
  for (const Shape& shape : shapes) {
    for (const PictureTransform& t : transforms) {
      PictureCanvas c(160, 160);
      c.SetTransform(t);
      c.Fill(shape, Color::white());
      PictureTransform inverse = t.Inverse();
      float scale = t.ScaleFactor();
      for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 160; ++x) {
          // Takes the pixel's centre back into shape space and measures there. Negative distances
          // are inside: -0.5 pixels or less gives full coverage, 0 gives a half, and 0.5 or more
          // gives none.
          float d = shape.Distance(inverse.Apply({x + 0.5f, y + 0.5f})) * scale;
          // ASSERT ends the test at the first wrong pixel, instead of reporting up to 25,600 of
          // them for one picture.
          ASSERT_NEAR(c.PixelAt(x, y).a, std::clamp(0.5f - d, 0.0f, 1.0f), 1e-5f) << x << "," << y;
        }
      }
    }
  }
}

TEST(PictureCanvas, DrawCanvasCopiesMovesAndFades) {
  PictureCanvas part(20, 20);
  part.Fill(Shape::Circle({10, 10}, 6), kRed);
  PictureCanvas copy(40, 40);
  copy.DrawCanvas(part);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ExpectColor(copy.PixelAt(x, y), part.PixelAt(x, y), 1e-5f);
  PictureCanvas moved(40, 40);
  moved.Translate({15, 5});
  // The current transform places the copied canvas, taking its centre from (10, 10) to (25, 15),
  // and the second argument multiplies its alpha.
  moved.DrawCanvas(part, 0.5f);
  EXPECT_NEAR(moved.PixelAt(25, 15).a, 0.5f, 1e-5f);
  EXPECT_NEAR(AlphaCentre(moved).x, 25, 0.05f);
  EXPECT_NEAR(AlphaSum(moved), AlphaSum(part) * 0.5, 1e-2);
}

TEST(PictureCanvas, DropShadowFallsBehindWhatIsDrawn) {
  PictureCanvas c(100, 100);
  c.Fill(Shape::RoundedRect({40, 40}, {30, 30}), kRed);
  // Takes its form from what is on the canvas already, so it has to come after the drawing it
  // belongs to.
  c.DropShadow({.offset = {8, 8}, .blur = 4, .color = {0, 0, 0, 0.5f}});
  ExpectColor(c.PixelAt(40, 40), kRed);  // the picture stays on top
  // The square ends at 55 and its shadow, moved by 8, at 63, so the centre at 60.5 lies in the
  // shadow only.
  Color shade = c.PixelAt(60, 60);       // beyond its lower right corner
  EXPECT_GT(shade.a, 0.3f);
  EXPECT_LT(shade.r, 0.01f);
  EXPECT_LT(c.PixelAt(20, 20).a, 0.01f);  // nothing above and left of it
}

TEST(PictureCanvas, ToPictureKeepsStraightAlphaRowsFromTheTopAndMetadata) {
  PictureCanvas c(8, 4);
  c.Fill(Shape::RoundedRect({4, 0.5f}, {8, 1}), Color{1, 0.5f, 0, 0.5f});  // the top row only
  Picture p = c.ToPicture(64, {0.5f, 0}, "strip");
  ASSERT_EQ(p.width(), 8);
  ASSERT_EQ(p.height(), 4);
  // Red stays 255 although the pixel is half transparent, because the colour is not multiplied by
  // alpha. Halves round up: 0.5 * 255 = 127.5 becomes 128.
  EXPECT_EQ(p.at(3, 0), (Rgba8{255, 128, 0, 128}));
  EXPECT_EQ(p.at(3, 3), (Rgba8{0, 0, 0, 0}));
  EXPECT_FLOAT_EQ(p.pixelsPerUnit, 64);
  EXPECT_EQ(p.pivot, (Vector2{0.5f, 0}));
  EXPECT_EQ(p.name, "strip");
}

TEST(PictureCanvas, SameDrawingGivesTheSameBytesAndTheSeedChangesIt) {
  auto foam = [](uint64_t seed) {
    PictureCanvas c(64, 64);
    KitRandom random(seed);
    for (int i = 0; i < 30; ++i) {
      // Braces evaluate their elements from left to right, so x is drawn before y with any
      // compiler. As plain function arguments the order would be open and the bytes could differ.
      Vector2 at{random.Range(0.0f, 64.0f), random.Range(0.0f, 64.0f)};
      c.Draw(Shape::Circle(at, random.Range(3.0f, 9.0f)),
             {.fill = Paint::Radial(at, 9, Color::white(), Color{0.8f, 0.9f, 1, 0.6f}), .outline = Color{0.5f, 0.7f, 1, 1},
              .outlineWidth = 1.5f, .shadow = Shadow{}});
    }
    return c.ToPicture().pixels();
  };
  EXPECT_EQ(foam(5), foam(5));
  EXPECT_NE(foam(5), foam(6));
}

TEST(PictureCanvas, BadSizesAreClampedWithAnError) {
  // Has to exist before the canvas, whose constructor logs the error.
  LogCapture log;
  PictureCanvas c(-5, 10);
  EXPECT_EQ(c.width(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PictureCanvas width -5 is outside 0..8192"));
  // A canvas of width 0 still accepts drawing calls, which leave it empty.
  c.Draw(Shape::Circle({0, 0}, 5), {.fill = kRed, .shadow = Shadow{}});
  c.DropShadow({});
  EXPECT_TRUE(c.ToPicture().empty());
  // No pixel exists here, and reading outside the canvas gives clear.
  EXPECT_EQ(c.PixelAt(0, 0), Color::clear());
}
