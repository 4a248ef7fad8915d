// Drawing a frame in horizontal bands on several threads: the pixels are the very same as drawn in
// one piece, for a frame with every kind of item and for items lying across the bands' edges; how
// a target is cut into bands; and whole engine frames drawn both ways.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/raster/RenderTestSupport.h"
#include "platform/sdl/TtfText.h"

using namespace rendertest;

namespace {
// A picture whose colour and alpha change from texel to texel, so that sampling shows.
PicturePtr Gradient(int w, int h) {
  auto p = std::make_shared<Picture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p->at(x, y) = {static_cast<uint8_t>(x * 255 / std::max(1, w - 1)), static_cast<uint8_t>(y * 255 / std::max(1, h - 1)),
                     static_cast<uint8_t>((x * 7 + y * 13) % 256), static_cast<uint8_t>(96 + (x * 37 + y * 91) % 160)};
  return p;
}

PicturePtr Disc(int size) {
  auto p = std::make_shared<Picture>(size, size);
  const float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float a = std::clamp(r - std::hypot(x + 0.5f - r, y + 0.5f - r), 0.0f, 1.0f);
      p->at(x, y) = {255, 255, 255, static_cast<uint8_t>(255 * a)};
    }
  return p;
}

// A quad of `w` x `h` about `centre`, turned by `degrees`.
DrawQuad Turned(const Picture* picture, Vector2 centre, float w, float h, float degrees, Color tint) {
  DrawQuad q;
  q.picture = picture;
  q.tint = tint;
  const float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
  const Vector2 local[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  for (int i = 0; i < 4; ++i)
    q.corners[i] = {centre.x + local[i].x * c - local[i].y * s, centre.y + local[i].x * s + local[i].y * c};
  return q;
}

// A list drawn in the order its items are added.
struct OrderedList {
  DrawList list;
  void Add(const DrawQuad& q) {
    list.mutableDrawOrder().push_back({false, static_cast<uint32_t>(list.quads().size())});
    list.Add(q);
  }
  void Add(const DrawText& t) {
    list.mutableDrawOrder().push_back({true, static_cast<uint32_t>(list.texts().size())});
    list.Add(t);
  }
};

// Every kind of item at once, spread over the whole target: a stretched background, masks (a
// picture and a turned solid quad) with items inside and outside them, turned and translucent
// sprites, additive particles, a quad that is no parallelogram, clip rectangles, and text (world
// and screen, turned and clipped). The world view is 8 x 6 units about the origin.
struct RichFrame {
  PicturePtr gradient = Gradient(23, 17), disc = Disc(40), small = Gradient(5, 4);
  OrderedList items;

  RichFrame() {
    DrawQuad mask = Turned(disc.get(), {-1.5f, 0.5f}, 3.5f, 3.5f, 0, Color::white());
    mask.isMask = true;
    items.Add(mask);
    DrawQuad solidMask = Turned(nullptr, {2, -1}, 2.5f, 1.2f, 33, Color::white());
    solidMask.isMask = true;
    items.Add(solidMask);

    items.Add(Turned(gradient.get(), {0, 0}, 8.2f, 6.2f, 0, Color::white()));
    for (int i = 0; i < 14; ++i) {
      const float x = -3.6f + i * 0.55f, y = std::sin(i * 1.7f) * 2.4f;
      DrawQuad q = Turned(i % 2 ? gradient.get() : disc.get(), {x, y}, 0.8f + (i % 4) * 0.5f, 0.6f + (i % 3) * 0.7f,
                          i * 29.0f, Color(1, 0.4f + (i % 3) * 0.3f, 0.9f, i % 3 == 0 ? 0.55f : 1.0f));
      q.uv[0].x = q.uv[3].x = i % 5 == 0 ? 1.0f : 0.0f;  // some mirrored
      q.uv[1].x = q.uv[2].x = i % 5 == 0 ? 0.0f : 1.0f;
      q.maskInteraction = static_cast<MaskInteraction>(i % 3);
      items.Add(q);
    }
    for (int i = 0; i < 60; ++i) {
      DrawQuad spark = Turned(i % 4 ? disc.get() : nullptr, {-3.9f + (i * 37 % 79) * 0.1f, -2.9f + (i * 53 % 59) * 0.1f},
                              0.25f, 0.25f, i * 11.0f, Color(1, 0.8f, 0.3f, 0.7f));
      spark.blend = i % 2 ? BlendMode::Additive : BlendMode::Normal;
      items.Add(spark);
    }
    DrawQuad trapezoid;
    trapezoid.picture = small.get();
    trapezoid.corners[0] = {-3, -2.5f};
    trapezoid.corners[1] = {3, -2.5f};
    trapezoid.corners[2] = {1.2f, 2.7f};
    trapezoid.corners[3] = {-2, 2.2f};
    trapezoid.tint = Color(0.7f, 1, 0.6f, 0.5f);
    items.Add(trapezoid);
    DrawQuad clipped = Turned(gradient.get(), {0.5f, 0.3f}, 5, 5, 17, Color::white());
    clipped.clipX = -1.3f;
    clipped.clipY = -1.9f;
    clipped.clipW = 2.7f;
    clipped.clipH = 3.6f;
    items.Add(clipped);

    DrawText world;
    world.text = "Banded";
    world.position = {0.3f, -0.4f};
    world.size = 0.9f;
    world.rotationDeg = 24;
    world.color = Color(0.1f, 0.2f, 0.9f, 0.8f);
    items.Add(world);
    DrawQuad screenRect = ScreenRect(10.5f, 7.25f, 90.75f, 111.5f, Color(0, 0, 0, 0.35f));
    screenRect.clipX = 20;
    screenRect.clipY = 3;
    screenRect.clipW = 50;
    screenRect.clipH = 90;
    items.Add(screenRect);
    DrawText label;
    label.text = "Flumbits go!";
    label.screenSpace = true;
    label.position = {80, 40};
    label.size = 22;
    label.bold = true;
    label.color = Color(1, 1, 0, 1);
    items.Add(label);
    DrawText clippedLabel = label;
    clippedLabel.text = "clipped across";
    clippedLabel.position = {60, 95};
    clippedLabel.rotationDeg = -70;
    clippedLabel.clipX = 40;
    clippedLabel.clipY = 50;
    clippedLabel.clipW = 40;
    clippedLabel.clipH = 60;
    items.Add(clippedLabel);
  }
};

struct Drawn {
  Surface surface;
  SoftwareRenderer::Stats stats;
};

struct Settings {
  Sampling sampling = Sampling::Bilinear;
  bool useSimd = true;
};

Drawn DrawRich(RichFrame& frame, int width, int height, int bands, Settings settings = {}) {
  TtfText text;
  SoftwareRenderer renderer;
  renderer.SetTextPictures(&text);
  renderer.SetBandCount(bands);
  renderer.sampling = settings.sampling;
  renderer.useSimd = settings.useSimd;
  EXPECT_EQ(renderer.BandsFor(height), bands);
  Drawn out{Surface(width, height), {}};
  out.surface.Clear(Color(0.3f, 0.5f, 0.2f, 1));
  renderer.Draw(frame.items.list, {{0, 0}, {4, 3}}, out.surface);
  out.stats = renderer.stats();
  return out;
}

::testing::AssertionResult SamePixels(const Surface& a, const Surface& b) {
  if (a.width() != b.width() || a.height() != b.height()) return ::testing::AssertionFailure() << "sizes differ";
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.row(y), b.row(y), static_cast<size_t>(a.pitchBytes())) != 0) {
      int x = 0;
      while (a.row(y)[x] == b.row(y)[x]) ++x;
      return ::testing::AssertionFailure() << "first difference at " << x << "," << y << ": " << std::hex
                                           << a.row(y)[x] << " against " << b.row(y)[x];
    }
  return ::testing::AssertionSuccess();
}

TEST(BandedDrawingTest, ARichFrameIsTheSameInAnyNumberOfBands) {
  TtfText probe;
  ASSERT_TRUE(probe.available()) << "fonts-dejavu-core is needed";
  RichFrame frame;
  constexpr int kWidth = 160, kHeight = 123;  // no count of bands divides the rows evenly
  for (const Settings settings : {Settings{}, Settings{Sampling::Nearest, true}, Settings{Sampling::Bilinear, false}}) {
    const Drawn whole = DrawRich(frame, kWidth, kHeight, 1, settings);
    // A frame with nothing in it would prove nothing: masks, quads and text were drawn, and most
    // pixels have left the background colour.
    EXPECT_EQ(whole.stats.masks, 2);
    EXPECT_EQ(whole.stats.quads, 1 + 14 + 60 + 1 + 1 + 1);
    EXPECT_EQ(whole.stats.texts, 3);
    int changed = 0;
    const uint32_t background = PixelWord::FromColor(Color(0.3f, 0.5f, 0.2f, 1));
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) changed += whole.surface.row(y)[x] != background;
    EXPECT_GT(changed, kWidth * kHeight * 9 / 10);

    for (int bands : {2, 3, 4, 5, 7, 8}) {
      const Drawn banded = DrawRich(frame, kWidth, kHeight, bands, settings);
      EXPECT_TRUE(SamePixels(banded.surface, whole.surface))
          << bands << " bands, nearest " << (settings.sampling == Sampling::Nearest) << ", simd " << settings.useSimd;
      EXPECT_EQ(banded.stats.pixels, whole.stats.pixels) << bands << " bands";
      EXPECT_EQ(banded.stats.quads, whole.stats.quads);
      EXPECT_EQ(banded.stats.texts, whole.stats.texts);
      EXPECT_EQ(banded.stats.masks, whole.stats.masks);
    }
  }
}

// A target of 40 x 90 pixels in 3 bands: rows 0-29, 30-59 and 60-89.
class BandEdgesTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 40, kHeight = 90;
  OrderedList items;

  Surface Draw(int bands) {
    SoftwareRenderer renderer;
    renderer.SetBandCount(bands);
    Surface s(kWidth, kHeight);
    s.Clear(Color::white());
    renderer.Draw(items.list, {}, s);
    return s;
  }
  // Screen-space items count y up from the bottom; these take rows counted down from the top.
  static DrawQuad Rows(float x0, float row0, float x1, float row1, Color tint) {
    return ScreenRect(x0, kHeight - row1, x1, kHeight - row0, tint);
  }
};

TEST_F(BandEdgesTest, TheBandsOfThreeAreTheRowsBetweenTheirEdges) {
  const PixelRect expected[3] = {{0, 0, kWidth, 30}, {0, 30, kWidth, 60}, {0, 60, kWidth, 90}};
  for (int band = 0; band < 3; ++band) {
    const PixelRect r = SoftwareRenderer::BandOf(kWidth, kHeight, 3, band);
    EXPECT_EQ(std::tie(r.x0, r.y0, r.x1, r.y1), std::tie(expected[band].x0, expected[band].y0, expected[band].x1,
                                                         expected[band].y1));
  }
}

TEST_F(BandEdgesTest, ATranslucentQuadAcrossAnEdgeIsBlendedOnceOnEveryRow) {
  // Centres 20.5 .. 40.5 are inside: rows 20 to 40, across the edge at 30. Its neighbour below
  // meets it at a fractional row and crosses the edge at 60.
  items.Add(Rows(0, 20.3f, 40, 40.7f, Color(0, 0, 0, 0.5f)));
  items.Add(Rows(0, 40.7f, 40, 64.2f, Color(0, 0, 0, 0.5f)));
  for (int bands : {1, 3}) {
    const Surface s = Draw(bands);
    for (int row = 0; row < kHeight; ++row) {
      const Rgba8 expected = row >= 20 && row <= 63 ? Rgba8{128, 128, 128, 255} : kWhite;
      for (int x : {0, 17, 39}) ASSERT_TRUE(Near(s.At(x, row), expected, 1)) << bands << " bands, row " << row;
    }
  }
}

TEST_F(BandEdgesTest, TurnedPicturesMasksAndClipsAcrossTheEdgesMatchTheWholeDrawing) {
  auto picture = Gradient(9, 13);
  // A mask over rows 50-69 (across the edge at 60) and a full red quad seen only inside it.
  DrawQuad mask = Rows(5, 50, 35, 70, Color::white());
  mask.isMask = true;
  items.Add(mask);
  DrawQuad inside = Rows(0, 0, 40, 90, Color::red());
  inside.maskInteraction = MaskInteraction::VisibleInsideMask;
  items.Add(inside);
  // A long thin picture through all three bands, turned so that its edges cross both band edges
  // at a slant, and a clip rectangle whose edge is a band edge.
  DrawQuad bar = Turned(picture.get(), {20, 45}, 12, 100, 21, Color(1, 1, 1, 0.8f));
  bar.screenSpace = true;
  items.Add(bar);
  DrawQuad clipped = Rows(0, 10, 40, 80, Color(0, 0, 1, 0.5f));
  clipped.clipX = 0;
  clipped.clipY = kHeight - 60;  // rows 30 .. 59 exactly: the middle band
  clipped.clipW = 10;
  clipped.clipH = 30;
  items.Add(clipped);

  const Surface whole = Draw(1);
  // The masked red is where the mask is, on both sides of the edge, and nowhere else.
  EXPECT_TRUE(Near(whole.At(12, 59), kRed, 0));
  EXPECT_TRUE(Near(whole.At(12, 60), kRed, 0));
  EXPECT_TRUE(Near(whole.At(12, 49), kWhite, 0));
  EXPECT_TRUE(Near(whole.At(12, 70), kWhite, 0));
  EXPECT_TRUE(Near(whole.At(2, 55), {128, 128, 255, 255}));  // clipped quad over white
  EXPECT_TRUE(Near(whole.At(2, 29), kWhite, 0));
  EXPECT_TRUE(Near(whole.At(2, 60), kWhite, 0));
  for (int bands : {2, 3, 4, 6, 8, 11})
    EXPECT_TRUE(SamePixels(Draw(bands), whole)) << bands << " bands";
}

TEST(BandCountTest, BandsTileTheTargetInOrderAndAsEvenlyAsRowsAllow) {
  struct Case {
    int height, bands;
  };
  for (const Case& c : {Case{90, 3}, Case{123, 8}, Case{7, 1}, Case{100, 7}, Case{720, 8}, Case{16, 2}}) {
    int next = 0, shortest = c.height, tallest = 0;
    for (int band = 0; band < c.bands; ++band) {
      const PixelRect r = SoftwareRenderer::BandOf(50, c.height, c.bands, band);
      EXPECT_EQ(r.x0, 0);
      EXPECT_EQ(r.x1, 50);
      EXPECT_EQ(r.y0, next) << c.height << " rows, band " << band << " of " << c.bands;
      next = r.y1;
      shortest = std::min(shortest, r.y1 - r.y0);
      tallest = std::max(tallest, r.y1 - r.y0);
    }
    EXPECT_EQ(next, c.height);
    EXPECT_LE(tallest - shortest, 1);
  }
}

TEST(BandCountTest, TheCountFollowsTheSettingTheProcessorAndTheTargetsHeight) {
  SoftwareRenderer renderer;
  const int hardware = static_cast<int>(std::thread::hardware_concurrency());
  EXPECT_EQ(SoftwareRenderer::AutomaticBandCount(), std::clamp(hardware, 1, SoftwareRenderer::kMaxBands));
  EXPECT_EQ(renderer.bandCount(), SoftwareRenderer::AutomaticBandCount());

  struct Case {
    int setting, count;
  };
  for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{5, 5}, Case{8, 8}, Case{100, SoftwareRenderer::kMaxBands},
                        Case{0, SoftwareRenderer::AutomaticBandCount()}, Case{-3, SoftwareRenderer::AutomaticBandCount()}}) {
    renderer.SetBandCount(c.setting);
    EXPECT_EQ(renderer.bandCount(), c.count) << "setting " << c.setting;
  }
  renderer.SetBandCount(8);
  EXPECT_EQ(renderer.BandsFor(720), 8);
  EXPECT_EQ(renderer.BandsFor(8 * SoftwareRenderer::kMinBandRows), 8);
  EXPECT_EQ(renderer.BandsFor(3 * SoftwareRenderer::kMinBandRows + 1), 3);  // low targets: fewer, taller bands
  EXPECT_EQ(renderer.BandsFor(1), 1);
  renderer.SetBandCount(1);
  EXPECT_EQ(renderer.BandsFor(720), 1);
}

TEST(BandCountTest, ChangingTheCountBetweenFramesKeepsThePixels) {
  RichFrame frame;
  TtfText text;
  SoftwareRenderer renderer;
  renderer.SetTextPictures(&text);
  const RenderView view{{0, 0}, {4, 3}};
  renderer.SetBandCount(1);
  Surface first(96, 80), again(96, 80);
  first.Clear(Color::black());
  renderer.Draw(frame.items.list, view, first);
  renderer.EndFrame();
  for (int bands : {6, 2, 8, 1, 3}) {
    renderer.SetBandCount(bands);
    again.Clear(Color::black());
    renderer.Draw(frame.items.list, view, again);
    renderer.EndFrame();
    EXPECT_TRUE(SamePixels(again, first)) << bands << " bands";
  }
}

// A whole engine frame (a picture camera, masks, sorted sprites, text) drawn in one band and in
// eight: the screen and the camera's picture are the same.
TEST(BandedFrameTest, EngineFramesAreTheSameInOneBandAndInEight) {
  Surface screens[2];
  Picture targets[2];
  for (int run = 0; run < 2; ++run) {
    Engine engine;
    Screen::SetSize(200, 150);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = Color(0.1f, 0.2f, 0.3f, 1);
    auto target = std::make_shared<Picture>(64, 48);
    auto* pictureCamera = GameObject::Create("Picture Camera")->AddComponent<Camera>();
    pictureCamera->targetPicture = target;
    pictureCamera->backgroundColor = Color(1, 1, 1, 0.5f);
    auto picture = Gradient(32, 24);
    for (int i = 0; i < 24; ++i) {
      GameObject* go = GameObject::Create("Sprite");
      go->transform()->SetLocalPosition({i * 0.37f - 4.3f, std::sin(i * 0.9f) * 3.5f, 0});
      go->transform()->SetLocalEulerAngles({0, 0, i * 23.0f});
      go->transform()->SetLocalScale({8.0f + (i % 3) * 3, 8.0f + (i % 4) * 3, 1});
      auto* s = go->AddComponent<SpriteRenderer>();
      s->sprite = i == 9 ? target : picture;
      s->sortingOrder = i % 5;
      s->color = Color(1, 1, 1, i % 3 ? 1.0f : 0.6f);
      s->maskInteraction = static_cast<MaskInteraction>(i % 3);
    }
    GameObject* maskObject = GameObject::Create("Mask");
    maskObject->transform()->SetLocalScale({6, 9, 1});
    maskObject->AddComponent<SpriteMask>()->sprite = picture;
    auto* label = GameObject::Create("Label")->AddComponent<TextMesh>();
    label->text = "Same\npixels";
    label->fontSize = 1.2f;
    label->color = Color(0.9f, 0.1f, 0.4f, 1);

    FrameRenderer frame;
    frame.renderer().SetBandCount(run == 0 ? 1 : 8);
    Surface& screen = screens[run];
    for (int i = 0; i < 2; ++i) {
      engine.Step(0.02f);
      frame.Render(screen);
    }
    EXPECT_GT(frame.renderer().pictures().size(), 0u);
    targets[run] = *target;
  }
  // Sprites cover most of the screen and some of the camera's picture.
  int covered = 0;
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x) covered += !Near(screens[0].At(x, y), {26, 51, 77, 255}, 1);
  EXPECT_GT(covered, 200 * 150 / 3);
  EXPECT_TRUE(std::any_of(targets[0].pixels().begin(), targets[0].pixels().end(),
                          [](Rgba8 p) { return p.a > 200; }));
  EXPECT_TRUE(SamePixels(screens[1], screens[0]));
  ASSERT_EQ(targets[0].pixels().size(), targets[1].pixels().size());
  EXPECT_TRUE(targets[0].pixels() == targets[1].pixels());
}
}  // namespace
