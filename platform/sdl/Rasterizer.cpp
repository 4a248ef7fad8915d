/*
 * Fills convex shapes of three or four corners into a Surface, or marks them in a mask of one byte
 * per pixel. Begin stores the target and mask that the later fills write to, so it has to come
 * first. FillConvex turns the paint into a SpanSetup and the corners into edges, then finds for
 * each row the run of pixels whose centres lie inside. Each run goes to MaskSpan, SolidSpan or
 * TexturedSpan, which trust its limits and do no clipping of their own. Colours stay premultiplied
 * throughout, four 8-bit channels to a word with alpha in the top byte.
 */
#include "platform/sdl/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace {
// Picks two channels that have eight free bits above each, so a product with a factor up to 256
// (at most 255 * 256 = 65280) cannot spill into the neighbour.
constexpr uint32_t kLanes = 0x00ff00ffu;

// Scales all four channels by f in 0..256, two channels per multiply.
inline uint32_t ScaleWord(uint32_t p, uint32_t f) {
  uint32_t rb = ((p & kLanes) * f >> 8) & kLanes;
  uint32_t ga = (((p >> 8) & kLanes) * f) & ~kLanes;
  return rb | ga;
}

// a + (b - a) * f / 256 for every channel, f in 0..256.
inline uint32_t LerpWord(uint32_t a, uint32_t b, uint32_t f) {
  // The two weights add up to 256, so equal inputs come out unchanged and the sum still fits 16
  // bits. From 0 to 200 with f = 128 gives 25600 >> 8 = 100.
  uint32_t g = 256 - f;
  uint32_t rb = (((a & kLanes) * g + (b & kLanes) * f) >> 8) & kLanes;
  // These channels were shifted down before the multiply, so the wanted high byte of each product
  // already sits in its final place and needs masking but no shift.
  uint32_t ga = (((a >> 8) & kLanes) * g + ((b >> 8) & kLanes) * f) & ~kLanes;
  return rb | ga;
}

// Scales all four channels by f / 255 (f in 0..255), rounded to nearest, two channels per multiply.
inline uint32_t ScaleWord255(uint32_t p, uint32_t f) {
  // Divides by 255 without a division: add 128, add the result's own high byte, take the high
  // byte. For 200 * 128: 25600 + 128 = 25728, plus 100 is 25828, and 25828 >> 8 = 100.
  uint32_t rb = (p & kLanes) * f + 0x00800080u;
  rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
  uint32_t ga = ((p >> 8) & kLanes) * f + 0x00800080u;
  ga = (ga + ((ga >> 8) & kLanes)) & ~kLanes;
  return rb | ga;
}

// Source-over of a premultiplied source onto a premultiplied destination. Every channel of a
// premultiplied source is at most its alpha, so no channel can pass 255.
inline void BlendOver(uint32_t& dst, uint32_t src) {
  uint32_t sa = src >> 24;
  if (sa == 0) return;
  if (sa == 255) {
    dst = src;
    return;
  }
  // What the source leaves uncovered keeps the destination. A half covering red of 128 (alpha 128)
  // over 255 gives 128 + 255 * 127 / 255 = 255.
  dst = src + ScaleWord255(dst, 255 - sa);
}

// Adds a premultiplied source to the destination, each channel saturating at 255.
inline void BlendAdd(uint32_t& dst, uint32_t src) {
  if (src == 0) return;
  const uint32_t d = dst;
  // Channels are added one by one because a carry out of one would run into the next if whole
  // words were added.
  auto add = [](uint32_t a, uint32_t b) { return std::min<uint32_t>(255, a + b); };
  dst = PixelWord::Pack(add(PixelWord::R(d), PixelWord::R(src)), add(PixelWord::G(d), PixelWord::G(src)),
                        add(PixelWord::B(d), PixelWord::B(src)), add(PixelWord::A(d), PixelWord::A(src)));
}

inline int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Full strength is 256, not 255, so that multiplying and shifting right by 8 returns the channel
// unchanged. 0.5 becomes 128.
inline uint32_t Factor256(float v) { return static_cast<uint32_t>(Mathf::Clamp01(v) * 256.0f + 0.5f); }

// Largest magnitude of a pixel coordinate worth rasterizing; beyond it the polygon is garbage.
constexpr float kCoordinateLimit = 1.0e7f;
}  // namespace

// What FillConvex works out once for a polygon and the span methods read for each row. u and v
// count texels, not fractions of the picture.
struct Rasterizer::SpanSetup {
  const Texture* texture = nullptr;
  bool bilinear = true;
  // u(x, y) = u0 + dudx * x + dudy * y at pixel centres; likewise v.
  double u0 = 0, dudx = 0, dudy = 0, v0 = 0, dvdx = 0, dvdy = 0;
  uint32_t fr = 256, fg = 256, fb = 256, fa = 256;  // tint factors, premultiplied by the tint's alpha
  uint32_t solid = 0;                                // premultiplied colour of a solid paint
  MaskInteraction maskInteraction = MaskInteraction::None;
  bool additive = false;
  uint32_t maskCutoff = 51;  // alpha above which a mask picture marks the mask
};

// Keeps bare pointers, so both must stay alive while shapes are filled. The mask may be null;
// otherwise it has one byte per target pixel, in rows as wide as the target.
void Rasterizer::Begin(Surface& target, uint8_t* mask) {
  target_ = &target;
  mask_ = mask;
}

// The flags are template parameters so that the tests for them are settled at compile time, not
// for every pixel. The run is x0 up to but not including x1 and must lie within the target.
template <bool kTinted, bool kMasked, bool kAdditive>
void Rasterizer::TexturedSpan(const SpanSetup& s, int y, int x0, int x1) {
  const Texture& t = *s.texture;
  const int wMax = t.width - 1, hMax = t.height - 1;
  const double yc = y + 0.5, xc = x0 + 0.5;
  // Texel centres lie at halves. Taking off 0.5 makes the whole part the first of the two
  // neighbours and the fraction the second one's weight: u = 3.75 becomes 3.25, texel 3 with a
  // quarter of texel 4.
  const double half = s.bilinear ? 0.5 : 0.0;
  // Fixed point with 16 fraction bits. The floor matters left of or above the picture, where a
  // plain cast would round towards zero. Rounding the step costs at most half of 1/65536 texel per
  // pixel, about 0.03 texel over 4000 pixels.
  int64_t u = static_cast<int64_t>(std::floor((s.u0 + s.dudx * xc + s.dudy * yc - half) * 65536.0));
  int64_t v = static_cast<int64_t>(std::floor((s.v0 + s.dvdx * xc + s.dvdy * yc - half) * 65536.0));
  const int64_t du = static_cast<int64_t>(std::llround(s.dudx * 65536.0));
  const int64_t dv = static_cast<int64_t>(std::llround(s.dvdx * 65536.0));
  uint32_t* out = target_->row(y);
  const uint8_t* mask = kMasked ? mask_ + static_cast<size_t>(y) * target_->width() : nullptr;
  const bool inside = s.maskInteraction == MaskInteraction::VisibleInsideMask;

  for (int x = x0; x < x1; ++x, u += du, v += dv) {
    uint32_t texel;
    if (s.bilinear) {
      const int ix = static_cast<int>(u >> 16), iy = static_cast<int>(v >> 16);
      const uint32_t fx = static_cast<uint32_t>(u >> 8) & 0xff, fy = static_cast<uint32_t>(v >> 8) & 0xff;
      // Each neighbour is clamped by itself, so past the border the edge texel blends with itself:
      // ix = -1 gives columns 0 and 0.
      const int xa = ClampInt(ix, 0, wMax), xb = ClampInt(ix + 1, 0, wMax);
      const uint32_t* rowA = t.texels + static_cast<size_t>(ClampInt(iy, 0, hMax)) * t.width;
      const uint32_t* rowB = t.texels + static_cast<size_t>(ClampInt(iy + 1, 0, hMax)) * t.width;
      texel = LerpWord(LerpWord(rowA[xa], rowA[xb], fx), LerpWord(rowB[xa], rowB[xb], fx), fy);
    } else {
      const int ix = ClampInt(static_cast<int>(u >> 16), 0, wMax), iy = ClampInt(static_cast<int>(v >> 16), 0, hMax);
      texel = t.texels[static_cast<size_t>(iy) * t.width + ix];
    }
    // An empty texel changes nothing in either blend. Skipping is possible here because u and v
    // advance in the loop header.
    if (texel == 0) continue;
    if constexpr (kTinted) {
      texel = PixelWord::Pack((PixelWord::R(texel) * s.fr) >> 8, (PixelWord::G(texel) * s.fg) >> 8,
                              (PixelWord::B(texel) * s.fb) >> 8, (PixelWord::A(texel) * s.fa) >> 8);
    }
    if constexpr (kMasked) {
      if ((mask[x] != 0) != inside) continue;
    }
    if constexpr (kAdditive)
      BlendAdd(out[x], texel);
    else
      BlendOver(out[x], texel);
  }
  // Counts the whole run, including pixels skipped as empty or masked.
  pixelsTouched_ += static_cast<uint64_t>(x1 - x0);
}

void Rasterizer::SolidSpan(const SpanSetup& s, int y, int x0, int x1) {
  uint32_t* out = target_->row(y);
  // FillConvex sets the interaction to None when there is no mask, so mask_ can be read here.
  if (s.maskInteraction != MaskInteraction::None) {
    const uint8_t* mask = mask_ + static_cast<size_t>(y) * target_->width();
    const bool inside = s.maskInteraction == MaskInteraction::VisibleInsideMask;
    for (int x = x0; x < x1; ++x)
      if ((mask[x] != 0) == inside) s.additive ? BlendAdd(out[x], s.solid) : BlendOver(out[x], s.solid);
  } else if (s.additive) {
    for (int x = x0; x < x1; ++x) BlendAdd(out[x], s.solid);
  } else if ((s.solid >> 24) == 255) {
    // An opaque colour replaces what is below, so no blending is needed.
    std::fill(out + x0, out + x1, s.solid);
  } else {
    for (int x = x0; x < x1; ++x) BlendOver(out[x], s.solid);
  }
  pixelsTouched_ += static_cast<uint64_t>(x1 - x0);
}

// Marks pixels and does not clear any, so overlapping shapes add up to their union. Without a
// texture the whole shape is marked.
void Rasterizer::MaskSpan(const SpanSetup& s, int y, int x0, int x1) {
  uint8_t* mask = mask_ + static_cast<size_t>(y) * target_->width();
  if (!s.texture) {
    std::fill(mask + x0, mask + x1, uint8_t{255});
    return;
  }
  const Texture& t = *s.texture;
  const double yc = y + 0.5;
  for (int x = x0; x < x1; ++x) {
    const double xc = x + 0.5;
    const int ix = ClampInt(static_cast<int>(std::floor(s.u0 + s.dudx * xc + s.dudy * yc)), 0, t.width - 1);
    const int iy = ClampInt(static_cast<int>(std::floor(s.v0 + s.dvdx * xc + s.dvdy * yc)), 0, t.height - 1);
    // The comparison is strict: even with a cutoff of 0, fully transparent texels stay unmarked.
    if (PixelWord::A(t.texels[static_cast<size_t>(iy) * t.width + ix]) > s.maskCutoff) mask[x] = 255;
  }
}

// The corners must follow the outline, since each is joined to the next and the last to the first.
// Either direction of turn works, because the rows sort left from right themselves.
void Rasterizer::FillConvex(const RasterVertex* vs, int count, const RasterPaint& paint, const PixelRect& clipIn) {
  if (!target_ || count < 3 || count > 4) return;
  const PixelRect clip = clipIn.Intersect({0, 0, target_->width(), target_->height()});
  if (clip.empty()) return;
  // With no mask, nothing counts as inside and there is nowhere to write marks. Other paint goes
  // on and is drawn unmasked.
  if ((paint.writeMask || paint.maskInteraction != MaskInteraction::None) && !mask_) {
    if (paint.writeMask || paint.maskInteraction == MaskInteraction::VisibleInsideMask) return;  // empty mask
  }
  float minY = vs[0].y, maxY = vs[0].y;
  for (int i = 0; i < count; ++i) {
    // Besides dropping broken corners, this keeps the later casts to int within range.
    if (!std::isfinite(vs[i].x) || !std::isfinite(vs[i].y) || std::fabs(vs[i].x) > kCoordinateLimit ||
        std::fabs(vs[i].y) > kCoordinateLimit)
      return;
    minY = std::min(minY, vs[i].y);
    maxY = std::max(maxY, vs[i].y);
  }

  SpanSetup s;
  s.texture = paint.texture;
  s.bilinear = paint.sampling == Sampling::Bilinear;
  s.maskInteraction = mask_ ? paint.maskInteraction : MaskInteraction::None;
  const Color& c = paint.tint;
  const float alpha = Mathf::Clamp01(c.a);
  // Texels are premultiplied, so the tint's colour must carry its alpha too: red 1 at alpha 0.5
  // gives fr = 128 and fa = 128.
  s.fr = Factor256(c.r * alpha);
  s.fg = Factor256(c.g * alpha);
  s.fb = Factor256(c.b * alpha);
  s.fa = Factor256(alpha);
  s.solid = PixelWord::FromColor(c);
  s.additive = paint.blend == BlendMode::Additive;
  s.maskCutoff = static_cast<uint32_t>(Mathf::Clamp01(paint.maskCutoff) * 255.0f);
  // An invisible colour can stop here, but not when marking a mask, which ignores the colour.
  if (!s.texture && (s.solid >> 24) == 0 && !paint.writeMask) return;
  if (s.texture) {
    // Three corners fix the mapping from pixels to texels. The u and v of a fourth corner are not
    // read, so they must fit the same mapping.
    const RasterVertex &a = vs[0], &b = vs[1], &d = vs[2];
    const double e1x = b.x - a.x, e1y = b.y - a.y, e2x = d.x - a.x, e2y = d.y - a.y;
    const double det = e1x * e2y - e2x * e1y;
    // Corners on one line have no area and would lead to a division by zero.
    if (std::fabs(det) < 1e-9) return;
    const double du1 = b.u - a.u, du2 = d.u - a.u, dv1 = b.v - a.v, dv2 = d.v - a.v;
    // Solves the two edge equations for the change per pixel. Corners (10,10), (30,10), (30,50)
    // with u 0, 40, 40 give det = 800, dudx = 1600 / 800 = 2, dudy = 0 and u0 = -20, so u is 1 at
    // x = 10.5.
    s.dudx = (du1 * e2y - du2 * e1y) / det;
    s.dudy = (du2 * e1x - du1 * e2x) / det;
    s.dvdx = (dv1 * e2y - dv2 * e1y) / det;
    s.dvdy = (dv2 * e1x - dv1 * e2x) / det;
    s.u0 = a.u - s.dudx * a.x - s.dudy * a.y;
    s.v0 = a.v - s.dvdx * a.x - s.dvdy * a.y;
    // Drawn pixel for pixel (text, interface pictures): nearest is exact and sharper.
    constexpr double kExact = 1e-3;
    if (std::fabs(std::fabs(s.dudx) - 1) < kExact && std::fabs(s.dudy) < kExact && std::fabs(s.dvdx) < kExact &&
        std::fabs(std::fabs(s.dvdy) - 1) < kExact)
      s.bilinear = false;
  }

  struct Edge {
    float yTop, yBottom, xAtTop, slope;
  };
  Edge edges[4];
  int edgeCount = 0;
  for (int i = 0; i < count; ++i) {
    const RasterVertex& p = vs[i];
    const RasterVertex& q = vs[(i + 1) % count];
    // A level edge bounds no row, and its slope would divide by zero.
    if (p.y == q.y) continue;
    const RasterVertex& top = p.y < q.y ? p : q;
    const RasterVertex& bottom = p.y < q.y ? q : p;
    edges[edgeCount++] = {top.y, bottom.y, top.x, (bottom.x - top.x) / (bottom.y - top.y)};
  }

  // A row belongs to the shape when its centre is at or below the top and above the bottom: from
  // 2.5 to 5.5 these are rows 2 to 4. Shapes that share a level border thus never both draw a row.
  const int rowStart = std::max(clip.y0, static_cast<int>(std::ceil(minY - 0.5f)));
  const int rowEnd = std::min(clip.y1, static_cast<int>(std::ceil(maxY - 0.5f)));
  const bool tinted = s.fr != 256 || s.fg != 256 || s.fb != 256 || s.fa != 256;
  const bool masked = s.maskInteraction != MaskInteraction::None;

  for (int y = rowStart; y < rowEnd; ++y) {
    const float yc = y + 0.5f;
    float left = kCoordinateLimit, right = -kCoordinateLimit;
    for (int i = 0; i < edgeCount; ++i) {
      const Edge& e = edges[i];
      // The lower end is left out, so where two edges meet on a row centre only the one going on
      // downwards counts.
      if (yc < e.yTop || yc >= e.yBottom) continue;
      const float x = e.xAtTop + (yc - e.yTop) * e.slope;
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (left >= right) continue;
    // The same rule for columns: from 3.2 to 6.7 the run is pixels 3 to 6, with x1 = 7.
    const int x0 = std::max(clip.x0, static_cast<int>(std::ceil(left - 0.5f)));
    const int x1 = std::min(clip.x1, static_cast<int>(std::ceil(right - 0.5f)));
    if (x0 >= x1) continue;
    if (paint.writeMask) {
      MaskSpan(s, y, x0, x1);
    } else if (!s.texture) {
      SolidSpan(s, y, x0, x1);
    } else if (s.additive) {
      // Additive paint takes the tinted form even without a tint; factors of 256 leave the texel
      // as it is.
      masked ? TexturedSpan<true, true, true>(s, y, x0, x1) : TexturedSpan<true, false, true>(s, y, x0, x1);
    } else if (tinted) {
      masked ? TexturedSpan<true, true, false>(s, y, x0, x1) : TexturedSpan<true, false, false>(s, y, x0, x1);
    } else {
      masked ? TexturedSpan<false, true, false>(s, y, x0, x1) : TexturedSpan<false, false, false>(s, y, x0, x1);
    }
  }
}
