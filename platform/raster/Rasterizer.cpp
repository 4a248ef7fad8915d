#include "platform/raster/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// 128-bit paths with SSE2 (x86, or WebAssembly SIMD through emscripten's SSE headers); eight-pixel
// paths with AVX2 on x86 only, chosen at run time (function target attributes, never a global flag).
#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#define FLUMBITS_AVX2 1
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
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
// std::floor and std::ceil to an integer, exactly, for values the integer holds; without SSE4.1
// the standard ones are calls, and the rows of every polygon need several.
inline int FloorToInt(double v) {
  const int i = static_cast<int>(v);
  return i - (static_cast<double>(i) > v);
}
inline int64_t FloorToInt64(double v) {
  const int64_t i = static_cast<int64_t>(v);
  return i - (static_cast<double>(i) > v);
}
inline int CeilToInt(double v) {
  const int i = static_cast<int>(v);
  return i + (static_cast<double>(i) < v);
}
inline int CeilToInt(float v) {
  const int i = static_cast<int>(v);
  return i + (static_cast<float>(i) < v);
}
inline uint32_t Factor256(float v) { return static_cast<uint32_t>(Mathf::Clamp01(v) * 256.0f + 0.5f); }

// Largest magnitude of a pixel coordinate worth rasterizing; beyond it the polygon is garbage.
constexpr float kCoordinateLimit = 1.0e7f;
// Spans shorter than this are drawn whole rather than narrowed to the picture's drawn part.
constexpr int kShortSpan = 16;
}  // namespace

bool Rasterizer::WideSpansAvailable() {
#if defined(FLUMBITS_AVX2)
  static const bool available = __builtin_cpu_supports("avx2");
  return available;
#else
  return false;
#endif
}

struct Rasterizer::SpanSetup {
  const Texture* texture = nullptr;
  bool bilinear = true;
  // u(x, y) = u0 + dudx * x + dudy * y at pixel centres; likewise v.
  double u0 = 0, dudx = 0, dudy = 0, v0 = 0, dvdx = 0, dvdy = 0;
  // Steps from pixel to pixel along a span in 16.16 texels, rounded once for the whole polygon.
  int64_t du = 0, dv = 0;
  double inverseDudx = 0;  // 1 / dudx, 0 where dudx is about 0 (set with the content clip)
  uint32_t fr = 256, fg = 256, fb = 256, fa = 256;  // tint factors, premultiplied by the tint's alpha
  uint32_t solid = 0;                               // premultiplied colour of a solid paint
  MaskInteraction maskInteraction = MaskInteraction::None;
  bool additive = false;
  uint32_t maskCutoff = 51;  // alpha above which a mask picture marks the mask
  // Bilinear spans look for samples whose four texels are one colour: in pictures with flat fills
  // (elsewhere the test would hardly ever pass) drawn wider than a short span (in the few pixels of
  // a short one it pays less than it costs).
  bool lookForFlat = false;
  // The polygon's corners (texel coordinates at its vertices).
  RasterVertex corners[4];
  int cornerCount = 0;
  ContentClip content;
};

void Rasterizer::Begin(Surface& target, uint8_t* mask) {
  target_ = &target;
  mask_ = mask;
}

namespace {
// The 16.16 sample coordinates of pixel x0 of a span of row y that starts at `origin`: the span's
// running sums from its origin, so a span cut short reads exactly what the whole one would.
// Bilinear samples are centred between texels (half = 0.5).
template <typename Setup>
inline void SpanStart(const Setup& s, int y, int origin, int x0, double half, int64_t& u, int64_t& v) {
  const double yc = y + 0.5, xc = origin + 0.5;
  u = FloorToInt64((s.u0 + s.dudx * xc + s.dudy * yc - half) * 65536.0) + (x0 - origin) * s.du;
  v = FloorToInt64((s.v0 + s.dvdx * xc + s.dvdy * yc - half) * 65536.0) + (x0 - origin) * s.dv;
}
}  // namespace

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
void Rasterizer::TexturedSpan(const SpanSetup& s, int y, int origin, int x0, int x1) {
  const Texture& t = *s.texture;
  const int w = t.width, wMax = t.width - 1, hMax = t.height - 1;
  int64_t u, v;
  SpanStart(s, y, origin, x0, kBilinear ? 0.5 : 0.0, u, v);
  const int64_t du = s.du, dv = s.dv;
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
void Rasterizer::BilinearSpanSse2(const SpanSetup& s, int y, int origin, int x0, int x1) {
  const Texture& t = *s.texture;
  const int w = t.width, wMax = t.width - 1, hMax = t.height - 1;
  int64_t u, v;
  SpanStart(s, y, origin, x0, 0.5, u, v);
  const int64_t du = s.du, dv = s.dv;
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

#if defined(FLUMBITS_AVX2)
namespace {
// Eight pixels in the 32-bit lanes of AVX2 registers, each pixel's four channels split in two: red
// and blue in the 16-bit halves of one register, green and alpha in those of another (each
// channel in 0..255), so that every 16-bit lane goes through exactly the one-pixel path's sums.
struct ChannelPairs {
  __m256i rb, ga;
};

__attribute__((target("avx2"))) inline ChannelPairs Split(__m256i words) {
  const __m256i lanes = _mm256_set1_epi32(static_cast<int>(kLanes));
  return {_mm256_and_si256(words, lanes), _mm256_and_si256(_mm256_srli_epi32(words, 8), lanes)};
}

// A value of 0..256 in the low half of each 32-bit lane, copied into its high half.
__attribute__((target("avx2"))) inline __m256i BothHalves(__m256i low) {
  return _mm256_or_si256(low, _mm256_slli_epi32(low, 16));
}

// (top * (256 - fy) + bottom * fy) >> 8 down each column, then (left * (256 - fx) + right * fx) >> 8
// across: the one-pixel path's bilinear sums, lane by lane (every sum stays below 65536).
__attribute__((target("avx2"))) inline __m256i Lerp2(__m256i p00, __m256i p01, __m256i p10, __m256i p11, __m256i gx,
                                                     __m256i fx, __m256i gy, __m256i fy) {
  const __m256i left = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(p00, gy), _mm256_mullo_epi16(p10, fy)), 8);
  const __m256i right = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(p01, gy), _mm256_mullo_epi16(p11, fy)), 8);
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(left, gx), _mm256_mullo_epi16(right, fx)), 8);
}

// Whether each of the eight samples reads four texels of one colour (the flat insides of drawn
// shapes), in all eight lanes.
__attribute__((target("avx2"))) inline bool AllFlat(__m256i w00, __m256i w01, __m256i w10, __m256i w11) {
  const __m256i differ = _mm256_or_si256(_mm256_xor_si256(w00, w01),
                                         _mm256_or_si256(_mm256_xor_si256(w00, w10), _mm256_xor_si256(w00, w11)));
  return _mm256_testz_si256(differ, differ);
}

// The texel pairs starting at base[first[a]], [b], [c] and [d], in that order.
__attribute__((target("avx2"))) inline __m256 LoadPairs(const uint32_t* base, const int* first, int a, int b, int c,
                                                        int d) {
  auto pair = [&](int i) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + first[i])); };
  const __m128i low = _mm_unpacklo_epi64(pair(a), pair(b)), high = _mm_unpacklo_epi64(pair(c), pair(d));
  return _mm256_castsi256_ps(_mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1));
}

// The lanes of the `lanes` (1 to 8) pixels from `mask` that a masked paint draws: where the mask is
// set when `inside`, else where it is not (all ones in a lane drawn).
__attribute__((target("avx2"))) inline __m256i MaskedLanes(const uint8_t* mask, int lanes, bool inside) {
  uint64_t bytes = 0;
  std::memcpy(&bytes, mask, static_cast<size_t>(lanes));
  const __m256i m = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(bytes)));
  const __m256i unset = _mm256_cmpeq_epi32(m, _mm256_setzero_si256());
  return inside ? _mm256_xor_si256(unset, _mm256_set1_epi32(-1)) : unset;
}

// c * f / 255, rounded, lane by lane (c and f in 0..255): the one-pixel path's ScaleWord255.
__attribute__((target("avx2"))) inline __m256i Scale255(__m256i c, __m256i f) {
  const __m256i d = _mm256_add_epi16(_mm256_mullo_epi16(c, f), _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(d, _mm256_srli_epi16(d, 8)), 8);
}

// dst * (255 - alpha) / 255, rounded, plus the source, at most 255: the one-pixel path's blend.
__attribute__((target("avx2"))) inline __m256i Over(__m256i dst, __m256i src, __m256i inverseAlpha) {
  __m256i d = _mm256_add_epi16(_mm256_mullo_epi16(dst, inverseAlpha), _mm256_set1_epi16(128));
  d = _mm256_srli_epi16(_mm256_add_epi16(d, _mm256_srli_epi16(d, 8)), 8);
  return _mm256_min_epu16(_mm256_add_epi16(d, src), _mm256_set1_epi16(255));
}

// Texel coordinates, and the eight-pixel paths' running sums of them, must stay inside this (so they
// fit the 32-bit lanes); anything that could leave it is drawn by the one-pixel paths.
constexpr int64_t kLaneLimit = int64_t{1} << 30;
inline bool FitsLanes(int64_t a) { return a > -kLaneLimit && a < kLaneLimit; }
// Whether a span's coordinates, from (u, v) at its first pixel to its pixel `last`, stay in the lanes.
inline bool SpanFitsLanes(int64_t u, int64_t v, int64_t du, int64_t dv, int64_t last) {
  return FitsLanes(u) && FitsLanes(v) && FitsLanes(u + last * du) && FitsLanes(v + last * dv);
}

// The `lanes` (1 to 8) pixels at `out`, the lanes past them (`keep` clear) neither read nor written.
__attribute__((target("avx2"))) inline __m256i LoadLanes(const uint32_t* out, int lanes, __m256i keep) {
  return lanes == 8 ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out))
                    : _mm256_maskload_epi32(reinterpret_cast<const int*>(out), keep);
}
__attribute__((target("avx2"))) inline void StoreLanes(uint32_t* out, int lanes, __m256i keep, __m256i pixels) {
  if (lanes == 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), pixels);
  else _mm256_maskstore_epi32(reinterpret_cast<int*>(out), keep, pixels);
}

// Premultiplied source words over destination words: the source plus each destination channel
// scaled by `inverse` (255 - alpha, in 16-bit lanes), the one-pixel path's word blend.
__attribute__((target("avx2"))) inline __m256i OverWords(__m256i dst, __m256i source, __m256i inverse) {
  const ChannelPairs d = Split(dst);
  return _mm256_add_epi32(source, _mm256_or_si256(Scale255(d.rb, inverse), _mm256_slli_epi32(Scale255(d.ga, inverse), 8)));
}

// What both eight-pixel textured paths set up once for their spans: the tint as channel pairs, and
// the coordinates' steps from lane to lane and from one eight pixels to the next.
struct EightLanes {
  __m256i tintRb, tintGa, laneDu, laneDv, du8, dv8;
};
__attribute__((target("avx2"))) inline EightLanes EightLanesFor(uint32_t fr, uint32_t fg, uint32_t fb, uint32_t fa,
                                                               int64_t du, int64_t dv) {
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  return {_mm256_set1_epi32(static_cast<int>(fr | (fb << 16))), _mm256_set1_epi32(static_cast<int>(fg | (fa << 16))),
          _mm256_mullo_epi32(lane, _mm256_set1_epi32(static_cast<int>(du))),
          _mm256_mullo_epi32(lane, _mm256_set1_epi32(static_cast<int>(dv))), _mm256_set1_epi32(static_cast<int>(8 * du)),
          _mm256_set1_epi32(static_cast<int>(8 * dv))};
}
}  // namespace

// Eight pixels at a time: the two texel pairs under each sample loaded (always from inside the
// picture), the weights and the blend computed for all eight at once with the one-pixel path's
// integer sums, so exactly its pixels. Like that path, a pixel whose sample has no alpha is left as
// it is, and a masked paint touches only the pixels its mask lets through. Coordinates run in
// 32-bit lanes; a span whose coordinates could leave that range (a picture sampled far past its
// edges) is drawn by the one-pixel path.
template <bool kTinted, bool kMasked, bool kAdditive, bool kLevel, bool kFlat>
__attribute__((target("avx2"))) void Rasterizer::BilinearSpansAvx2(const SpanSetup& s, const Span* spans, int count) {
  if constexpr (!kFlat) {
    if (s.lookForFlat) return BilinearSpansAvx2<kTinted, kMasked, kAdditive, kLevel, true>(s, spans, count);
  }
  if constexpr (!kLevel) {
    // Level spans (upright pictures) read the same two rows all along, with the same weight.
    if (s.dv == 0) return BilinearSpansAvx2<kTinted, kMasked, kAdditive, true, kFlat>(s, spans, count);
  }
  const Texture& t = *s.texture;
  const int64_t du = s.du, dv = s.dv;
  if (!FitsLanes(8 * du) || !FitsLanes(8 * dv) || t.width < 2 || t.height < 2 ||
      static_cast<int64_t>(t.width) * t.height >= kLaneLimit) {
    for (int i = 0; i < count; ++i)
      BilinearSpanSse2<kTinted, kMasked, kAdditive>(s, spans[i].y, spans[i].origin, spans[i].x0, spans[i].x1);
    return;
  }
  const __m256i zero = _mm256_setzero_si256(), k256w = _mm256_set1_epi32(256);
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  // The last pair of texels starts one before the last texel.
  const __m256i wMax1 = _mm256_set1_epi32(t.width - 2), hMax1 = _mm256_set1_epi32(t.height - 2);
  const __m256i width = _mm256_set1_epi32(t.width), byte = _mm256_set1_epi32(0xff);
  const __m256i k256 = _mm256_set1_epi16(256), k255 = _mm256_set1_epi16(255), opaque = _mm256_set1_epi32(255);
  const auto [tintRb, tintGa, laneDu, laneDv, du8, dv8] = EightLanesFor(s.fr, s.fg, s.fb, s.fa, du, dv);
  const bool inside = s.maskInteraction == MaskInteraction::VisibleInsideMask;
  for (const Span* span = spans; span != spans + count; ++span) {
    const int x0 = span->x0, x1 = span->x1;
    int64_t u, v;
    SpanStart(s, span->y, span->origin, x0, 0.5, u, v);
    if (!SpanFitsLanes(u, v, du, dv, x1 - 1 - x0)) {
      BilinearSpanSse2<kTinted, kMasked, kAdditive>(s, span->y, span->origin, x0, x1);
      continue;
    }
    uint32_t* out = target_->row(span->y);
    const uint8_t* mask = kMasked ? mask_ + static_cast<size_t>(span->y) * target_->width() : nullptr;
    // Lane k holds the coordinates of pixel x + k; in 32 bits the running sums wrap exactly as the
    // 64-bit ones for every pixel of the span (lanes past its end are clamped like any other).
    __m256i uu = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(u)), laneDu);
    __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(v)), laneDv);
    // A level span's rows and vertical weight, worked out as the lanes below would.
    const uint32_t* levelRow = t.texels;
    __m256i levelFy = zero;
    if constexpr (kLevel) {
      const int iy = static_cast<int>(v >> 16);
      int fy = static_cast<int>((v >> 8) & 0xff), row = iy;
      if (iy < 0) row = 0, fy = 0;
      else if (iy > t.height - 2) row = t.height - 2, fy = 256;
      levelRow = t.texels + static_cast<size_t>(row) * t.width;
      levelFy = _mm256_set1_epi32(fy);
    }
    for (int x = x0; x < x1; x += 8, uu = _mm256_add_epi32(uu, du8), vv = _mm256_add_epi32(vv, dv8)) {
      const int lanes = x1 - x < 8 ? x1 - x : 8;
      __m256i drawn = _mm256_setzero_si256();  // masked paints: the lanes the mask lets through
      if constexpr (kMasked) {
        drawn = MaskedLanes(mask + x, lanes, inside);
        if (_mm256_testz_si256(drawn, drawn)) continue;  // none of the eight
      }
      const __m256i ix = _mm256_srai_epi32(uu, 16);
      __m256i fx = _mm256_and_si256(_mm256_srli_epi32(uu, 8), byte);
      // Each sample reads the texel pair (ix, ix + 1) of rows iy and iy + 1. Where clamping would read
      // one texel twice (past an edge), the pair next to the edge is read instead with the weight all
      // on the edge texel, which gives exactly the same sums: (c * (256 - f) + c * f) >> 8 is c.
      fx = _mm256_blendv_epi8(fx, zero, _mm256_cmpgt_epi32(zero, ix));
      fx = _mm256_blendv_epi8(fx, k256w, _mm256_cmpgt_epi32(ix, wMax1));
      const __m256i xa = _mm256_min_epi32(_mm256_max_epi32(ix, zero), wMax1);
      alignas(32) int first[8];  // the first texel of each pixel's upper pair, from `top`
      const uint32_t* top = levelRow;
      __m256i fy = levelFy;
      if constexpr (kLevel) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(first), xa);
      } else {
        const __m256i iy = _mm256_srai_epi32(vv, 16);
        fy = _mm256_and_si256(_mm256_srli_epi32(vv, 8), byte);
        fy = _mm256_blendv_epi8(fy, zero, _mm256_cmpgt_epi32(zero, iy));
        fy = _mm256_blendv_epi8(fy, k256w, _mm256_cmpgt_epi32(iy, hMax1));
        const __m256i rowA = _mm256_mullo_epi32(_mm256_min_epi32(_mm256_max_epi32(iy, zero), hMax1), width);
        _mm256_store_si256(reinterpret_cast<__m256i*>(first), _mm256_add_epi32(rowA, xa));
      }
      // Pixels 0, 1, 4, 5 in one register and 2, 3, 6, 7 in the other, so that taking the first and
      // the second texel of each pair gives the pixels in order.
      const __m256 topA = LoadPairs(top, first, 0, 1, 4, 5), topB = LoadPairs(top, first, 2, 3, 6, 7);
      const __m256 bottomA = LoadPairs(top + t.width, first, 0, 1, 4, 5);
      const __m256 bottomB = LoadPairs(top + t.width, first, 2, 3, 6, 7);
      const __m256i w00 = _mm256_castps_si256(_mm256_shuffle_ps(topA, topB, 0x88));
      const __m256i w01 = _mm256_castps_si256(_mm256_shuffle_ps(topA, topB, 0xdd));
      const __m256i w10 = _mm256_castps_si256(_mm256_shuffle_ps(bottomA, bottomB, 0x88));
      const __m256i w11 = _mm256_castps_si256(_mm256_shuffle_ps(bottomA, bottomB, 0xdd));
      const __m256i any = _mm256_or_si256(_mm256_or_si256(w00, w01), _mm256_or_si256(w10, w11));
      if (_mm256_testz_si256(any, any)) continue;  // clear all around all eight

      __m256i rb, ga;
      if (kFlat && AllFlat(w00, w01, w10, w11)) {
        // Each sample's four texels are one colour, which the weighted sums give back exactly:
        // (c * (256 - f) + c * f) >> 8 is c, down and across.
        const ChannelPairs p00 = Split(w00);
        rb = p00.rb;
        ga = p00.ga;
      } else {
        fx = BothHalves(fx);
        fy = BothHalves(fy);
        const __m256i gx = _mm256_sub_epi16(k256, fx), gy = _mm256_sub_epi16(k256, fy);
        const ChannelPairs p00 = Split(w00), p01 = Split(w01), p10 = Split(w10), p11 = Split(w11);
        rb = Lerp2(p00.rb, p01.rb, p10.rb, p11.rb, gx, fx, gy, fy);
        ga = Lerp2(p00.ga, p01.ga, p10.ga, p11.ga, gx, fx, gy, fy);
      }
      if constexpr (kTinted) {
        rb = _mm256_srli_epi16(_mm256_mullo_epi16(rb, tintRb), 8);
        ga = _mm256_srli_epi16(_mm256_mullo_epi16(ga, tintGa), 8);
      }
      const __m256i alpha = _mm256_srli_epi32(ga, 16);
      const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(lanes), lane);  // the lanes of the span
      __m256i result;
      if (!kAdditive && !kMasked && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, opaque)) == -1) {
        result = _mm256_or_si256(rb, _mm256_slli_epi32(ga, 8));  // all opaque: the source as it is
      } else {
        const __m256i dst = LoadLanes(out + x, lanes, keep);
        const ChannelPairs d = Split(dst);
        if constexpr (kAdditive) {
          rb = _mm256_min_epu16(_mm256_add_epi16(rb, d.rb), k255);
          ga = _mm256_min_epu16(_mm256_add_epi16(ga, d.ga), k255);
        } else {
          const __m256i inverse = _mm256_sub_epi16(k255, BothHalves(alpha));
          rb = Over(d.rb, rb, inverse);
          ga = Over(d.ga, ga, inverse);
        }
        const __m256i blended = _mm256_or_si256(rb, _mm256_slli_epi32(ga, 8));
        result = _mm256_blendv_epi8(blended, dst, _mm256_cmpeq_epi32(alpha, zero));
        if constexpr (kMasked) result = _mm256_blendv_epi8(dst, result, drawn);
      }
      StoreLanes(out + x, lanes, keep, result);
    }
    pixelsTouched_ += static_cast<uint64_t>(x1 - x0);
  }
}

// Nearest samples eight pixels at a time: the texels gathered from clamped coordinates (so always
// inside the picture), tinted and blended with the one-pixel path's integer sums and shortcuts, so
// exactly its pixels: a blend over with no alpha leaves the pixel, and any other adds the source
// to the destination word scaled by 255 - alpha (which for an opaque source is the source alone);
// additive paints add channel by channel up to 255 (a clear texel adds nothing).
template <bool kTinted, bool kMasked, bool kAdditive>
__attribute__((target("avx2"))) void Rasterizer::NearestSpansAvx2(const SpanSetup& s, const Span* spans, int count) {
  const Texture& t = *s.texture;
  const int64_t du = s.du, dv = s.dv;
  if (!FitsLanes(8 * du) || !FitsLanes(8 * dv) || static_cast<int64_t>(t.width) * t.height >= kLaneLimit) {
    for (int i = 0; i < count; ++i)
      TexturedSpan<false, kTinted, kMasked, kAdditive>(s, spans[i].y, spans[i].origin, spans[i].x0, spans[i].x1);
    return;
  }
  const int* texels = reinterpret_cast<const int*>(t.texels);
  const __m256i zero = _mm256_setzero_si256(), lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i wMax = _mm256_set1_epi32(t.width - 1), hMax = _mm256_set1_epi32(t.height - 1);
  const __m256i width = _mm256_set1_epi32(t.width), k255 = _mm256_set1_epi16(255), opaque = _mm256_set1_epi32(255);
  const auto [tintRb, tintGa, laneDu, laneDv, du8, dv8] = EightLanesFor(s.fr, s.fg, s.fb, s.fa, du, dv);
  const bool inside = s.maskInteraction == MaskInteraction::VisibleInsideMask;
  for (const Span* span = spans; span != spans + count; ++span) {
    const int x0 = span->x0, x1 = span->x1;
    int64_t u, v;
    SpanStart(s, span->y, span->origin, x0, 0.0, u, v);
    if (!SpanFitsLanes(u, v, du, dv, x1 - 1 - x0)) {
      TexturedSpan<false, kTinted, kMasked, kAdditive>(s, span->y, span->origin, x0, x1);
      continue;
    }
    uint32_t* out = target_->row(span->y);
    const uint8_t* mask = kMasked ? mask_ + static_cast<size_t>(span->y) * target_->width() : nullptr;
    __m256i uu = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(u)), laneDu);
    __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(v)), laneDv);
    for (int x = x0; x < x1; x += 8, uu = _mm256_add_epi32(uu, du8), vv = _mm256_add_epi32(vv, dv8)) {
      const int lanes = x1 - x < 8 ? x1 - x : 8;
      __m256i drawn = _mm256_setzero_si256();  // masked paints: the lanes the mask lets through
      if constexpr (kMasked) {
        drawn = MaskedLanes(mask + x, lanes, inside);
        if (_mm256_testz_si256(drawn, drawn)) continue;  // none of the eight
      }
      const __m256i ix = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(uu, 16), zero), wMax);
      const __m256i iy = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(vv, 16), zero), hMax);
      const __m256i texel = _mm256_i32gather_epi32(texels, _mm256_add_epi32(_mm256_mullo_epi32(iy, width), ix), 4);
      if (_mm256_testz_si256(texel, texel)) continue;  // all eight clear
      __m256i source = texel;
      if constexpr (kTinted) {
        const ChannelPairs c = Split(texel);
        const __m256i rb = _mm256_srli_epi16(_mm256_mullo_epi16(c.rb, tintRb), 8);
        const __m256i ga = _mm256_srli_epi16(_mm256_mullo_epi16(c.ga, tintGa), 8);
        source = _mm256_or_si256(rb, _mm256_slli_epi32(ga, 8));
      }
      const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(lanes), lane);  // the lanes of the span
      const __m256i alpha = _mm256_srli_epi32(source, 24);
      __m256i result;
      if (!kAdditive && !kMasked && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, opaque)) == -1) {
        result = source;  // all opaque: the source as it is
      } else {
        const __m256i dst = LoadLanes(out + x, lanes, keep);
        if constexpr (kAdditive) {
          result = _mm256_adds_epu8(dst, source);
        } else {
          result = OverWords(dst, source, _mm256_sub_epi16(k255, BothHalves(alpha)));
          result = _mm256_blendv_epi8(result, dst, _mm256_cmpeq_epi32(alpha, zero));
        }
        if constexpr (kMasked) result = _mm256_blendv_epi8(dst, result, drawn);
      }
      StoreLanes(out + x, lanes, keep, result);
    }
    pixelsTouched_ += static_cast<uint64_t>(x1 - x0);
  }
}
#endif

template <bool kBilinear>
void Rasterizer::TexturedSpansOf(const SpanSetup& s, const Span* spans, int count) {
#if defined(FLUMBITS_AVX2)
  const bool tinted = s.additive || s.fr != 256 || s.fg != 256 || s.fb != 256 || s.fa != 256;
  const bool masked = s.maskInteraction != MaskInteraction::None;
  if (useSimd && useWide && WideSpansAvailable()) {
    if constexpr (kBilinear) {
      if (s.additive)
        masked ? BilinearSpansAvx2<true, true, true>(s, spans, count) : BilinearSpansAvx2<true, false, true>(s, spans, count);
      else if (tinted)
        masked ? BilinearSpansAvx2<true, true, false>(s, spans, count)
               : BilinearSpansAvx2<true, false, false>(s, spans, count);
      else
        masked ? BilinearSpansAvx2<false, true, false>(s, spans, count)
               : BilinearSpansAvx2<false, false, false>(s, spans, count);
    } else {
      if (s.additive)
        masked ? NearestSpansAvx2<true, true, true>(s, spans, count) : NearestSpansAvx2<true, false, true>(s, spans, count);
      else if (tinted)
        masked ? NearestSpansAvx2<true, true, false>(s, spans, count) : NearestSpansAvx2<true, false, false>(s, spans, count);
      else
        masked ? NearestSpansAvx2<false, true, false>(s, spans, count)
               : NearestSpansAvx2<false, false, false>(s, spans, count);
    }
    return;
  }
#endif
  for (int i = 0; i < count; ++i) TexturedSpanOf<kBilinear>(s, spans[i].y, spans[i].origin, spans[i].x0, spans[i].x1);
}

template <bool kBilinear>
void Rasterizer::TexturedSpanOf(const SpanSetup& s, int y, int origin, int x0, int x1) {
  const bool tinted = s.additive || s.fr != 256 || s.fg != 256 || s.fb != 256 || s.fa != 256;
  const bool masked = s.maskInteraction != MaskInteraction::None;
#if defined(__SSE2__)
  if (kBilinear && useSimd) {
    if (s.additive)
      masked ? BilinearSpanSse2<true, true, true>(s, y, origin, x0, x1) : BilinearSpanSse2<true, false, true>(s, y, origin, x0, x1);
    else if (tinted)
      masked ? BilinearSpanSse2<true, true, false>(s, y, origin, x0, x1) : BilinearSpanSse2<true, false, false>(s, y, origin, x0, x1);
    else
      masked ? BilinearSpanSse2<false, true, false>(s, y, origin, x0, x1) : BilinearSpanSse2<false, false, false>(s, y, origin, x0, x1);
    return;
  }
#endif
  if (s.additive)
    masked ? TexturedSpan<kBilinear, true, true, true>(s, y, origin, x0, x1)
           : TexturedSpan<kBilinear, true, false, true>(s, y, origin, x0, x1);
  else if (tinted)
    masked ? TexturedSpan<kBilinear, true, true, false>(s, y, origin, x0, x1)
           : TexturedSpan<kBilinear, true, false, false>(s, y, origin, x0, x1);
  else
    masked ? TexturedSpan<kBilinear, false, true, false>(s, y, origin, x0, x1)
           : TexturedSpan<kBilinear, false, false, false>(s, y, origin, x0, x1);
}

namespace {
// Rounding in the spans' running sums is far below this (in texels).
constexpr double kContentSlack = 0.1;
}  // namespace

void Rasterizer::PrepareContentClip(SpanSetup& s) {
  ContentClip& c = s.content;
  c = {};
  const Texture& t = *s.texture;
  if (!t.rowFirst) return;  // no content extents known: whole spans
  c.active = true;
  if (t.contentMaxX < t.contentMinX) {
    c.none = true;  // a clear picture
    return;
  }
  s.inverseDudx = std::fabs(s.dudx) < 1e-12 ? 0.0 : 1.0 / s.dudx;
  if (s.dvdx == 0) return;  // level spans use the extents of the rows they read
  // Sample coordinates as in the spans: bilinear samples are centred between texels and read the
  // texel pair (i, i + 1); nearest ones read texel i. Clamping repeats the edge texels, so a side
  // where the drawn part reaches the picture's edge is open.
  const double shift = s.bilinear ? 0.5 : 0.0, reach = s.bilinear ? 1.0 : 0.0;
  constexpr double kOpen = 1e300;
  // Pixels x of row y where low <= a + ax * (x + 0.5) + ay * (y + 0.5) < high; an open side is kOpen.
  auto keep = [&](double a, double ax, double ay, double low, double high) {
    if (std::fabs(ax) < 1e-12) {
      c.rows[c.rowChecks++] = {a, ay, low, high};
      return;
    }
    const double inverse = 1.0 / ax;
    // x = (bound - a - ay * yc) / ax - 0.5: the lower bound of x from the lower bound of the value
    // where ax > 0, from the upper one where ax < 0.
    auto line = [&](double bound) { return ContentClip::Line{(bound - a) * inverse - 0.5, -ay * inverse}; };
    const bool up = ax > 0;
    if (low > -kOpen) (up ? c.lows[c.lowCount++] : c.highs[c.highCount++]) = line(low);
    if (high < kOpen) (up ? c.highs[c.highCount++] : c.lows[c.lowCount++]) = line(high);
  };
  const double u0 = s.u0 - shift, v0 = s.v0 - shift;
  keep(v0, s.dvdx, s.dvdy, t.contentMinY > 0 ? t.contentMinY - reach - kContentSlack : -kOpen,
       t.contentMaxY < t.height - 1 ? t.contentMaxY + 1 + kContentSlack : kOpen);
  keep(u0, s.dudx, s.dudy, t.contentMinX > 0 ? t.contentMinX - reach - kContentSlack : -kOpen,
       t.contentMaxX < t.width - 1 ? t.contentMaxX + 1 + kContentSlack : kOpen);
  // The octagon's diagonal sides. While a sample stays within [-1, width) x [-1, height), each
  // texel (i, j) it reads (in either sampling, clamped or not) has i in {floor(su), floor(su) + 1},
  // so su lies in [i - 1, i + 1), likewise sv, and su + sv and su - sv lie within 2 of i + j and
  // i - j. The samples of the polygon's pixels lie within those of its corners, and the box is
  // convex: all corners inside put every sample inside.
  bool inBox = true;
  for (int i = 0; i < s.cornerCount; ++i) {
    const double su = s.corners[i].u - shift, sv = s.corners[i].v - shift;
    inBox = inBox && su >= -1 + kContentSlack && su < t.width - kContentSlack && sv >= -1 + kContentSlack &&
            sv < t.height - kContentSlack;
  }
  if (inBox) {
    keep(u0 + v0, s.dudx + s.dvdx, s.dudy + s.dvdy, t.contentMinSum - 2 - kContentSlack,
         t.contentMaxSum + 2 + kContentSlack);
    keep(u0 - v0, s.dudx - s.dvdx, s.dudy - s.dvdy, t.contentMinDiff - 2 - kContentSlack,
         t.contentMaxDiff + 2 + kContentSlack);
  }
}

bool Rasterizer::ClipToContent(const SpanSetup& s, int y, int& x0, int& x1) {
  const ContentClip& c = s.content;
  if (!c.active) return true;
  if (c.none) return false;
  const Texture& t = *s.texture;
  const double yc = y + 0.5;
  double lo, hi;  // the pixels that may reach drawn texels
  if (s.dvdx == 0) {
    // A level span reads one or two rows all along: their own drawn extents apply.
    const double shift = s.bilinear ? 0.5 : 0.0, reach = s.bilinear ? 1.0 : 0.0;
    const int row = FloorToInt(s.v0 + s.dvdy * yc - shift);
    const int rows[2] = {ClampInt(row, 0, t.height - 1), ClampInt(row + (s.bilinear ? 1 : 0), 0, t.height - 1)};
    const int minX = std::min(t.rowFirst[rows[0]], t.rowFirst[rows[1]]);
    const int maxX = std::max(t.rowLast[rows[0]], t.rowLast[rows[1]]);
    if (maxX < minX) return false;
    const double u = s.u0 + s.dudy * yc - shift;  // at x = -0.5
    const bool openLow = minX == 0, openHigh = maxX == t.width - 1;
    if (s.inverseDudx == 0) {
      if ((!openLow && u < minX - reach - kContentSlack) || (!openHigh && u >= maxX + 1 + kContentSlack)) return false;
      return true;
    }
    lo = -1e300;
    hi = 1e300;
    double p = openLow ? (s.dudx > 0 ? -1e300 : 1e300) : (minX - reach - kContentSlack - u) * s.inverseDudx - 0.5;
    double q = openHigh ? (s.dudx > 0 ? 1e300 : -1e300) : (maxX + 1 + kContentSlack - u) * s.inverseDudx - 0.5;
    if (p > q) std::swap(p, q);
    lo = p;
    hi = q;
  } else {
    for (int i = 0; i < c.rowChecks; ++i) {
      const double value = c.rows[i].a + c.rows[i].ay * yc;
      if (value < c.rows[i].low || value >= c.rows[i].high) return false;
    }
    lo = -1e300;
    hi = 1e300;
    for (int i = 0; i < c.lowCount; ++i) lo = std::max(lo, c.lows[i].at + c.lows[i].step * yc);
    for (int i = 0; i < c.highCount; ++i) hi = std::min(hi, c.highs[i].at + c.highs[i].step * yc);
  }
  if (hi < lo) return false;
  // One more pixel each way for the rounding of the boundaries themselves.
  if (lo > x0) x0 = std::max(x0, FloorToInt(std::min<double>(lo, x1 + 2)) - 1);
  if (hi < x1) x1 = std::min(x1, CeilToInt(std::max<double>(hi, x0 - 2)) + 1);
  return x0 < x1;
}

#if defined(FLUMBITS_AVX2)
// A solid colour eight pixels at a time, with the one-pixel path's sums: over (the colour plus the
// destination word scaled by 255 - alpha) or added channel by channel up to 255, where the mask lets it.
__attribute__((target("avx2"))) void Rasterizer::SolidSpanAvx2(const SpanSetup& s, int y, int x0, int x1) {
  uint32_t* out = target_->row(y);
  const bool masked = s.maskInteraction != MaskInteraction::None;
  const bool inside = s.maskInteraction == MaskInteraction::VisibleInsideMask;
  const uint8_t* mask = masked ? mask_ + static_cast<size_t>(y) * target_->width() : nullptr;
  const __m256i source = _mm256_set1_epi32(static_cast<int>(s.solid));
  const __m256i inverse = _mm256_set1_epi16(static_cast<short>(255 - (s.solid >> 24)));
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  for (int x = x0; x < x1; x += 8) {
    const int lanes = x1 - x < 8 ? x1 - x : 8;
    const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(lanes), lane);
    const __m256i dst = LoadLanes(out + x, lanes, keep);
    __m256i result = s.additive ? _mm256_adds_epu8(dst, source) : OverWords(dst, source, inverse);
    if (masked) result = _mm256_blendv_epi8(dst, result, MaskedLanes(mask + x, lanes, inside));
    StoreLanes(out + x, lanes, keep, result);
  }
  pixelsTouched_ += static_cast<uint64_t>(x1 - x0);
}
#endif

void Rasterizer::SolidSpan(const SpanSetup& s, int y, int x0, int x1) {
#if defined(FLUMBITS_AVX2)
  if (useSimd && useWide && WideSpansAvailable() && !(s.maskInteraction == MaskInteraction::None && !s.additive &&
                                                       (s.solid >> 24) == 255)) {
    SolidSpanAvx2(s, y, x0, x1);
    return;
  }
#endif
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

#if defined(FLUMBITS_AVX2)
// A mask picture's span four pixels at a time: the very same double sums as one at a time (the same
// operations in the same order, so the same roundings), the texels gathered, and the mask set where
// their alpha passes the cutoff. Returns the first pixel it has not done.
__attribute__((target("avx2"))) int Rasterizer::MaskSpanAvx2(const SpanSetup& s, int y, int x0, int x1) {
  const Texture& t = *s.texture;
  const double yc = y + 0.5;
  const double uy = s.dudy * yc, vy = s.dvdy * yc;
  // The coordinates are linear along the span: both ends well inside the integers put all inside.
  constexpr double kLimit = 1 << 30;
  for (const double xc : {x0 + 0.5, x1 - 0.5}) {
    const double u = s.u0 + s.dudx * xc + uy, v = s.v0 + s.dvdx * xc + vy;
    if (!(std::fabs(u) < kLimit && std::fabs(v) < kLimit)) return x0;
  }
  uint8_t* mask = mask_ + static_cast<size_t>(y) * target_->width();
  const int* texels = reinterpret_cast<const int*>(t.texels);
  const __m256d u0 = _mm256_set1_pd(s.u0), dudx = _mm256_set1_pd(s.dudx), uyv = _mm256_set1_pd(uy);
  const __m256d v0 = _mm256_set1_pd(s.v0), dvdx = _mm256_set1_pd(s.dvdx), vyv = _mm256_set1_pd(vy);
  const __m256d halves = _mm256_setr_pd(0.5, 1.5, 2.5, 3.5);
  const __m128i zero = _mm_setzero_si128(), wMax = _mm_set1_epi32(t.width - 1), hMax = _mm_set1_epi32(t.height - 1);
  const __m128i width = _mm_set1_epi32(t.width), cutoff = _mm_set1_epi32(static_cast<int>(s.maskCutoff));
  int x = x0;
  for (; x + 4 <= x1; x += 4) {
    const __m256d xc = _mm256_add_pd(_mm256_set1_pd(static_cast<double>(x)), halves);
    const __m256d u = _mm256_add_pd(_mm256_add_pd(u0, _mm256_mul_pd(dudx, xc)), uyv);
    const __m256d v = _mm256_add_pd(_mm256_add_pd(v0, _mm256_mul_pd(dvdx, xc)), vyv);
    const __m128i ix = _mm_min_epi32(_mm_max_epi32(_mm256_cvttpd_epi32(_mm256_floor_pd(u)), zero), wMax);
    const __m128i iy = _mm_min_epi32(_mm_max_epi32(_mm256_cvttpd_epi32(_mm256_floor_pd(v)), zero), hMax);
    const __m128i texel = _mm_i32gather_epi32(texels, _mm_add_epi32(_mm_mullo_epi32(iy, width), ix), 4);
    const __m128i set = _mm_cmpgt_epi32(_mm_srli_epi32(texel, 24), cutoff);
    const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(set, zero), zero);  // 0xff where set
    uint32_t word;
    std::memcpy(&word, mask + x, 4);
    word |= static_cast<uint32_t>(_mm_cvtsi128_si32(bytes));
    std::memcpy(mask + x, &word, 4);
  }
  return x;
}
#endif

void Rasterizer::MaskSpan(const SpanSetup& s, int y, int x0, int x1) {
  uint8_t* mask = mask_ + static_cast<size_t>(y) * target_->width();
  if (!s.texture) {
    std::fill(mask + x0, mask + x1, uint8_t{255});
    return;
  }
#if defined(FLUMBITS_AVX2)
  if (useSimd && useWide && WideSpansAvailable()) x0 = MaskSpanAvx2(s, y, x0, x1);
#endif
  const Texture& t = *s.texture;
  const double yc = y + 0.5;
  for (int x = x0; x < x1; ++x) {
    const double xc = x + 0.5;
    const int ix = ClampInt(FloorToInt(s.u0 + s.dudx * xc + s.dudy * yc), 0, t.width - 1);
    const int iy = ClampInt(FloorToInt(s.v0 + s.dvdx * xc + s.dvdy * yc), 0, t.height - 1);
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
  float minX = vs[0].x, maxX = vs[0].x, minY = vs[0].y, maxY = vs[0].y;
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(vs[i].x) || !std::isfinite(vs[i].y) || std::fabs(vs[i].x) > kCoordinateLimit ||
        std::fabs(vs[i].y) > kCoordinateLimit)
      return;
    minX = std::min(minX, vs[i].x);
    maxX = std::max(maxX, vs[i].x);
    minY = std::min(minY, vs[i].y);
    maxY = std::max(maxY, vs[i].y);
  }
  // The rows whose centres the polygon spans, within the clip: a band of the target often has none.
  const int rowStart = std::max(clip.y0, CeilToInt(minY - 0.5f));
  const int rowEnd = std::min(clip.y1, CeilToInt(maxY - 0.5f));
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
    s.du = static_cast<int64_t>(std::llround(s.dudx * 65536.0));
    s.dv = static_cast<int64_t>(std::llround(s.dvdx * 65536.0));
    // Drawn pixel for pixel (text, interface pictures): nearest is exact and sharper.
    constexpr double kExact = 1e-3;
    if (std::fabs(std::fabs(s.dudx) - 1) < kExact && std::fabs(s.dudy) < kExact && std::fabs(s.dvdx) < kExact &&
        std::fabs(std::fabs(s.dvdy) - 1) < kExact)
      s.bilinear = false;
    std::copy(vs, vs + count, s.corners);
    s.cornerCount = count;
    // A polygon narrower than a short span has only short spans, which are drawn whole.
    if (clipToContent && maxX - minX >= kShortSpan - 1) PrepareContentClip(s);
    s.lookForFlat = s.texture->flat && maxX - minX >= kShortSpan - 1;
  }

  // The polygon's edges that are not level, side by side (unused ones cross no row).
  alignas(16) float yTops[4] = {kCoordinateLimit, kCoordinateLimit, kCoordinateLimit, kCoordinateLimit};
  alignas(16) float yBottoms[4] = {-kCoordinateLimit, -kCoordinateLimit, -kCoordinateLimit, -kCoordinateLimit};
  alignas(16) float xAtTops[4] = {}, slopes[4] = {};
  int edgeCount = 0;
  for (int i = 0; i < count; ++i) {
    const RasterVertex& p = vs[i];
    const RasterVertex& q = vs[(i + 1) % count];
    if (p.y == q.y) continue;
    const RasterVertex& top = p.y < q.y ? p : q;
    const RasterVertex& bottom = p.y < q.y ? q : p;
    yTops[edgeCount] = top.y;
    yBottoms[edgeCount] = bottom.y;
    xAtTops[edgeCount] = top.x;
    slopes[edgeCount++] = (bottom.x - top.x) / (bottom.y - top.y);
  }
#if defined(__SSE2__)
  const __m128 yTop4 = _mm_load_ps(yTops), yBottom4 = _mm_load_ps(yBottoms), xAtTop4 = _mm_load_ps(xAtTops),
               slope4 = _mm_load_ps(slopes);
  const __m128 far4 = _mm_set1_ps(kCoordinateLimit), nearFar4 = _mm_set1_ps(-kCoordinateLimit);
#endif

  // Textured spans are drawn a batch at a time, so that a path sets itself up once for many rows.
  constexpr int kBatch = 64;
  Span batch[kBatch];
  int batched = 0;
  auto flush = [&] {
    if (batched == 0) return;
    if (s.bilinear) TexturedSpansOf<true>(s, batch, batched);
    else TexturedSpansOf<false>(s, batch, batched);
    batched = 0;
  };
  for (int y = rowStart; y < rowEnd; ++y) {
    const float yc = y + 0.5f;
    // Where the row's centre line crosses the edges (without a branch: which edges a row crosses
    // changes from row to row and is hard to predict): the same sums for all four edges at once.
#if defined(__SSE2__)
    const __m128 y4 = _mm_set1_ps(yc);
    const __m128 crosses = _mm_and_ps(_mm_cmpge_ps(y4, yTop4), _mm_cmplt_ps(y4, yBottom4));
    const __m128 x4 = _mm_add_ps(xAtTop4, _mm_mul_ps(_mm_sub_ps(y4, yTop4), slope4));
    __m128 lefts = _mm_or_ps(_mm_and_ps(crosses, x4), _mm_andnot_ps(crosses, far4));
    __m128 rights = _mm_or_ps(_mm_and_ps(crosses, x4), _mm_andnot_ps(crosses, nearFar4));
    lefts = _mm_min_ps(lefts, _mm_shuffle_ps(lefts, lefts, _MM_SHUFFLE(1, 0, 3, 2)));
    rights = _mm_max_ps(rights, _mm_shuffle_ps(rights, rights, _MM_SHUFFLE(1, 0, 3, 2)));
    const float left = _mm_cvtss_f32(_mm_min_ss(lefts, _mm_shuffle_ps(lefts, lefts, _MM_SHUFFLE(2, 3, 0, 1))));
    const float right = _mm_cvtss_f32(_mm_max_ss(rights, _mm_shuffle_ps(rights, rights, _MM_SHUFFLE(2, 3, 0, 1))));
#else
    float left = kCoordinateLimit, right = -kCoordinateLimit;
    for (int i = 0; i < edgeCount; ++i) {
      const bool crosses = yc >= yTops[i] && yc < yBottoms[i];
      const float x = xAtTops[i] + (yc - yTops[i]) * slopes[i];
      left = std::min(left, crosses ? x : kCoordinateLimit);
      right = std::max(right, crosses ? x : -kCoordinateLimit);
    }
#endif
    if (left >= right) continue;
    const int x0 = std::max(clip.x0, CeilToInt(left - 0.5f));
    const int x1 = std::min(clip.x1, CeilToInt(right - 0.5f));
    if (x0 >= x1) continue;
    if (paint.writeMask) {
      MaskSpan(s, y, x0, x1);
    } else if (!s.texture) {
      SolidSpan(s, y, x0, x1);
    } else {
      // Only the part of the span that can reach the picture's drawn texels is sampled; a short
      // span (a particle's) is quicker to draw whole than to narrow down.
      int from = x0, to = x1;
      if (x1 - x0 < kShortSpan || ClipToContent(s, y, from, to)) {
        batch[batched++] = {y, x0, from, to};
        if (batched == kBatch) flush();
      } else {
        from = to;
      }
      pixelsTouched_ += static_cast<uint64_t>((x1 - x0) - (to - from));  // the skipped pixels count too
    }
  }
  flush();
}
