#include "platform/raster/Rasterizer.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
constexpr uint32_t kLanes = 0x00ff00ffu;

// Scales all four channels by f / 255 (f in 0..255), rounded to nearest, two channels per multiply.
inline uint32_t ScaleWord255(uint32_t p, uint32_t f) {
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
  dst = src + ScaleWord255(dst, 255 - sa);
}

// Adds a premultiplied source to the destination, each channel saturating at 255.
inline void BlendAdd(uint32_t& dst, uint32_t src) {
  if (src == 0) return;
  const uint32_t d = dst;
  auto add = [](uint32_t a, uint32_t b) { return std::min<uint32_t>(255, a + b); };
  dst = PixelWord::Pack(add(PixelWord::R(d), PixelWord::R(src)), add(PixelWord::G(d), PixelWord::G(src)),
                        add(PixelWord::B(d), PixelWord::B(src)), add(PixelWord::A(d), PixelWord::A(src)));
}

inline int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline uint32_t Factor256(float v) { return static_cast<uint32_t>(Mathf::Clamp01(v) * 256.0f + 0.5f); }

// Largest magnitude of a pixel coordinate worth rasterizing; beyond it the polygon is garbage.
constexpr float kCoordinateLimit = 1.0e7f;
}  // namespace

struct Rasterizer::SpanSetup {
  const Texture* texture = nullptr;
  bool bilinear = true;
  // u(x, y) = u0 + dudx * x + dudy * y at pixel centres; likewise v.
  double u0 = 0, dudx = 0, dudy = 0, v0 = 0, dvdx = 0, dvdy = 0;
  uint32_t fr = 256, fg = 256, fb = 256, fa = 256;  // tint factors, premultiplied by the tint's alpha
  uint32_t solid = 0;                               // premultiplied colour of a solid paint
  MaskInteraction maskInteraction = MaskInteraction::None;
  bool additive = false;
  uint32_t maskCutoff = 51;  // alpha above which a mask picture marks the mask
};

void Rasterizer::Begin(Surface& target, uint8_t* mask) {
  target_ = &target;
  mask_ = mask;
}

// The four-texel bilinear blend with weights (256 - fx, fx) x (256 - fy, fy) rounded to sum to 256.
inline uint32_t Bilinear(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, uint32_t fx, uint32_t fy) {
  const uint32_t w11 = (fx * fy + 128) >> 8, w01 = fx - w11, w10 = fy - w11, w00 = 256 - fx - fy + w11;
  const uint32_t rb =
      (((p00 & kLanes) * w00 + (p01 & kLanes) * w01 + (p10 & kLanes) * w10 + (p11 & kLanes) * w11) >> 8) & kLanes;
  const uint32_t ga = (((p00 >> 8) & kLanes) * w00 + ((p01 >> 8) & kLanes) * w01 + ((p10 >> 8) & kLanes) * w10 +
                       ((p11 >> 8) & kLanes) * w11) &
                      ~kLanes;
  return rb | ga;
}

template <bool kBilinear, bool kTinted, bool kMasked, bool kAdditive>
void Rasterizer::TexturedSpan(const SpanSetup& s, int y, int x0, int x1) {
  const Texture& t = *s.texture;
  const int w = t.width, wMax = t.width - 1, hMax = t.height - 1;
  const double yc = y + 0.5, xc = x0 + 0.5;
  // Bilinear samples are centred between texels.
  const double half = kBilinear ? 0.5 : 0.0;
  int64_t u = static_cast<int64_t>(std::floor((s.u0 + s.dudx * xc + s.dudy * yc - half) * 65536.0));
  int64_t v = static_cast<int64_t>(std::floor((s.v0 + s.dvdx * xc + s.dvdy * yc - half) * 65536.0));
  const int64_t du = static_cast<int64_t>(std::llround(s.dudx * 65536.0));
  const int64_t dv = static_cast<int64_t>(std::llround(s.dvdx * 65536.0));
  uint32_t* out = target_->row(y);
  const uint8_t* mask = kMasked ? mask_ + static_cast<size_t>(y) * target_->width() : nullptr;
  const bool inside = s.maskInteraction == MaskInteraction::VisibleInsideMask;

  for (int x = x0; x < x1; ++x, u += du, v += dv) {
    if constexpr (kMasked) {
      if ((mask[x] != 0) != inside) continue;
    }
    const int ix = static_cast<int>(u >> 16), iy = static_cast<int>(v >> 16);
    uint32_t texel;
    if constexpr (kBilinear) {
      uint32_t p00, p01, p10, p11;
      if (static_cast<unsigned>(ix) < static_cast<unsigned>(wMax) &&
          static_cast<unsigned>(iy) < static_cast<unsigned>(hMax)) {
        const uint32_t* p = t.texels + static_cast<size_t>(iy) * w + ix;  // wholly inside: no clamping
        p00 = p[0];
        p01 = p[1];
        p10 = p[w];
        p11 = p[w + 1];
      } else {
        const int xa = ClampInt(ix, 0, wMax), xb = ClampInt(ix + 1, 0, wMax);
        const uint32_t* rowA = t.texels + static_cast<size_t>(ClampInt(iy, 0, hMax)) * w;
        const uint32_t* rowB = t.texels + static_cast<size_t>(ClampInt(iy + 1, 0, hMax)) * w;
        p00 = rowA[xa];
        p01 = rowA[xb];
        p10 = rowB[xa];
        p11 = rowB[xb];
      }
      if ((p00 | p01 | p10 | p11) == 0) continue;  // clear all around
      texel = Bilinear(p00, p01, p10, p11, static_cast<uint32_t>(u >> 8) & 0xff, static_cast<uint32_t>(v >> 8) & 0xff);
    } else {
      texel = t.texels[static_cast<size_t>(ClampInt(iy, 0, hMax)) * w + ClampInt(ix, 0, wMax)];
      if (texel == 0) continue;
    }
    if constexpr (kTinted) {
      texel = PixelWord::Pack((PixelWord::R(texel) * s.fr) >> 8, (PixelWord::G(texel) * s.fg) >> 8,
                              (PixelWord::B(texel) * s.fb) >> 8, (PixelWord::A(texel) * s.fa) >> 8);
    }
    if constexpr (kAdditive)
      BlendAdd(out[x], texel);
    else
      BlendOver(out[x], texel);
  }
  pixelsTouched_ += static_cast<uint64_t>(x1 - x0);
}

#if defined(__SSE2__)
// The bilinear span with four channels in the 16-bit lanes of one SSE2 register: the same sums as
// the scalar path, about twice as fast.
template <bool kTinted, bool kMasked, bool kAdditive>
void Rasterizer::BilinearSpanSse2(const SpanSetup& s, int y, int x0, int x1) {
  const Texture& t = *s.texture;
  const int w = t.width, wMax = t.width - 1, hMax = t.height - 1;
  const double yc = y + 0.5, xc = x0 + 0.5;
  int64_t u = static_cast<int64_t>(std::floor((s.u0 + s.dudx * xc + s.dudy * yc - 0.5) * 65536.0));
  int64_t v = static_cast<int64_t>(std::floor((s.v0 + s.dvdx * xc + s.dvdy * yc - 0.5) * 65536.0));
  const int64_t du = static_cast<int64_t>(std::llround(s.dudx * 65536.0));
  const int64_t dv = static_cast<int64_t>(std::llround(s.dvdx * 65536.0));
  uint32_t* out = target_->row(y);
  const uint8_t* mask = kMasked ? mask_ + static_cast<size_t>(y) * target_->width() : nullptr;
  const bool inside = s.maskInteraction == MaskInteraction::VisibleInsideMask;
  const __m128i zero = _mm_setzero_si128();
  const __m128i tint = _mm_set_epi16(0, 0, 0, 0, static_cast<short>(s.fa), static_cast<short>(s.fb),
                                     static_cast<short>(s.fg), static_cast<short>(s.fr));
  const __m128i half = _mm_set1_epi16(128);

  for (int x = x0; x < x1; ++x, u += du, v += dv) {
    if constexpr (kMasked) {
      if ((mask[x] != 0) != inside) continue;
    }
    const int ix = static_cast<int>(u >> 16), iy = static_cast<int>(v >> 16);
    __m128i top, bottom;  // two texels side by side, from the upper and the lower row
    if (static_cast<unsigned>(ix) < static_cast<unsigned>(wMax) &&
        static_cast<unsigned>(iy) < static_cast<unsigned>(hMax)) {
      const uint32_t* p = t.texels + static_cast<size_t>(iy) * w + ix;
      top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
      bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + w));
    } else {
      const int xa = ClampInt(ix, 0, wMax), xb = ClampInt(ix + 1, 0, wMax);
      const uint32_t* rowA = t.texels + static_cast<size_t>(ClampInt(iy, 0, hMax)) * w;
      const uint32_t* rowB = t.texels + static_cast<size_t>(ClampInt(iy + 1, 0, hMax)) * w;
      top = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(rowA[xa])),
                               _mm_cvtsi32_si128(static_cast<int>(rowA[xb])));
      bottom = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(rowB[xa])),
                                  _mm_cvtsi32_si128(static_cast<int>(rowB[xb])));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(top, bottom), zero)) == 0xffff) continue;  // clear around
    const short fx = static_cast<short>((u >> 8) & 0xff), fy = static_cast<short>((v >> 8) & 0xff);
    // Down between the rows, then across between the two columns (every product stays below 65536).
    __m128i col =
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), _mm_set1_epi16(static_cast<short>(256 - fy))),
                      _mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero), _mm_set1_epi16(fy)));
    col = _mm_srli_epi16(col, 8);
    const short gx = static_cast<short>(256 - fx);
    __m128i across = _mm_mullo_epi16(col, _mm_set_epi16(fx, fx, fx, fx, gx, gx, gx, gx));
    __m128i texel = _mm_srli_epi16(_mm_add_epi16(across, _mm_srli_si128(across, 8)), 8);
    if constexpr (kTinted) texel = _mm_srli_epi16(_mm_mullo_epi16(texel, tint), 8);
    const int alpha = _mm_extract_epi16(texel, 3);
    if (alpha == 0) continue;
    if constexpr (kAdditive) {
      const __m128i sum = _mm_adds_epu8(_mm_packus_epi16(texel, zero), _mm_cvtsi32_si128(static_cast<int>(out[x])));
      out[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(sum));
    } else if (alpha == 255) {
      out[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(texel, zero)));
    } else {
      // dst * (255 - alpha) / 255, rounded, plus the source.
      __m128i d = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(out[x])), zero),
                                  _mm_set1_epi16(static_cast<short>(255 - alpha)));
      d = _mm_add_epi16(d, half);
      d = _mm_srli_epi16(_mm_add_epi16(d, _mm_srli_epi16(d, 8)), 8);
      out[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_add_epi16(d, texel), zero)));
    }
  }
  pixelsTouched_ += static_cast<uint64_t>(x1 - x0);
}
#endif

template <bool kBilinear>
void Rasterizer::TexturedSpanOf(const SpanSetup& s, int y, int x0, int x1) {
  const bool tinted = s.additive || s.fr != 256 || s.fg != 256 || s.fb != 256 || s.fa != 256;
  const bool masked = s.maskInteraction != MaskInteraction::None;
#if defined(__SSE2__)
  if (kBilinear && useSimd) {
    if (s.additive)
      masked ? BilinearSpanSse2<true, true, true>(s, y, x0, x1) : BilinearSpanSse2<true, false, true>(s, y, x0, x1);
    else if (tinted)
      masked ? BilinearSpanSse2<true, true, false>(s, y, x0, x1) : BilinearSpanSse2<true, false, false>(s, y, x0, x1);
    else
      masked ? BilinearSpanSse2<false, true, false>(s, y, x0, x1) : BilinearSpanSse2<false, false, false>(s, y, x0, x1);
    return;
  }
#endif
  if (s.additive)
    masked ? TexturedSpan<kBilinear, true, true, true>(s, y, x0, x1)
           : TexturedSpan<kBilinear, true, false, true>(s, y, x0, x1);
  else if (tinted)
    masked ? TexturedSpan<kBilinear, true, true, false>(s, y, x0, x1)
           : TexturedSpan<kBilinear, true, false, false>(s, y, x0, x1);
  else
    masked ? TexturedSpan<kBilinear, false, true, false>(s, y, x0, x1)
           : TexturedSpan<kBilinear, false, false, false>(s, y, x0, x1);
}

void Rasterizer::SolidSpan(const SpanSetup& s, int y, int x0, int x1) {
  uint32_t* out = target_->row(y);
  if (s.maskInteraction != MaskInteraction::None) {
    const uint8_t* mask = mask_ + static_cast<size_t>(y) * target_->width();
    const bool inside = s.maskInteraction == MaskInteraction::VisibleInsideMask;
    for (int x = x0; x < x1; ++x)
      if ((mask[x] != 0) == inside) s.additive ? BlendAdd(out[x], s.solid) : BlendOver(out[x], s.solid);
  } else if (s.additive) {
    for (int x = x0; x < x1; ++x) BlendAdd(out[x], s.solid);
  } else if ((s.solid >> 24) == 255) {
    std::fill(out + x0, out + x1, s.solid);
  } else {
    for (int x = x0; x < x1; ++x) BlendOver(out[x], s.solid);
  }
  pixelsTouched_ += static_cast<uint64_t>(x1 - x0);
}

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
    if (PixelWord::A(t.texels[static_cast<size_t>(iy) * t.width + ix]) > s.maskCutoff) mask[x] = 255;
  }
}

void Rasterizer::FillConvex(const RasterVertex* vs, int count, const RasterPaint& paint, const PixelRect& clipIn) {
  if (!target_ || count < 3 || count > 4) return;
  const PixelRect clip = clipIn.Intersect({0, 0, target_->width(), target_->height()});
  if (clip.empty()) return;
  if ((paint.writeMask || paint.maskInteraction != MaskInteraction::None) && !mask_) {
    if (paint.writeMask || paint.maskInteraction == MaskInteraction::VisibleInsideMask) return;  // empty mask
  }
  float minY = vs[0].y, maxY = vs[0].y;
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(vs[i].x) || !std::isfinite(vs[i].y) || std::fabs(vs[i].x) > kCoordinateLimit ||
        std::fabs(vs[i].y) > kCoordinateLimit)
      return;
    minY = std::min(minY, vs[i].y);
    maxY = std::max(maxY, vs[i].y);
  }
  // The rows whose centres the polygon spans, within the clip: a band of the target often has none.
  const int rowStart = std::max(clip.y0, static_cast<int>(std::ceil(minY - 0.5f)));
  const int rowEnd = std::min(clip.y1, static_cast<int>(std::ceil(maxY - 0.5f)));
  if (rowStart >= rowEnd) return;

  SpanSetup s;
  s.texture = paint.texture;
  s.bilinear = paint.sampling == Sampling::Bilinear;
  s.maskInteraction = mask_ ? paint.maskInteraction : MaskInteraction::None;
  const Color& c = paint.tint;
  const float alpha = Mathf::Clamp01(c.a);
  s.fr = Factor256(c.r * alpha);
  s.fg = Factor256(c.g * alpha);
  s.fb = Factor256(c.b * alpha);
  s.fa = Factor256(alpha);
  s.solid = PixelWord::FromColor(c);
  s.additive = paint.blend == BlendMode::Additive;
  s.maskCutoff = static_cast<uint32_t>(Mathf::Clamp01(paint.maskCutoff) * 255.0f);
  if (!s.texture && (s.solid >> 24) == 0 && !paint.writeMask) return;
  if (s.texture) {
    const RasterVertex &a = vs[0], &b = vs[1], &d = vs[2];
    const double e1x = b.x - a.x, e1y = b.y - a.y, e2x = d.x - a.x, e2y = d.y - a.y;
    const double det = e1x * e2y - e2x * e1y;
    if (std::fabs(det) < 1e-9) return;
    const double du1 = b.u - a.u, du2 = d.u - a.u, dv1 = b.v - a.v, dv2 = d.v - a.v;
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
    if (p.y == q.y) continue;
    const RasterVertex& top = p.y < q.y ? p : q;
    const RasterVertex& bottom = p.y < q.y ? q : p;
    edges[edgeCount++] = {top.y, bottom.y, top.x, (bottom.x - top.x) / (bottom.y - top.y)};
  }

  for (int y = rowStart; y < rowEnd; ++y) {
    const float yc = y + 0.5f;
    float left = kCoordinateLimit, right = -kCoordinateLimit;
    for (int i = 0; i < edgeCount; ++i) {
      const Edge& e = edges[i];
      if (yc < e.yTop || yc >= e.yBottom) continue;
      const float x = e.xAtTop + (yc - e.yTop) * e.slope;
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (left >= right) continue;
    const int x0 = std::max(clip.x0, static_cast<int>(std::ceil(left - 0.5f)));
    const int x1 = std::min(clip.x1, static_cast<int>(std::ceil(right - 0.5f)));
    if (x0 >= x1) continue;
    if (paint.writeMask) {
      MaskSpan(s, y, x0, x1);
    } else if (!s.texture) {
      SolidSpan(s, y, x0, x1);
    } else if (s.bilinear) {
      TexturedSpanOf<true>(s, y, x0, x1);
    } else {
      TexturedSpanOf<false>(s, y, x0, x1);
    }
  }
}
