// Text layout: line breaks, wrapping at spaces, alignment in a box, runs, and the metric hook;
// world text meshes placed by it.

#include <gtest/gtest.h>

#include "RenderTestHelpers.h"
#include "platform/core/EngineFixture.h"
#include "platform/render/Frame.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TextMetrics.h"

namespace {
std::string PieceText(const std::vector<TextRun>& runs, const TextPiece& p) {
  return runs[p.run].text.substr(p.start, p.length);
}
std::vector<TextRun> Plain(const char* text) {
  TextRun r;
  r.text = text;
  return {r};
}
// Restores the default measure when a test replaced it.
struct MetricsGuard {
  ~MetricsGuard() {
    TextMetrics::SetWidthFunction(nullptr);
    TextMetrics::SetLineHeightFunction(nullptr);
  }
};
}  // namespace

TEST(TextMetrics, DefaultMeasureCountsCharactersNotBytes) {
  EXPECT_FLOAT_EQ(TextMetrics::Width("abcd", 10), 22.0f);
  EXPECT_FLOAT_EQ(TextMetrics::Width("한국어", 10), 16.5f);  // three characters in nine bytes
  EXPECT_FLOAT_EQ(TextMetrics::LineHeight(10), 12.0f);
  EXPECT_EQ(TextMetrics::CountCodePoints("Pусский"), 7);
}

TEST(TextLayout, WrapsAtSpacesAndTrimsLineEnds) {
  auto runs = Plain("hello world again");
  TextLayoutSettings s;
  s.size = 10;  // 5.5 per character, lines 12 apart
  s.anchor = TextAnchor::UpperLeft;
  s.wrapWidth = 40;
  s.boxX = 0, s.boxY = 0, s.boxW = 40, s.boxH = 100;
  TextLayoutResult out;
  LayoutText(runs, s, out);
  ASSERT_EQ(out.lineCount, 3);
  ASSERT_EQ(out.pieces.size(), 3u);
  EXPECT_EQ(PieceText(runs, out.pieces[0]), "hello");
  EXPECT_EQ(PieceText(runs, out.pieces[1]), "world");
  EXPECT_EQ(PieceText(runs, out.pieces[2]), "again");
  EXPECT_FLOAT_EQ(out.pieces[0].y, 94);
  EXPECT_FLOAT_EQ(out.pieces[1].y, 82);
  EXPECT_FLOAT_EQ(out.pieces[0].x, 0);
  EXPECT_EQ(out.pieces[0].align, TextAlign::Left);
  EXPECT_FLOAT_EQ(out.height, 36);
  EXPECT_FLOAT_EQ(out.width, 27.5f);
}

TEST(TextLayout, AnchorsPlaceLinesInTheBox) {
  struct Case {
    TextAnchor anchor;
    float x, y;
    TextAlign align;
  };
  // One line "abcd" (22 wide, 12 high) in a box at (10, 20) of 100 x 50.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 10, 64, TextAlign::Left},     {TextAnchor::UpperCenter, 60, 64, TextAlign::Center},
      {TextAnchor::MiddleRight, 110, 45, TextAlign::Right}, {TextAnchor::LowerLeft, 10, 26, TextAlign::Left},
      {TextAnchor::LowerCenter, 60, 26, TextAlign::Center},
  };
  auto runs = Plain("abcd");
  for (const Case& c : cases) {
    TextLayoutSettings s;
    s.size = 10;
    s.anchor = c.anchor;
    s.boxX = 10, s.boxY = 20, s.boxW = 100, s.boxH = 50;
    TextLayoutResult out;
    LayoutText(runs, s, out);
    ASSERT_EQ(out.pieces.size(), 1u);
    EXPECT_FLOAT_EQ(out.pieces[0].x, c.x) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(out.pieces[0].y, c.y) << static_cast<int>(c.anchor);
    EXPECT_EQ(out.pieces[0].align, c.align);
  }
}

TEST(TextLayout, RunsOnOneLineAreLaidEndToEnd) {
  std::vector<TextRun> runs(3);
  runs[0].text = "ab ";
  runs[1].text = "cd";
  runs[1].bold = true;
  runs[2].text = "ef";
  runs[2].size = 20;
  TextLayoutSettings s;
  s.size = 10;
  s.anchor = TextAnchor::MiddleCenter;  // around the point (0, 0)
  TextLayoutResult out;
  LayoutText(runs, s, out);
  ASSERT_EQ(out.pieces.size(), 3u);
  // Widths 16.5 + 11 + 22 = 49.5, centred: starts at -24.75.
  EXPECT_FLOAT_EQ(out.pieces[0].x, -24.75f);
  EXPECT_FLOAT_EQ(out.pieces[1].x, -24.75f + 16.5f);
  EXPECT_FLOAT_EQ(out.pieces[2].x, -24.75f + 27.5f);
  EXPECT_EQ(out.pieces[1].align, TextAlign::Left);
  EXPECT_TRUE(out.pieces[1].bold);
  EXPECT_FLOAT_EQ(out.pieces[2].size, 20);
  // The line is as high as its largest run.
  EXPECT_FLOAT_EQ(out.height, 24);
}

TEST(TextLayout, LineBreaksEmptyLinesAndEmptyText) {
  TextLayoutSettings s;
  s.size = 10;
  TextLayoutResult out;
  auto two = Plain("a\n\nb");
  LayoutText(two, s, out);
  EXPECT_EQ(out.lineCount, 3);
  ASSERT_EQ(out.pieces.size(), 2u);
  EXPECT_FLOAT_EQ(out.pieces[0].y - out.pieces[1].y, 24);
  auto none = Plain("");
  LayoutText(none, s, out);
  EXPECT_EQ(out.lineCount, 0);
  EXPECT_TRUE(out.pieces.empty());
  // A word longer than the wrap width stays whole on its own line.
  auto longWord = Plain("abcdefghij k");
  s.wrapWidth = 20;
  LayoutText(longWord, s, out);
  ASSERT_EQ(out.pieces.size(), 2u);
  EXPECT_EQ(PieceText(longWord, out.pieces[0]), "abcdefghij");
}

TEST(TextLayout, BackendMeasureReplacesTheDefault) {
  MetricsGuard guard;
  const uint32_t before = TextMetrics::generation();
  TextMetrics::SetWidthFunction([](std::string_view s, float size, bool, bool) { return size * s.size(); });
  EXPECT_NE(TextMetrics::generation(), before);
  auto runs = Plain("ab cd");
  TextLayoutSettings s;
  s.size = 10;
  s.wrapWidth = 45;  // "ab cd" is 50 now, 27.5 with the default
  TextLayoutResult out;
  LayoutText(runs, s, out);
  EXPECT_EQ(out.lineCount, 2);
  TextMetrics::SetWidthFunction(nullptr);
  LayoutText(runs, s, out);
  EXPECT_EQ(out.lineCount, 1);
}

TEST_F(EngineTest, TextMeshDrawsALinePerRowAtItsTransform) {
  Camera* cam = MakeCamera();
  GameObject* go = GameObject::Create("label");
  go->transform()->SetLocalPosition({1, 2, 0});
  go->transform()->SetLocalScale({2, 2, 1});
  auto* tm = go->AddComponent<TextMesh>();
  tm->text = "ab\ncd";
  tm->fontSize = 0.5f;  // lines 0.6 apart, doubled by the scale
  tm->anchor = TextAnchor::UpperLeft;
  tm->color = {0, 0, 1, 1};
  tm->sortingOrder = 7;
  DrawList list;
  BuildFrame(*cam, list);
  ASSERT_EQ(list.drawOrder().size(), 2u);
  const DrawText& first = list.texts()[list.drawOrder()[0].index].text;
  const DrawText& second = list.texts()[list.drawOrder()[1].index].text;
  EXPECT_EQ(first.text, "ab");
  EXPECT_EQ(second.text, "cd");
  EXPECT_NEAR(first.position.x, 1, 1e-5f);
  EXPECT_NEAR(first.position.y, 2 - 0.6f, 1e-5f);
  EXPECT_NEAR(second.position.y, 2 - 1.8f, 1e-5f);
  EXPECT_FLOAT_EQ(first.size, 1.0f);
  EXPECT_EQ(first.align, TextAlign::Left);
  EXPECT_EQ(first.color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(first.key.order, 7);
  EXPECT_FALSE(first.screenSpace);

  // A change of text is laid out again; turning the object turns the text.
  tm->text = "xyz";
  go->transform()->SetLocalEulerAngles({0, 0, 90});
  BuildFrame(*cam, list);
  ASSERT_EQ(list.drawOrder().size(), 1u);
  const DrawText& turned = list.texts()[list.drawOrder()[0].index].text;
  EXPECT_EQ(turned.text, "xyz");
  EXPECT_NEAR(turned.rotationDeg, 90, 1e-3f);
  // The line's middle hangs 0.6 below the anchor in the text's own frame: to its right once turned.
  EXPECT_NEAR(turned.position.x, 1 + 0.6f, 1e-4f);
  EXPECT_NEAR(turned.position.y, 2, 1e-4f);
}
