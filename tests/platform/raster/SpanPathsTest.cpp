// The rasterizer's fast span paths against the one-pixel path they stand in for, byte for byte:
// for each kind of scene (pictures of many sizes and kinds, turned, stretched, shrunk, mirrored,
// sampled past their edges, tinted, translucent, additive, masked, clipped, half off the target),
// every path must give exactly the one-pixel path's pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "platform/raster/RenderTestSupport.h"

using namespace rendertest;

namespace {
constexpr int kW = 160, kH = 112;

enum class Kind { Noise, Opaque, Disc, Framed, Diamond, Flat };

// Straight-alpha pictures whose texels vary enough that any change in a path's rounding shows.
Picture MakePicture(Kind kind, int w, int h, uint32_t seed) {
  Picture p(w, h);
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba8 c{static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)), 255};
      switch (kind) {
        case Kind::Noise: {
          const int a = byte(rng);
          c.a = static_cast<uint8_t>(a < 40 ? 0 : (a > 200 ? 255 : a));
          break;
        }
        case Kind::Opaque:
          break;
        case Kind::Disc: {
          const float r = std::min(w, h) * 0.5f;
          const float d = std::hypot(x + 0.5f - w * 0.5f, y + 0.5f - h * 0.5f);
          c.a = static_cast<uint8_t>(255 * std::clamp(r - d, 0.0f, 1.0f));
          break;
        }
        case Kind::Diamond:  // drawn inside the diamond through the middles of the four edges, with holes
          if (std::abs(2 * x + 1 - w) * h + std::abs(2 * y + 1 - h) * w > w * h || (x * 7 + y * 3) % 11 == 0) c = {};
          break;
        case Kind::Flat: {  // a disc of three flat colours (a ring, a stripe) with a soft edge
          const float r = std::min(w, h) * 0.5f;
          const float d = std::hypot(x + 0.5f - w * 0.5f, y + 0.5f - h * 0.5f);
          c = d > r * 0.7f ? Rgba8{250, 120, 180, 255} : (y % 9 < 3 ? Rgba8{60, 140, 235, 255} : Rgba8{255, 214, 64, 200});
          c.a = static_cast<uint8_t>(c.a * std::clamp(r - d, 0.0f, 1.0f));
          break;
        }
        case Kind::Framed:
          if (x < w / 4 || x >= w - w / 5 || y < h / 3 || y >= h - h / 6 || (x + y) % 9 == 0) c = {};
          break;
      }
      p.at(x, y) = c;
    }
  return p;
}

struct Scene {
  const char* name;
  Kind kind;
  int pictureW, pictureH;
  float minSize, maxSize;  // pixels across the drawn quads
  bool turned;
  float uvGrow;            // 0: the whole picture; > 0: sampled that far past each edge (in picture sizes)
  Color tint;              // alpha below 1 makes the pictures translucent
  int additiveEvery;       // every n-th quad additive (0: none)
  Color ground;            // what the target holds before
  float margin;            // how far (pixels) quad centres may lie outside the target
  bool clipped = false;    // every other quad has a clip rectangle
  bool masked = false;     // a few mask quads, and every quad drawn inside or outside them
  bool mirrored = false;
  float uvShift = 0;       // > 0: each quad's picture pushed that far (in picture sizes) past one of its edges
  bool solid = false;      // quads of the tint's colour, no picture
};

void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }

Color Opaque(float r, float g, float b) { return Color(r, g, b, 1); }

const Scene kScenes[] = {
    {"shrunk discs", Kind::Disc, 64, 64, 6, 50, true, 0, Color(1, 0.7f, 0.4f, 1), 0, Opaque(0.2f, 0.3f, 0.45f), 0},
    {"magnified noise", Kind::Noise, 9, 7, 20, 90, true, 0, Color::white(), 0, Opaque(0.5f, 0.1f, 0.9f), 0},
    {"upright opaque", Kind::Opaque, 23, 17, 3, 70, false, 0, Color::white(), 0, Opaque(0, 0, 0), 0},
    {"turned opaque, tinted", Kind::Opaque, 31, 31, 3, 70, true, 0, Color(0.3f, 1, 0.8f, 1), 0, Opaque(1, 1, 1), 0},
    {"translucent tint", Kind::Noise, 23, 17, 2, 60, true, 0, Color(1, 0.6f, 0.3f, 0.55f), 0, Color(0.2f, 0.4f, 0.6f, 0.7f), 0},
    {"tints brighter than white", Kind::Noise, 17, 13, 3, 60, true, 0, Color(1.7f, 1.3f, 0.4f, 0.45f), 3,
     Color(0.3f, 0.3f, 0.3f, 0.8f), 0},
    {"additive", Kind::Disc, 32, 32, 4, 40, true, 0, Color(1, 1, 0.5f, 0.8f), 1, Opaque(0.3f, 0.2f, 0.1f), 0},
    {"mixed blends over clear", Kind::Noise, 16, 12, 2, 45, true, 0, Color(0.9f, 0.8f, 1, 0.9f), 3, Color(0, 0, 0, 0), 0},
    {"past the edges", Kind::Noise, 12, 10, 4, 80, true, 0.4f, Color::white(), 4, Opaque(0.1f, 0.5f, 0.2f), 0},
    {"discs past the edges", Kind::Disc, 40, 40, 10, 90, true, 0.4f, Color(1, 0.8f, 0.9f, 0.9f), 3, Opaque(0.1f, 0.2f, 0.3f), 0},
    {"magnified turned diamonds", Kind::Diamond, 15, 15, 40, 110, true, 0, Color(0.9f, 1, 0.8f, 0.9f), 5,
     Opaque(0.2f, 0.6f, 0.4f), 0},
    {"solid colours", Kind::Noise, 4, 4, 2, 70, true, 0, Color(0.9f, 0.4f, 0.7f, 0.6f), 3, Color(0.2f, 0.5f, 0.8f, 0.9f),
     20, false, false, false, 0, true},
    {"solid colours, masked", Kind::Noise, 4, 4, 2, 70, true, 0, Color(0.3f, 0.9f, 0.4f, 0.75f), 4, Opaque(0.5f, 0.2f, 0.2f),
     0, false, true, false, 0, true},
    {"diamonds pushed past each edge", Kind::Diamond, 21, 21, 10, 90, true, 0, Color::white(), 4, Opaque(0.7f, 0.2f, 0.3f),
     0, false, false, true, 0.12f},
    {"far past the edges", Kind::Noise, 12, 10, 10, 80, true, 2000, Color(1, 0.5f, 0.5f, 0.8f), 3, Opaque(0.6f, 0.6f, 0.6f), 0},
    {"thin pictures", Kind::Noise, 2, 9, 3, 60, true, 0.1f, Color::white(), 5, Opaque(0.4f, 0.4f, 0.9f), 0},
    {"two by two", Kind::Noise, 2, 2, 3, 60, true, 0, Color(1, 1, 1, 0.7f), 0, Opaque(0.9f, 0.3f, 0.3f), 0},
    {"one texel", Kind::Noise, 1, 1, 3, 30, true, 0, Color::white(), 2, Opaque(0.2f, 0.2f, 0.2f), 0},
    {"one row", Kind::Noise, 13, 1, 3, 50, true, 0, Color::white(), 0, Opaque(0.2f, 0.7f, 0.2f), 0},
    {"clear margins", Kind::Framed, 40, 30, 5, 90, true, 0, Color(0.8f, 1, 0.5f, 0.7f), 4, Opaque(0.1f, 0.3f, 0.5f), 0},
    {"over the target's edges", Kind::Noise, 20, 20, 10, 80, true, 0, Color::white(), 3, Opaque(0.5f, 0.5f, 0.1f), 45},
    {"clipped", Kind::Disc, 48, 48, 10, 80, true, 0, Color(1, 0.9f, 0.9f, 0.9f), 4, Opaque(0.3f, 0.1f, 0.6f), 10, true},
    {"mirrored", Kind::Noise, 19, 11, 4, 60, true, 0.05f, Color(0.7f, 0.7f, 1, 1), 0, Opaque(0.8f, 0.8f, 0.2f), 0, false,
     false, true},
    {"shrunk flat discs", Kind::Flat, 64, 64, 6, 60, true, 0, Color(1, 0.6f, 0.3f, 1), 0, Opaque(0.2f, 0.3f, 0.45f), 0},
    {"flat discs, upright, translucent", Kind::Flat, 48, 48, 8, 120, false, 0, Color(0.9f, 1, 0.7f, 0.6f), 4,
     Opaque(0.6f, 0.3f, 0.2f), 10},
    {"magnified flat discs past the edges", Kind::Flat, 20, 20, 30, 110, true, 0.3f, Color::white(), 3,
     Color(0.1f, 0.4f, 0.3f, 0.8f), 0},
    {"flat discs, masked", Kind::Flat, 40, 40, 10, 90, true, 0, Color(1, 1, 1, 0.9f), 5, Opaque(0.3f, 0.3f, 0.6f), 0,
     false, true},
    {"masked", Kind::Disc, 40, 40, 6, 70, true, 0, Color(1, 0.8f, 0.6f, 0.85f), 3, Opaque(0.2f, 0.5f, 0.5f), 0, false,
     true},
    // Large upright opaque pictures and colours that hide many of the quads drawn before them.
    {"large upright opaque, clipped and masked", Kind::Opaque, 23, 17, 20, 130, false, 0, Color(0.8f, 1, 0.9f, 1), 0,
     Opaque(0.3f, 0.3f, 0.3f), 15, true, true},
    {"large upright opaque colours", Kind::Noise, 4, 4, 15, 120, false, 0, Color(0.2f, 0.8f, 0.5f, 1), 6,
     Opaque(0.6f, 0.1f, 0.3f), 20, true, false, false, 0, true},
};

struct Path {
  const char* name;
  bool simd, wide, clipToContent;
  Sampling sampling;
  int bands;
  bool skipCovered = true;  // polygons under later opaque ones left out
};

// Quads of a scene: sizes spread over its range (so spans of every length from one pixel up), sub-pixel
// positions, a few turns, pixel-for-pixel copies among them (which are sampled nearest).
void BuildScene(const Scene& scene, const Picture& picture, DrawList& list) {
  std::mt19937 rng(static_cast<uint32_t>(std::hash<std::string>{}(scene.name)));
  std::uniform_real_distribution<float> unit(0, 1);
  if (scene.masked)
    for (int i = 0; i < 4; ++i) {
      DrawQuad m = ScreenRect(10 + i * 40.0f, 10 + i * 22.0f, 60 + i * 40.0f, 60 + i * 18.0f, Color::white());
      m.isMask = true;
      if (i % 2) m.picture = &picture;
      if (i == 3) {  // turned and shrunk: the mask's texels sampled at every fraction
        const Vector2 c{95, 55};
        for (auto& corner : m.corners) corner = c + Vector2{(corner - c).x * 0.8f - (corner - c).y * 0.6f, (corner - c).x * 0.6f + (corner - c).y * 0.8f};
      }
      list.Add(m);
    }
  for (int i = 0; i < 60; ++i) {
    DrawQuad q;
    q.screenSpace = true;
    q.picture = scene.solid ? nullptr : &picture;
    const float size = scene.minSize + (scene.maxSize - scene.minSize) * unit(rng) * unit(rng);
    const float cx = -scene.margin + unit(rng) * (kW + 2 * scene.margin);
    const float cy = -scene.margin + unit(rng) * (kH + 2 * scene.margin);
    const bool exact = i % 11 == 5;  // drawn at the picture's own size, upright
    const float hw = exact ? picture.width() * 0.5f : size * 0.5f;
    const float hh = exact ? picture.height() * 0.5f : size * 0.5f * (0.6f + 0.8f * unit(rng));
    const float a = scene.turned && !exact && i % 4 != 0 ? unit(rng) * 6.2832f : 0.0f;
    const float c = std::cos(a), s = std::sin(a);
    const Vector2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    const float ox = exact ? std::round(cx) + (picture.width() % 2 ? 0.5f : 0) : cx;
    const float oy = exact ? std::round(cy) + (picture.height() % 2 ? 0.5f : 0) : cy;
    for (int k = 0; k < 4; ++k) q.corners[k] = {ox + local[k].x * c - local[k].y * s, oy + local[k].x * s + local[k].y * c};
    if (scene.uvGrow > 0 && !exact)
      for (auto& uv : q.uv) uv = uv * (1 + 2 * scene.uvGrow) - Vector2{scene.uvGrow, scene.uvGrow};
    if (scene.uvShift > 0 && !exact) {
      const int side = (i + i / 4) % 4;  // every side for turned and for upright quads
      const float d = side % 2 ? scene.uvShift : -scene.uvShift;
      for (auto& uv : q.uv) uv += side < 2 ? Vector2{d, 0} : Vector2{0, d};
    }
    if (scene.mirrored && i % 2) std::swap(q.uv[0], q.uv[1]), std::swap(q.uv[2], q.uv[3]);
    q.tint = i % 7 == 3 ? Color::white() : scene.tint;
    q.blend = scene.additiveEvery && i % scene.additiveEvery == 0 ? BlendMode::Additive : BlendMode::Normal;
    if (scene.clipped && i % 2) {
      q.clipX = cx - size * 0.3f;
      q.clipY = cy - size * 0.2f;
      q.clipW = size * 0.5f;
      q.clipH = size * 0.45f;
    }
    if (scene.masked)
      q.maskInteraction = i % 3 == 0 ? MaskInteraction::None
                                     : (i % 3 == 1 ? MaskInteraction::VisibleInsideMask : MaskInteraction::VisibleOutsideMask);
    list.Add(q);
  }
}

Surface DrawScene(const Scene& scene, const Picture& picture, const Path& path) {
  DrawList list;
  BuildScene(scene, picture, list);
  SoftwareRenderer renderer;
  renderer.useSimd = path.simd;
  renderer.useWide = path.wide;
  renderer.clipToContent = path.clipToContent;
  renderer.skipCovered = path.skipCovered;
  renderer.sampling = path.sampling;
  renderer.SetBandCount(path.bands);
  Surface surface(kW, kH);
  surface.Clear(scene.ground);
  DrawInOrder(renderer, list, surface);
  return surface;
}

void ExpectSamePixels(const Surface& actual, const Surface& expected) {
  int differing = 0;
  int firstX = -1, firstY = -1;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (actual.row(y)[x] != expected.row(y)[x]) {
        if (!differing++) firstX = x, firstY = y;
      }
  EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY << ": " << std::hex << actual.row(firstY)[firstX]
                          << " instead of " << expected.row(firstY)[firstX];
}

// The pixels the scene changes on the target, so that a scene that draws nothing fails.
int Painted(const Surface& drawn, const Scene& scene) {
  Surface ground(kW, kH);
  ground.Clear(scene.ground);
  int n = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) n += drawn.row(y)[x] != ground.row(y)[x];
  return n;
}

class SpanPathsTest : public ::testing::TestWithParam<Scene> {};

// Pictures with flat fills are marked so that the wide path looks for flat samples; shaded and
// noisy ones are not (their flat test would hardly ever pass).
TEST(PictureFlatnessTest, FlatFillsAreMarkedShadedPicturesAreNot) {
  struct Row {
    const char* name;
    Picture picture;
    bool flat;
  };
  Picture shaded(40, 30), clear(16, 16), quarter(5, 2), underQuarter(6, 2);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) shaded.at(x, y) = {static_cast<uint8_t>(x * 6), 90, static_cast<uint8_t>(y * 8), 255};
  // One block of one colour (texels 0 and 1 of both rows) among the 4 of a 5 x 2 picture and the 5
  // of a 6 x 2 one.
  for (Picture* p : {&quarter, &underQuarter})
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < p->width(); ++x) p->at(x, y) = {static_cast<uint8_t>(x < 2 ? 7 : x * 30 + y), 10, 10, 255};
  const Row rows[] = {
      {"flat disc", MakePicture(Kind::Flat, 64, 64, 3), true},
      {"small flat disc", MakePicture(Kind::Flat, 20, 20, 3), true},
      {"noise", MakePicture(Kind::Noise, 64, 64, 3), false},
      {"noisy disc", MakePicture(Kind::Disc, 64, 64, 3), false},
      {"shaded", shaded, false},
      {"clear", clear, false},
      {"a quarter flat", quarter, true},
      {"under a quarter flat", underQuarter, false},
  };
  PictureCache cache;
  for (const Row& row : rows) {
    const Texture* t = cache.Get(row.picture);
    ASSERT_NE(t, nullptr) << row.name;
    EXPECT_EQ(t->flat, row.flat) << row.name;
  }
}

TEST_P(SpanPathsTest, EveryPathGivesTheOnePixelPathsBytes) {
  const Scene& scene = GetParam();
  const Picture picture = MakePicture(scene.kind, scene.pictureW, scene.pictureH, 17);
  for (Sampling sampling : {Sampling::Bilinear, Sampling::Nearest}) {
    const bool bilinear = sampling == Sampling::Bilinear;
    const Path reference{"one pixel", true, false, false, sampling, 1, false};
    const Surface expected = DrawScene(scene, picture, reference);
    EXPECT_GT(Painted(expected, scene), kW * kH / 10) << "the scene hardly draws";
    const Path paths[] = {
        {"wide", true, true, false, sampling, 1},
        {"wide, clear margins skipped", true, true, true, sampling, 1},
        {"one pixel, clear margins skipped", true, false, true, sampling, 1},
        {"wide, in bands", true, true, true, sampling, 3},
        {"one pixel, covered polygons skipped", true, false, false, sampling, 1, true},
    };
    for (const Path& path : paths) {
      if (path.wide && !Rasterizer::WideSpansAvailable()) continue;
      SCOPED_TRACE(testing::Message() << (bilinear ? "bilinear, " : "nearest, ") << path.name);
      ExpectSamePixels(DrawScene(scene, picture, path), expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SpanPathsTest, ::testing::ValuesIn(kScenes), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
});
}  // namespace
