// Text drawn with the DejaVu fonts: pictures of lines, their placement by alignment, the measures
// layout gets, and the cache of line pictures.

#include <gtest/gtest.h>

#include "platform/render/TextMetrics.h"
#include "platform/raster/RenderTestSupport.h"
#include "platform/sdl/TtfText.h"

using namespace rendertest;

namespace {
// TtfText is tested in two ways: asked directly for line pictures and measures, and plugged into a
// SoftwareRenderer whose output is searched for red pixels. The helper builds red text in screen
// space, drawn on a white surface so that letters and ground are easy to tell apart. Expected
// widths come from the same TtfText rather than from fixed numbers. Cached pictures age by calls
// to EndFrame, so the cache test depends on how rendering and frame ends alternate.
DrawText Line(std::string s, float size, TextAlign align = TextAlign::Center) {
  DrawText t;
  t.text = std::move(s);
  t.size = size;
  t.align = align;
  t.screenSpace = true;
  t.color = Color::red();
  return t;
}

// Columns of the surface that hold any red.
std::pair<int, int> RedColumns(const Surface& s) {
  // These starting values give lo > hi when no red is found, so a blank surface cannot pass for a
  // drawn line.
  int lo = s.width(), hi = -1;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      Rgba8 p = s.At(x, y);
      // White has a green of 255 and fails the second test, as do the faint, mostly white pixels
      // at the letters' edges.
      if (p.r > 200 && p.g < 120) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
    }
  return {lo, hi};
}

TEST(TtfTextTest, LinesBecomeWhitePicturesAsTallAsTheFontsLine) {
  TtfText text;
  ASSERT_TRUE(text.available()) << "fonts-dejavu-core is needed";
  const Picture* p = text.Render(Line("Hello", 20), 20, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_GE(p->height(), 20);
  EXPECT_LE(p->height(), 30);
  // The picture is whole pixels wide while the measure is a fraction, hence the small tolerance.
  EXPECT_NEAR(p->width(), text.Width("Hello", 20, false, false), 2);
  int opaque = 0;
  for (const Rgba8& px : p->pixels()) {
    // The text asks for red, yet the picture is white even where it is transparent: the shape is
    // in alpha alone, and the colour comes in when the line is drawn.
    ASSERT_EQ(px.r, 255);
    opaque += px.a > 200;
  }
  EXPECT_GT(opaque, 40);
  EXPECT_EQ(text.Render(Line("", 20), 20, 0), nullptr);
}

TEST(TtfTextTest, AlignmentPlacesTheLineAgainstItsAnchor) {
  TtfText text;
  ASSERT_TRUE(text.available());
  SoftwareRenderer renderer;
  // The renderer is given a pointer, so the text is declared first and outlives it.
  renderer.SetTextPictures(&text);
  struct Case {
    TextAlign align;
    int expectLo, expectHi;  // where the red must start and end (approximately)
  };
  // If the line were 60 wide, left would span 100 to 160, centre 70 to 130 and right 40 to 100.
  // The tolerance of 3 covers rounding and the blank space beside the outer letters.
  const int width = static_cast<int>(text.Width("Flumbits", 16, false, false));
  for (const Case& c :
       {Case{TextAlign::Left, 100, 100 + width}, Case{TextAlign::Center, 100 - width / 2, 100 + width / 2},
        Case{TextAlign::Right, 100 - width, 100}}) {
    Surface s(200, 40);
    s.Clear(Color::white());
    DrawList list;
    DrawText t = Line("Flumbits", 16, c.align);
    t.position = {100, 20};
    list.Add(t);
    DrawInOrder(renderer, list, s);
    auto [lo, hi] = RedColumns(s);
    EXPECT_NEAR(lo, c.expectLo, 3) << static_cast<int>(c.align);
    EXPECT_NEAR(hi, c.expectHi, 3) << static_cast<int>(c.align);
  }
}

TEST(TtfTextTest, MeasuresGrowWithSizeAndTextAndServeLayout) {
  {
    // The block ends this object's life before the last check, which expects the simple measure
    // again: 0.55 * 10 * 5 letters = 27.5.
    TtfText text;
    ASSERT_TRUE(text.available());
    const float a = text.Width("Hello", 10, false, false), b = text.Width("Hello", 20, false, false);
    EXPECT_NEAR(b, 2 * a, 0.01f * b);
    EXPECT_GT(text.Width("Hello world", 10, false, false), a);
    EXPECT_GT(text.Width("Hello", 10, true, false), a);  // bold is wider
    EXPECT_GT(text.LineHeight(10), 10);
    EXPECT_LT(text.LineHeight(10), 13);

    // The generation has to change on installing, so that whoever kept older measures can tell
    // they are stale.
    const uint32_t before = TextMetrics::generation();
    text.InstallMetrics();
    EXPECT_NE(TextMetrics::generation(), before);
    EXPECT_FLOAT_EQ(TextMetrics::Width("Hello", 10), a);
    EXPECT_FLOAT_EQ(TextMetrics::LineHeight(10), text.LineHeight(10));
  }
  // Gone with the fonts: the simple measure is back.
  EXPECT_FLOAT_EQ(TextMetrics::Width("Hello", 10), 0.55f * 10 * 5);
}

TEST(TtfTextTest, LinePicturesAreReusedWhileDrawnAndForgottenAfter) {
  TtfText text;
  ASSERT_TRUE(text.available());
  const Picture* first = text.Render(Line("Again", 18), 18, 0);
  for (int i = 0; i < 5; ++i) {
    // The same pointer means the same picture. Asking again before each EndFrame keeps it in use,
    // so six requests cost one render.
    EXPECT_EQ(text.Render(Line("Again", 18), 18, 0), first);
    text.EndFrame();
  }
  EXPECT_EQ(text.renderCount(), 1u);
  text.Render(Line("Again", 18, TextAlign::Left), 18, 0);  // another layout is another picture
  EXPECT_EQ(text.renderCount(), 2u);
  // Both layouts use one size, so they share one open font.
  EXPECT_EQ(text.openFontCount(), 1u);
  // The loop runs kKeepFrames + 1 times, one frame more than an unused picture is kept. The
  // pointer in first is not used after this.
  for (uint64_t i = 0; i <= TtfText::kKeepFrames; ++i) text.EndFrame();
  EXPECT_EQ(text.cachedCount(), 0u);
  EXPECT_EQ(text.openFontCount(), 0u);  // the size is closed too
  // A new line after the old ones are gone renders afresh.
  ASSERT_NE(text.Render(Line("Other", 18), 18, 0), nullptr);
  // The count covers the object's whole life: dropping pictures from the cache does not lower it.
  EXPECT_EQ(text.renderCount(), 3u);
}

TEST(TtfTextTest, RotatedTextTurnsAboutItsAnchor) {
  TtfText text;
  ASSERT_TRUE(text.available());
  SoftwareRenderer renderer;
  renderer.SetTextPictures(&text);
  Surface s(100, 100);
  s.Clear(Color::white());
  DrawList list;
  DrawText t = Line("IIIIIIII", 16, TextAlign::Left);
  t.position = {50, 50};
  t.rotationDeg = 90;  // reads upwards from the anchor
  list.Add(t);
  DrawInOrder(renderer, list, s);
  int above = 0, right = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      Rgba8 p = s.At(x, y);
      if (p.r > 200 && p.g < 120) {
        // Surface rows count down from the top, so a smaller y is higher up. An unturned line
        // would run right from x 50; turned, it is a narrow upright strip that leaves the columns
        // past 60 white.
        above += y < 48;  // rows above the anchor
        right += x > 60;
      }
    }
  EXPECT_GT(above, 20);
  EXPECT_EQ(right, 0);
}
}  // namespace
