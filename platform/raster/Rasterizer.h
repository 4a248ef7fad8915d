#pragma once
// Fills convex polygons (triangles and parallelograms) into a Surface, one scanline span at a time.
//
// A pixel is covered when its centre lies inside the polygon (left and top edges included, right and
// bottom excluded), so two polygons that share an edge never both paint a pixel of it. Texture
// coordinates are mapped affinely across the polygon and sampled nearest or bilinear in 16.16 fixed
// point; the sample is multiplied by the tint and by the mask coverage and blended source-over
// (or added, for additive paints). Pictures drawn pixel for pixel are sampled nearest.
//
// A rasterizer writes nothing but the target pixels and mask bytes inside the clip it is given,
// and its own counter, so several rasterizers may draw into one target at the same time on
// different threads as long as their clips do not share rows (SoftwareRenderer's bands). Which
// rows are drawn does not change a pixel's value.

#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/DrawList.h"
#include "platform/raster/PictureCache.h"
#include "platform/raster/Surface.h"

enum class Sampling { Nearest, Bilinear };

// A point of a polygon in target pixels (x right, y down) with its texel coordinates
// (u across, v down the texture, in texels).
struct RasterVertex {
  float x = 0, y = 0;
  float u = 0, v = 0;
};

// Pixel rectangle, half-open.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  PixelRect Intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

struct RasterPaint {
  const Texture* texture = nullptr;  // null: a solid colour
  Color tint = Color::white();
  Sampling sampling = Sampling::Bilinear;
  MaskInteraction maskInteraction = MaskInteraction::None;
  BlendMode blend = BlendMode::Normal;
  // Marks the mask where the picture's alpha is above maskCutoff (everywhere for a solid paint)
  // instead of drawing colour.
  bool writeMask = false;
  float maskCutoff = 0.2f;
};

class Rasterizer {
 public:
  // Draws into `target`, within `clip`; the mask (one byte a pixel, the target's size) is read by
  // masked paints and written by mask paints; it may be null when no paint uses it.
  void Begin(Surface& target, uint8_t* mask);
  // Fills the convex polygon of `count` (3 or 4) vertices. Texture coordinates follow the affine map
  // through the first three vertices.
  void FillConvex(const RasterVertex* vertices, int count, const RasterPaint& paint, const PixelRect& clip);

  uint64_t pixelsTouched() const { return pixelsTouched_; }
  // Bilinear spans use SSE2 where the processor has it; false takes the portable path (the two
  // agree to a unit or two of rounding).
  bool useSimd = true;
  // With useSimd, textured spans (bilinear and nearest, masked or not) go eight pixels at a time
  // with AVX2 where the processor has it (exactly the same pixels as one at a time).
  bool useWide = true;
  static bool WideSpansAvailable();
  // Textured spans skip the pixels that can only sample a picture's clear margins (the same pixels).
  bool clipToContent = true;

 private:
  // Where along the rows of a polygon its samples can reach a picture's drawn texels (set up once
  // a polygon): for slanted spans, x between the most of the lower and the least of the upper
  // bounds, each a line in y, on the rows that pass the row checks.
  struct ContentClip {
    struct Line {
      double at = 0, step = 0;  // x bound = at + step * (y + 0.5)
    };
    struct RowCheck {
      double a = 0, ay = 0, low = 0, high = 0;  // the row is drawn while low <= a + ay * (y + 0.5) < high
    };
    bool active = false;  // false: whole spans
    bool none = false;    // nothing of the picture is drawn
    int lowCount = 0, highCount = 0, rowChecks = 0;
    Line lows[4], highs[4];
    RowCheck rows[4];
  };
  struct SpanSetup;
  static void PrepareContentClip(SpanSetup& s);
  // Textured spans draw pixels x0..x1 of a span that starts at `origin` (its texel coordinates run
  // from there, so a span cut short draws exactly the pixels the whole span would).
  template <bool kBilinear, bool kTinted, bool kMasked, bool kAdditive>
  void TexturedSpan(const SpanSetup& s, int y, int origin, int x0, int x1);
  template <bool kTinted, bool kMasked, bool kAdditive>
  void BilinearSpanSse2(const SpanSetup& s, int y, int origin, int x0, int x1);
  // A textured span of row y: pixels x0..x1 of the span that starts at `origin`.
  struct Span {
    int y, origin, x0, x1;
  };
  template <bool kTinted, bool kMasked, bool kAdditive, bool kLevel = false, bool kFlat = false>
  void BilinearSpansAvx2(const SpanSetup& s, const Span* spans, int count);
  template <bool kTinted, bool kMasked, bool kAdditive>
  void NearestSpansAvx2(const SpanSetup& s, const Span* spans, int count);
  template <bool kBilinear>
  void TexturedSpanOf(const SpanSetup& s, int y, int origin, int x0, int x1);
  // The spans of one polygon, in the path its paint takes.
  template <bool kBilinear>
  void TexturedSpansOf(const SpanSetup& s, const Span* spans, int count);
  // Narrows the span [x0, x1) of row y to the pixels whose samples can reach a texel that is not
  // clear (the picture's drawn part); false when none can. Whole spans without a content clip.
  static bool ClipToContent(const SpanSetup& s, int y, int& x0, int& x1);
  void SolidSpan(const SpanSetup& s, int y, int x0, int x1);
  void SolidSpanAvx2(const SpanSetup& s, int y, int x0, int x1);
  void MaskSpan(const SpanSetup& s, int y, int x0, int x1);
  int MaskSpanAvx2(const SpanSetup& s, int y, int x0, int x1);

  Surface* target_ = nullptr;
  uint8_t* mask_ = nullptr;  // 255 inside the frame's masks, 0 outside
  uint64_t pixelsTouched_ = 0;
};
