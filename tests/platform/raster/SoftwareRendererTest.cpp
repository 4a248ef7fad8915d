// The rasterizer's pixels: coverage, order, blending, sampling, mirroring, rotation, clipping,
// masks and bad input, drawn in screen pixels so that every expected pixel can be worked out.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "platform/raster/RenderTestSupport.h"

using namespace rendertest;

namespace {
// Each test queues quads in a draw list, has a SoftwareRenderer paint them onto a small surface,
// and compares the result with colours worked out by hand. The fixture shares one renderer, list
// and 20 x 20 surface within a test, and drawing empties neither list nor surface, so a test that
// draws several scenes clears them itself. Later tests outside the fixture paint one scene twice
// with different renderer switches and compare the two surfaces, mostly word for word. There the
// pixel statistics also show how much work was skipped.
class SoftwareRendererTest : public ::testing::Test {
 protected:
  SoftwareRenderer renderer;
  DrawList list;
  Surface surface{20, 20};

  void SetUp() override { surface.Clear(Color::white()); }
  // Rebuilds the drawing order from the list on every call, but leaves the surface as it is. A
  // second call therefore paints the same quads again over the first result, which the blending
  // test relies on.
  void Draw() { DrawInOrder(renderer, list, surface); }
  // Compares straight-alpha colours channel by channel over the whole surface. A tolerance of 0
  // demands the exact colour, while the default of 2 forgives rounding in blending and sampling.
  int CountPixels(Rgba8 colour, int tolerance = 2) const {
    int n = 0;
    for (int y = 0; y < surface.height(); ++y)
      for (int x = 0; x < surface.width(); ++x)
        if (Near(surface.At(x, y), colour, tolerance)) ++n;
    return n;
  }
};

TEST_F(SoftwareRendererTest, SolidQuadCoversExactlyThePixelsWhoseCentresAreInside) {
  list.Add(ScreenRect(2, 3, 6, 5, Color::black()));
  list.Add(ScreenRect(10.4f, 0, 13.6f, 1, Color::black()));  // centres 10.5 .. 13.5
  Draw();
  // The first rectangle holds 4 columns by 2 rows of centres and the second 4 centres in a single
  // row, 12 pixels in all. The total also catches stray pixels that the probes below would miss.
  EXPECT_EQ(CountPixels(kBlack, 0), 4 * 2 + 4);
  for (int x = 2; x < 6; ++x)
    for (int y = 3; y < 5; ++y) EXPECT_TRUE(Near(ScreenPixel(surface, x, y), kBlack, 0)) << x << "," << y;
  // These neighbours have centres at x 1.5, x 6.5 and y 5.5, just outside the rectangle's 2 to 6
  // by 3 to 5.
  EXPECT_TRUE(Near(ScreenPixel(surface, 1, 3), kWhite, 0));
  EXPECT_TRUE(Near(ScreenPixel(surface, 6, 3), kWhite, 0));
  EXPECT_TRUE(Near(ScreenPixel(surface, 2, 5), kWhite, 0));
  EXPECT_TRUE(Near(ScreenPixel(surface, 10, 0), kBlack, 0));
  EXPECT_TRUE(Near(ScreenPixel(surface, 13, 0), kBlack, 0));
  EXPECT_TRUE(Near(ScreenPixel(surface, 14, 0), kWhite, 0));
}

// Giving a centre that lies exactly on an edge to one side only means that two quads sharing that
// edge paint the pixel once between them, neither twice nor not at all.
TEST_F(SoftwareRendererTest, EdgesThroughPixelCentresTakeTheLeftAndTopPixelsOnly) {
  // Every side runs through pixel centres: x 2.5 .. 6.5 covers pixels 2 to 5; the rows from the
  // top, at the screen's y 5 and 4, are in, the bottom one (y 3) is not.
  list.Add(ScreenRect(2.5f, 3.5f, 6.5f, 5.5f, Color::black()));
  Draw();
  EXPECT_EQ(CountPixels(kBlack, 0), 4 * 2);
  for (int x = 2; x < 6; ++x)
    for (int y = 4; y < 6; ++y) EXPECT_TRUE(Near(ScreenPixel(surface, x, y), kBlack, 0)) << x << "," << y;
}

TEST_F(SoftwareRendererTest, LaterItemsInTheDrawingOrderCoverEarlierOnes) {
  struct Case {
    bool redFirst;
    Rgba8 overlap;
  };
  // Both orders are tried, because a renderer that preferred one colour or one list position
  // regardless of order would still pass one of them.
  for (const Case& c : {Case{true, kBlue}, Case{false, kRed}}) {
    // Without this the quads of the first case would stay in the list and be drawn again below
    // those of the second.
    list.Clear();
    surface.Clear(Color::white());
    // The squares overlap from 8 to 12 on both axes, so (10, 10) shows the later one, while (2, 2)
    // and (17, 17) each lie in a single square.
    const DrawQuad red = ScreenRect(0, 0, 12, 12, Color::red());
    const DrawQuad blue = ScreenRect(8, 8, 20, 20, Color(0, 0, 1, 1));
    list.Add(c.redFirst ? red : blue);
    list.Add(c.redFirst ? blue : red);
    Draw();
    EXPECT_TRUE(Near(ScreenPixel(surface, 10, 10), c.overlap, 0)) << "red first: " << c.redFirst;
    EXPECT_TRUE(Near(ScreenPixel(surface, 2, 2), kRed, 0));
    EXPECT_TRUE(Near(ScreenPixel(surface, 17, 17), kBlue, 0));
  }
}

TEST_F(SoftwareRendererTest, TranslucentColourBlendsOverOpaqueAndClearTargets) {
  list.Add(ScreenRect(0, 0, 20, 20, Color(1, 0, 0, 0.5f)));
  Draw();
  // Red stays at 255 because both layers have it in full; green and blue keep half of the white,
  // 127.5, which the tolerance lets round either way.
  EXPECT_TRUE(Near(surface.At(5, 5), {255, 128, 128, 255}));

  // A target picture starts clear: the colour keeps its own alpha there.
  surface.Clear(Color::clear());
  Draw();
  // The surface stores colour multiplied by alpha, and At divides it out again, so
  // half-transparent red reads as full red with alpha 128.
  EXPECT_TRUE(Near(surface.At(5, 5), {255, 0, 0, 128}));
  // Two layers of one half make three quarters.
  Draw();
  // The surface was not cleared in between: 0.5 + 0.5 * (1 - 0.5) = 0.75, and 0.75 * 255 is about
  // 191.
  EXPECT_TRUE(Near(surface.At(5, 5), {255, 0, 0, 191}));
}

TEST_F(SoftwareRendererTest, TintMultipliesThePicture) {
  auto white = Solid(4, 4, kWhite);
  auto red = Solid(4, 4, kRed);
  DrawQuad a = ScreenRect(0, 0, 10, 20, Color(1, 0.5f, 0, 1));
  // The quad holds a raw pointer, so the shared pointer above has to outlive the drawing.
  a.picture = white.get();
  DrawQuad b = ScreenRect(10, 0, 20, 20, Color(0.5f, 0.5f, 0.5f, 0.5f));
  b.picture = red.get();
  list.Add(a);
  list.Add(b);
  Draw();
  EXPECT_TRUE(Near(surface.At(5, 10), {255, 128, 0, 255}));
  // Half-dark red at half alpha over white.
  EXPECT_TRUE(Near(surface.At(15, 10), {191, 128, 128, 255}));
}

TEST_F(SoftwareRendererTest, PictureCoordinatesMapAcrossTheQuadAndMirror) {
  Picture pic(2, 1);
  pic.at(0, 0) = kRed;
  pic.at(1, 0) = kBlue;
  for (bool mirrored : {false, true}) {
    list.Clear();
    surface.Clear(Color::white());
    DrawQuad q = ScreenRect(0, 0, 20, 10, Color::white());
    q.picture = &pic;
    if (mirrored) {
      // A horizontal mirror swaps the u of the left and right corners.
      for (Vector2& uv : q.uv) uv.x = 1 - uv.x;
    }
    list.Add(q);
    Draw();
    const Rgba8 left = mirrored ? kBlue : kRed, right = mirrored ? kRed : kBlue;
    // Two texels over 20 pixels have their centres at x 5 and 15. Columns 2 and 17 lie outside
    // that stretch, so each shows one pure texel even when the sampling blends between them.
    EXPECT_TRUE(Near(ScreenPixel(surface, 2, 5), left)) << "mirrored " << mirrored;
    EXPECT_TRUE(Near(ScreenPixel(surface, 17, 5), right)) << "mirrored " << mirrored;
    // Row 15 is above the quad's top edge at y 10 and must keep the background.
    EXPECT_TRUE(Near(ScreenPixel(surface, 10, 15), kWhite, 0));
  }
}

TEST_F(SoftwareRendererTest, RotatedQuadTurnsItsPicture) {
  // A bar 16 wide and 4 high around (10, 10), turned a quarter: 4 wide and 16 high.
  auto bar = Solid(16, 4, kRed);
  DrawQuad q;
  q.screenSpace = true;
  q.picture = bar.get();
  const float angle = 90 * kDeg2Rad;
  const Vector2 local[4] = {{-8, -2}, {8, -2}, {8, 2}, {-8, 2}};
  // A quarter turn sends (x, y) to (-y, x): the local corner (-8, -2) lands at (12, 2) and (8, 2)
  // at (8, 18). The bar then spans x 8 to 12 and y 2 to 18, apart from tiny float errors in the
  // sine and cosine.
  for (int i = 0; i < 4; ++i)
    q.corners[i] = {10 + local[i].x * std::cos(angle) - local[i].y * std::sin(angle),
                    10 + local[i].x * std::sin(angle) + local[i].y * std::cos(angle)};
  list.Add(q);
  Draw();
  EXPECT_TRUE(Near(ScreenPixel(surface, 10, 16), kRed));
  EXPECT_TRUE(Near(ScreenPixel(surface, 10, 3), kRed));
  // Columns 16 and 4 would be red if the bar had not been turned, since it would then reach from x
  // 2 to 18.
  EXPECT_TRUE(Near(ScreenPixel(surface, 16, 10), kWhite, 0));
  EXPECT_TRUE(Near(ScreenPixel(surface, 4, 10), kWhite, 0));
  EXPECT_EQ(CountPixels(kRed), 16 * 4);
}

TEST_F(SoftwareRendererTest, ClipRectangleLimitsAnItem) {
  // The quad fills the whole surface, so the clip rectangle alone decides which pixels turn red.
  DrawQuad q = ScreenRect(0, 0, 20, 20, Color::red());
  q.clipX = 5;
  q.clipY = 5;
  q.clipW = 10;
  q.clipH = 8;
  list.Add(q);
  Draw();
  EXPECT_EQ(CountPixels(kRed, 0), 10 * 8);
  EXPECT_TRUE(Near(ScreenPixel(surface, 4, 8), kWhite, 0));
  EXPECT_TRUE(Near(ScreenPixel(surface, 5, 8), kRed, 0));
  EXPECT_TRUE(Near(ScreenPixel(surface, 14, 12), kRed, 0));
  EXPECT_TRUE(Near(ScreenPixel(surface, 15, 12), kWhite, 0));
  // The clip's y counts from the bottom like the screen's: rows 5 to 12 are in. Counted from the
  // top, the same numbers would cover screen rows 7 to 14 and this pixel would be red.
  EXPECT_TRUE(Near(ScreenPixel(surface, 10, 13), kWhite, 0));
  EXPECT_TRUE(Near(ScreenPixel(surface, 10, 4), kWhite, 0));
}

TEST_F(SoftwareRendererTest, MaskedItemsShowOnlyInsideOrOnlyOutsideTheMasks) {
  struct Case {
    MaskInteraction interaction;
    Rgba8 left, right;
  };
  for (const Case& c :
       {Case{MaskInteraction::VisibleInsideMask, kRed, kWhite}, Case{MaskInteraction::VisibleOutsideMask, kWhite, kRed},
        Case{MaskInteraction::None, kRed, kRed}}) {
    list.Clear();
    surface.Clear(Color::white());
    // The mask is blue so that it would be noticed if it were painted itself: in the outside case
    // the left half must stay white.
    DrawQuad mask = ScreenRect(0, 0, 10, 20, Color(0, 0, 1, 1));
    mask.isMask = true;
    list.Add(mask);
    DrawQuad q = ScreenRect(0, 0, 20, 20, Color::red());
    q.maskInteraction = c.interaction;
    list.Add(q);
    Draw();
    EXPECT_TRUE(Near(ScreenPixel(surface, 3, 10), c.left, 0)) << static_cast<int>(c.interaction);
    EXPECT_TRUE(Near(ScreenPixel(surface, 16, 10), c.right, 0)) << static_cast<int>(c.interaction);
  }
}

TEST_F(SoftwareRendererTest, MaskPictureCountsOnlyAlphaAboveItsCutoff) {
  // Both texels are black and differ only in alpha, so the outcome depends on alpha alone. The
  // second has 30 / 255, about 0.12. The probes at x 3 and 16 fall beyond the two texel centres,
  // at x 5 and 15, and so see unmixed alphas.
  Picture maskPicture(2, 1);
  maskPicture.at(0, 0) = {0, 0, 0, 255};
  maskPicture.at(1, 0) = {0, 0, 0, 30};  // below the 0.2 cutoff
  DrawQuad mask = ScreenRect(0, 0, 20, 20, Color::white());
  mask.picture = &maskPicture;
  mask.isMask = true;
  list.Add(mask);
  DrawQuad q = ScreenRect(0, 0, 20, 20, Color(0, 1, 0, 1));
  q.maskInteraction = MaskInteraction::VisibleInsideMask;
  list.Add(q);
  Draw();
  EXPECT_TRUE(Near(ScreenPixel(surface, 3, 10), kGreen, 0));
  EXPECT_TRUE(Near(ScreenPixel(surface, 16, 10), kWhite, 0));
}

// With no mask in the list no pixel counts as inside one, so the left item must vanish entirely
// and the right one must appear in full.
TEST_F(SoftwareRendererTest, WithoutAnyMaskInsideItemsHideAndOutsideItemsShow) {
  DrawQuad inside = ScreenRect(0, 0, 10, 20, Color::red());
  inside.maskInteraction = MaskInteraction::VisibleInsideMask;
  DrawQuad outside = ScreenRect(10, 0, 20, 20, Color::red());
  outside.maskInteraction = MaskInteraction::VisibleOutsideMask;
  list.Add(inside);
  list.Add(outside);
  Draw();
  EXPECT_TRUE(Near(ScreenPixel(surface, 3, 10), kWhite, 0));
  EXPECT_TRUE(Near(ScreenPixel(surface, 16, 10), kRed, 0));
}

TEST_F(SoftwareRendererTest, AdditiveItemsAddTheirColour) {
  surface.Clear(Color::black());
  DrawQuad green = ScreenRect(0, 0, 20, 20, Color(0, 1, 0, 1));
  DrawQuad red = ScreenRect(0, 0, 20, 20, Color(1, 0, 0, 0.5f));
  red.blend = BlendMode::Additive;
  list.Add(green);
  list.Add(red);
  Draw();
  // The red adds 0.5 * 255, about 128, and the green below keeps its full 255. Normal blending
  // would have halved the green instead.
  EXPECT_TRUE(Near(surface.At(5, 5), {128, 255, 0, 255}));
}

TEST_F(SoftwareRendererTest, SharedEdgesAreBlendedOnceAndNeverLeaveGaps) {
  // Neighbours meeting at a fractional x, and a trapezoid (drawn as two triangles).
  list.Add(ScreenRect(0, 0, 7.3f, 10, Color(0, 0, 0, 0.5f)));
  // Pixel 7 has its centre at 7.5, right of the shared edge at 7.3, so it belongs to this quad
  // alone.
  list.Add(ScreenRect(7.3f, 0, 20, 10, Color(0, 0, 0, 0.5f)));
  DrawQuad trapezoid;
  trapezoid.screenSpace = true;
  trapezoid.corners[0] = {0, 10};
  trapezoid.corners[1] = {20, 10};
  trapezoid.corners[2] = {14.5f, 20};
  trapezoid.corners[3] = {3.2f, 20};
  trapezoid.tint = Color(0, 0, 0, 0.5f);
  list.Add(trapezoid);
  Draw();
  // One layer of half black over white leaves 127.5. A second layer would leave about 64, and a
  // gap would leave 255, so both errors fall far outside the tolerance.
  const Rgba8 half{128, 128, 128, 255};
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 10; ++y) ASSERT_TRUE(Near(ScreenPixel(surface, x, y), half)) << x << "," << y;
  // Collects the distinct reds in the trapezoid's rows. A pixel blended by both triangles would
  // add a third value near 64.
  std::set<int> values;
  for (int y = 10; y < 20; ++y)
    for (int x = 0; x < 20; ++x) values.insert(ScreenPixel(surface, x, y).r);
  // Only untouched white and one layer of half black: no pixel painted twice along the diagonal.
  EXPECT_LE(values.size(), 2u) << ::testing::PrintToString(values);
  // Both the ground and the blended colour must occur, so an undrawn trapezoid fails too. Half of
  // 255 may round down or up.
  EXPECT_TRUE(values.count(255) && (values.count(127) || values.count(128))) << ::testing::PrintToString(values);
}

TEST_F(SoftwareRendererTest, BilinearSamplingBlendsAndNearestKeepsTexelsWhole) {
  Picture pic(2, 1);
  pic.at(0, 0) = kBlack;
  pic.at(1, 0) = kWhite;
  // A strip of 100 pixels gives the blend between the two texel centres about 50 pixels, from x 25
  // to 75, enough for many distinct greys.
  Surface strip(100, 1);
  for (Sampling sampling : {Sampling::Bilinear, Sampling::Nearest}) {
    renderer.sampling = sampling;
    list.Clear();
    // Red ground makes an unpainted pixel fail the comparison of red with green below, since a
    // painted one is grey.
    strip.Clear(Color::red());
    DrawQuad q = ScreenRect(0, 0, 100, 1, Color::white());
    q.picture = &pic;
    list.Add(q);
    DrawInOrder(renderer, list, strip);
    std::set<int> values;
    // Starting below 0 lets the first pixel be black.
    int previous = -1;
    for (int x = 0; x < 100; ++x) {
      const Rgba8 p = strip.At(x, 0);
      ASSERT_EQ(p.r, p.g);
      ASSERT_GE(p.r, previous) << "not monotonic at " << x;
      previous = p.r;
      values.insert(p.r);
    }
    if (sampling == Sampling::Bilinear) {
      EXPECT_GT(values.size(), 20u);
      // Pixel 50 has its centre at 50.5, which is 0.51 of the way from the black texel's centre to
      // the white one's: about 130, within the allowed 4.
      EXPECT_NEAR(strip.At(50, 0).r, 128, 4);
    } else {
      EXPECT_EQ(values, (std::set<int>{0, 255}));
      // With nearest sampling the change falls exactly at the middle: centre 49.5 maps to 0.99
      // texels, still the first, and 50.5 to 1.01, the second.
      EXPECT_EQ(strip.At(49, 0).r, 0);
      EXPECT_EQ(strip.At(50, 0).r, 255);
    }
  }
}

TEST_F(SoftwareRendererTest, BadItemsDrawNothingAndDoNotCrash) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  list.Add(ScreenRect(nan, 0, 10, 10, Color::red()));
  list.Add(ScreenRect(-1e30f, -1e30f, 1e30f, 1e30f, Color::red()));
  list.Add(ScreenRect(5, 5, 5, 15, Color::red()));  // no area
  Picture empty;
  DrawQuad noPixels = ScreenRect(0, 0, 20, 20, Color::red());
  noPixels.picture = &empty;
  list.Add(noPixels);
  DrawQuad squashed = ScreenRect(0, 0, 20, 20, Color::red());
  auto pic = Solid(2, 2, kRed);
  squashed.picture = pic.get();
  // Copying the lower corners onto the upper ones flattens the quad to a line along y 0, while its
  // picture coordinates still span both directions.
  squashed.corners[2] = squashed.corners[1];  // a degenerate picture mapping
  squashed.corners[3] = squashed.corners[0];
  list.Add(squashed);
  DrawInOrder(renderer, list, surface);
  // References past the end of the lists are skipped.
  list.mutableDrawOrder().push_back({false, 999});
  list.mutableDrawOrder().push_back({true, 999});
  // Calls the renderer directly, because DrawInOrder would rebuild the order and drop the two bad
  // references.
  renderer.Draw(list, {}, surface);
  // Every one of the 400 pixels must still be exactly white, so no bad item left a trace, not even
  // the huge quad that would span the surface.
  EXPECT_EQ(CountPixels(kWhite, 0), 20 * 20);
}

TEST_F(SoftwareRendererTest, PicturesAreConvertedOnceAndAgainWhenChanged) {
  auto pic = Solid(4, 4, kRed);
  DrawQuad q = ScreenRect(0, 0, 20, 20, Color::white());
  q.picture = pic.get();
  list.Add(q);
  // Ends each frame as a program would, so the count also shows that the converted picture
  // survives from one frame to the next.
  for (int frame = 0; frame < 3; ++frame) {
    Draw();
    renderer.EndFrame();
  }
  EXPECT_EQ(renderer.pictures().conversions(), 1u);
  EXPECT_TRUE(Near(surface.At(10, 10), kRed, 0));

  for (Rgba8& p : pic->pixels()) p = kBlue;
  // The pixels were changed in place, so the picture's address and size are the same as before.
  // This call is what makes the cache convert it again.
  pic->MarkChanged();
  Draw();
  EXPECT_EQ(renderer.pictures().conversions(), 2u);
  EXPECT_TRUE(Near(surface.At(10, 10), kBlue, 0));
}

TEST_F(SoftwareRendererTest, PicturesNotDrawnForAWhileAreForgotten) {
  auto pic = Solid(4, 4, kRed);
  DrawQuad q = ScreenRect(0, 0, 20, 20, Color::white());
  q.picture = pic.get();
  list.Add(q);
  Draw();
  EXPECT_EQ(renderer.pictures().size(), 1u);
  // Runs one frame end more than kKeepFrames, enough to pass the limit without drawing the picture
  // again.
  for (uint64_t i = 0; i <= PictureCache::kKeepFrames; ++i) renderer.EndFrame();
  EXPECT_EQ(renderer.pictures().size(), 0u);
}

TEST(SurfaceTest, KeepsPremultipliedPixelsAndGivesStraightOnes) {
  // Width and height differ, so a copy that swapped them would be caught below.
  Surface s(3, 2);
  s.Clear(Color(1, 0.5f, 0, 0.5f));
  EXPECT_EQ(PixelWord::A(s.row(0)[0]), 128u);
  EXPECT_EQ(PixelWord::R(s.row(0)[0]), 128u);  // premultiplied
  EXPECT_TRUE(Near(s.At(2, 1), {255, 128, 0, 128}));
  EXPECT_EQ(s.At(3, 0), Rgba8{});  // outside
  Picture p;
  s.CopyTo(p);
  ASSERT_EQ(p.width(), 3);
  ASSERT_EQ(p.height(), 2);
  EXPECT_TRUE(Near(p.at(1, 1), {255, 128, 0, 128}));
  s.Clear(Color::clear());
  // At zero alpha there is no colour to divide out, and the pixel must read as the plain default
  // value.
  EXPECT_EQ(s.At(0, 0), Rgba8{});
}
}  // namespace

namespace {
// The processor-specific bilinear span and the portable one paint the same picture.
TEST(RasterizerPathsTest, SimdAndPortableSpansAgree) {
  Picture pic(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      pic.at(x, y) = {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60), 200,
                      static_cast<uint8_t>((x * 37 + y * 91) % 256)};
  DrawList list;
  for (int i = 0; i < 6; ++i) {
    DrawQuad q;
    q.screenSpace = true;
    q.picture = &pic;
    // The corners sit a quarter turn apart on a circle of radius r, which makes turned squares.
    // They grow from radius 8 to 23, and the last one runs over the right and top edges of the
    // target.
    const float a = i * 0.7f, cx = 20 + i * 9.0f, cy = 25 + (i % 3) * 7.0f, r = 8 + i * 3.0f;
    for (int k = 0; k < 4; ++k) {
      const float t = a + k * kPi / 2;
      q.corners[k] = {cx + r * std::cos(t), cy + r * std::sin(t)};
    }
    q.tint = i % 2 ? Color(1, 0.6f, 0.3f, 0.8f) : Color::white();
    q.blend = i == 4 ? BlendMode::Additive : BlendMode::Normal;
    list.Add(q);
  }
  Surface simd(80, 50), portable(80, 50);
  for (bool useSimd : {true, false}) {
    // A new renderer for each pass keeps converted pictures and settings from carrying over
    // between the two.
    SoftwareRenderer renderer;
    renderer.useSimd = useSimd;
    Surface& s = useSimd ? simd : portable;
    s.Clear(Color(0.2f, 0.4f, 0.6f, 1));
    DrawInOrder(renderer, list, s);
  }
  int differing = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 80; ++x) {
      // The two paths may round differently, so each channel may be off by 3. The check after the
      // loop limits how many pixels may differ at all, to fewer than 2000 of the 4000.
      ASSERT_TRUE(Near(simd.At(x, y), portable.At(x, y), 3)) << x << "," << y;
      differing += !(simd.At(x, y) == portable.At(x, y));
    }
  EXPECT_LT(differing, 80 * 50 / 2);
}
}  // namespace

namespace {
// Spans drawn four, two or one pixel at a time give exactly the pixels of the one-pixel path: turned,
// stretched, shrunk, mirrored, tinted, translucent, additive and clear-edged pictures, over opaque and
// translucent ground, spans of every length from one pixel up, and pictures sampled past their edges.
TEST(RasterizerPathsTest, WideSpansGiveExactlyTheOnePixelPathsPixels) {
  if (!Rasterizer::WideSpansAvailable()) GTEST_SKIP() << "this processor has no AVX2";
  Picture pic(23, 17);
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 23; ++x) {
      // Diagonal stripes and the two left columns are clear, so spans cross between clear and
      // drawn texels many times.
      const bool clear = (x + y) % 7 == 0 || x < 2;
      pic.at(x, y) = {static_cast<uint8_t>(x * 11), static_cast<uint8_t>(y * 15), static_cast<uint8_t>(255 - x * 9),
                      clear ? uint8_t{0} : static_cast<uint8_t>(x * y % 3 == 0 ? 255 : (x * 37 + y * 91) % 256)};
    }
  DrawList list;
  for (int i = 0; i < 40; ++i) {
    DrawQuad q;
    q.screenSpace = true;
    q.picture = &pic;
    // The radius runs from 0.7, a square about one pixel across, up to 52.7, which yields both
    // very short and long spans.
    const float a = i * 0.37f, cx = 10 + (i * 23) % 180, cy = 12 + (i * 17) % 100, r = 0.7f + (i % 9) * 6.5f;
    for (int k = 0; k < 4; ++k) {
      const float t = a + k * kPi / 2;
      // Odd quads are stretched sideways after turning, so their corners are no longer square and
      // texels step unevenly along a row.
      q.corners[k] = {cx + r * std::cos(t) * (i % 2 ? 1.6f : 1.0f), cy + r * std::sin(t)};
    }
    if (i % 5 == 3) std::swap(q.uv[0], q.uv[1]), std::swap(q.uv[2], q.uv[3]);  // mirrored
    // Maps the coordinates 0 to 1 onto -0.2 to 1.2, so a fifth of the picture's size is sampled
    // beyond each edge.
    if (i % 6 == 1) for (auto& uv : q.uv) uv = uv * 1.4f - Vector2{0.2f, 0.2f};  // past the edges
    q.tint = i % 3 == 0 ? Color::white() : Color(1, 0.6f, 0.3f, i % 4 == 0 ? 1.0f : 0.55f);
    q.blend = i % 7 == 2 ? BlendMode::Additive : BlendMode::Normal;
    list.Add(q);
  }
  Surface wide(200, 120), narrow(200, 120);
  for (Surface* s : {&wide, &narrow}) {
    SoftwareRenderer renderer;
    renderer.useWide = s == &wide;
    // One band for both renderers leaves useWide as the one setting that differs.
    renderer.SetBandCount(1);
    s->Clear(Color(0.2f, 0.4f, 0.6f, 0.7f));
    DrawInOrder(renderer, list, *s);
  }
  int painted = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 200; ++x) {
      // Compares the stored premultiplied words without tolerance, since converting to straight
      // colours first could round a small difference away.
      ASSERT_EQ(wide.row(y)[x], narrow.row(y)[x]) << x << "," << y;
      // The last pixel of the top row stands for the untouched ground here.
      painted += narrow.row(y)[x] != narrow.row(0)[199];
    }
  EXPECT_GT(painted, 200 * 120 / 4);  // the pictures really cover much of the target
}
}  // namespace

namespace {
// Skipping the clear margins of pictures changes no pixel: upright, turned, mirrored, magnified and
// shrunk pictures with wide clear borders, rows with holes, a wholly clear picture, and pictures
// whose drawn part reaches an edge (sampled past it), in both samplings and all span paths.
TEST(RasterizerPathsTest, SkippingClearMarginsGivesTheSamePixels) {
  Picture framed(40, 30), clear(8, 8), edge(10, 10);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      // Leaves clear borders of different widths on the four sides, and a hole at x 15 to 19 in
      // row 12, so a row's drawn part is not always one unbroken run.
      const bool drawn = x >= 9 && x < 31 && y >= 6 && y < 25 && !(y == 12 && x > 14 && x < 20);
      framed.at(x, y) = drawn ? Rgba8{static_cast<uint8_t>(x * 6), 200, static_cast<uint8_t>(y * 8),
                                      static_cast<uint8_t>(x % 3 ? 255 : 120)}
                              : Rgba8{};
    }
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) edge.at(x, y) = x >= 6 ? Rgba8{250, 20, 90, 255} : Rgba8{};
  const Picture* pictures[] = {&framed, &clear, &edge};
  DrawList list;
  for (int i = 0; i < 36; ++i) {
    DrawQuad q;
    q.screenSpace = true;
    q.picture = pictures[i % 3];
    // Every fourth quad has no turn. With the extra eighth of a turn added below, its corners lie
    // on the diagonals and its sides are upright.
    const float a = i % 4 == 0 ? 0 : i * 0.41f, cx = 15 + (i * 29) % 170, cy = 14 + (i * 13) % 95;
    const float r = 3 + (i % 7) * 9.0f;
    for (int k = 0; k < 4; ++k) {
      const float t = a + kPi / 4 + k * kPi / 2;
      q.corners[k] = {cx + r * std::cos(t), cy + r * std::sin(t)};
    }
    if (i % 5 == 2) std::swap(q.uv[0], q.uv[1]), std::swap(q.uv[2], q.uv[3]);
    if (i % 6 == 5) for (auto& uv : q.uv) uv = uv * 1.5f - Vector2{0.25f, 0.25f};
    q.tint = i % 2 ? Color::white() : Color(0.8f, 1, 0.5f, 0.7f);
    q.blend = i % 9 == 4 ? BlendMode::Additive : BlendMode::Normal;
    list.Add(q);
  }
  for (Sampling sampling : {Sampling::Bilinear, Sampling::Nearest})
    for (int path = 0; path < 3; ++path) {
      SCOPED_TRACE(testing::Message() << "nearest " << (sampling == Sampling::Nearest) << ", path " << path);
      Surface clipped(200, 120), whole(200, 120);
      uint64_t counted[2] = {0, 0};
      for (Surface* s : {&clipped, &whole}) {
        SoftwareRenderer renderer;
        renderer.sampling = sampling;
        renderer.useSimd = path >= 1;
        renderer.useWide = path >= 2;
        renderer.clipToContent = s == &clipped;
        renderer.SetBandCount(1);
        s->Clear(Color(0.1f, 0.3f, 0.5f, 0.8f));
        DrawInOrder(renderer, list, *s);
        // The comparison yields 0 for the clipped surface and 1 for the whole one, so each count
        // goes to its own slot.
        counted[s == &whole] = renderer.stats().pixels;
      }
      EXPECT_EQ(counted[0], counted[1]);  // the skipped pixels still count as covered
      for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_EQ(clipped.row(y)[x], whole.row(y)[x]) << x << "," << y;
    }
}

// Items wholly under a later upright opaque item are left out, and the background under one that
// covers the whole target is not cleared: the pixels stay exactly those of drawing everything, and
// the pixels touched show what was left out. An item is an occluder only when it surely paints
// every pixel it covers opaque.
TEST(CoveredItemsTest, ItemsUnderOpaqueOnesAreLeftOutWithTheSamePixels) {
  constexpr int kW = 64, kH = 48;
  Picture opaque(16, 12), almost(16, 12), noise(9, 7);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) {
      opaque.at(x, y) = {static_cast<uint8_t>(x * 15), static_cast<uint8_t>(y * 20), 90, 255};
      almost.at(x, y) = opaque.at(x, y);
    }
  // A single texel with alpha 254 is enough to stop the whole picture from counting as opaque.
  almost.at(7, 5).a = 254;
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) noise.at(x, y) = {200, static_cast<uint8_t>(x * 28), static_cast<uint8_t>(y * 36), static_cast<uint8_t>(60 + x * 20)};
  // Under: a translucent picture and two colours.
  auto under = [&](DrawList& list) {
    DrawQuad a = ScreenRect(10, 8, 30, 22, Color(1, 0.8f, 0.9f, 0.8f));
    a.picture = &noise;
    list.Add(a);
    list.Add(ScreenRect(34.5f, 20.25f, 50, 40, Color(0.2f, 0.4f, 0.9f, 0.6f)));
    // Its right column of pixels just past the edge of the cover over both items (at x = 52).
    list.Add(ScreenRect(50, 38, 52.7f, 43, Color(0.2f, 0.9f, 0.1f, 0.7f)));
  };
  struct Case {
    const char* name;
    DrawQuad cover;
    bool hides;  // the items under it are left out
  };
  // Reaches past the target on all sides, so covering is judged by the pixels on the target and
  // not by matching edges.
  DrawQuad full = ScreenRect(-3, -2, kW + 3, kH + 2, Color::white());
  full.picture = &opaque;
  // Takes the quad by value, so each case changes its own copy and the shared full cover stays as
  // it is.
  auto with = [](DrawQuad q, auto change) {
    change(q);
    return q;
  };
  const Case cases[] = {
      {"an opaque picture over the whole target", full, true},
      {"an opaque colour over the whole target", ScreenRect(0, 0, kW, kH, Color(0.3f, 0.6f, 0.2f, 1)), true},
      {"an opaque colour over both items only", ScreenRect(8, 6, 52, 42, Color(0.9f, 1, 0.8f, 1)), true},
      {"a tint just short of opaque", with(full, [](DrawQuad& q) { q.tint.a = 0.99f; }), false},
      {"a picture with one texel short of opaque", with(full, [&](DrawQuad& q) { q.picture = &almost; }), false},
      {"added, not blended", with(full, [](DrawQuad& q) { q.blend = BlendMode::Additive; }), false},
      {"drawn outside the masks", with(full, [](DrawQuad& q) { q.maskInteraction = MaskInteraction::VisibleOutsideMask; }), false},
      {"turned a little", with(full, [](DrawQuad& q) { q.corners[1].y += 0.5f, q.corners[2].y += 0.5f; }), false},
      {"short of the items' edges", with(full, [](DrawQuad& q) { q.corners[0] = {11, 9}, q.corners[1] = {30, 9}, q.corners[2] = {30, 22}, q.corners[3] = {11, 22}; }), false},
      {"clipped off one item", with(full, [](DrawQuad& q) { q.clipX = 0, q.clipY = 0, q.clipW = 28, q.clipH = kH; }), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface drawn[2] = {Surface(kW, kH), Surface(kW, kH)};
    uint64_t touched[2] = {};
    for (int skip = 0; skip < 2; ++skip) {
      DrawList list;
      under(list);
      list.Add(c.cover);
      // Over it a translucent item, and an item inside a mask (the mask written under the cover).
      DrawQuad mask = ScreenRect(40, 2, 60, 14, Color::white());
      mask.isMask = true;
      DrawQuad inside = ScreenRect(36, 0, 64, 16, Color(1, 0.2f, 0.2f, 0.7f));
      inside.maskInteraction = MaskInteraction::VisibleInsideMask;
      DrawQuad over = ScreenRect(20, 30, 44, 46, Color(1, 1, 0, 0.5f));
      list.Add(over);
      auto& order = list.mutableDrawOrder();
      order.clear();
      // The size before adding is the index the mask is about to get. Masks must be drawn before
      // the items they affect, so it goes first: the order becomes 5, then 0 to 4, then 6 for the
      // item inside it.
      order.push_back({false, static_cast<uint32_t>(list.quads().size())});
      list.Add(mask);
      // Stops one short of the end, because the last quad is the mask already placed at the front.
      for (uint32_t i = 0; i + 1 < list.quads().size(); ++i) order.push_back({false, i});
      order.push_back({false, static_cast<uint32_t>(list.quads().size())});
      list.Add(inside);
      SoftwareRenderer renderer;
      renderer.skipCovered = skip == 1;
      // The skipping pass also runs in two bands, so its results must hold when the target is
      // split.
      renderer.SetBandCount(skip ? 2 : 1);
      // This colour differs from the background passed to Draw. If the background were wrongly
      // left out where it shows, this one would appear and the pixels would not match.
      drawn[skip].Clear(Color(0.9f, 0.1f, 0.6f, 1));
      renderer.Draw(list, {}, drawn[skip], Color(0.1f, 0.2f, 0.3f, 1));
      touched[skip] = renderer.stats().pixels;
    }
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) ASSERT_EQ(drawn[1].row(y)[x], drawn[0].row(y)[x]) << x << "," << y;
    // Equal pictures alone would not show that anything was skipped. The count must drop where the
    // cover hides items, and must stay the same where it does not qualify.
    if (c.hides)
      EXPECT_LT(touched[1], touched[0]);
    else
      EXPECT_EQ(touched[1], touched[0]);
  }
}
}  // namespace
