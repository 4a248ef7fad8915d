#include "platform/raster/Rasterizer.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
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
inline uint32_t Factor256(float v) { return static_cast<uint32_t>(Mathf::Clamp01(v) * 256.0f + 0.5f); }

// Largest magnitude of a pixel coordinate worth rasterizing; beyond it the polygon is garbage.
constexpr float kCoordinateLimit = 1.0e7f;
}  // namespace

bool Rasterizer::WideSpansAvailable() {
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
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
void Rasterizer::TexturedSpan(const SpanSetup& s, int y, int origin, int x0, int x1) {
  const Texture& t = *s.texture;
  const int w = t.width, wMax = t.width - 1, hMax = t.height - 1;
  const double yc = y + 0.5, xc = origin + 0.5;
  // Bilinear samples are centred between texels.
  const double half = kBilinear ? 0.5 : 0.0;
  int64_t u = static_cast<int64_t>(std::floor((s.u0 + s.dudx * xc + s.dudy * yc - half) * 65536.0));
  int64_t v = static_cast<int64_t>(std::floor((s.v0 + s.dvdx * xc + s.dvdy * yc - half) * 65536.0));
  const int64_t du = static_cast<int64_t>(std::llround(s.dudx * 65536.0));
  const int64_t dv = static_cast<int64_t>(std::llround(s.dvdx * 65536.0));
  u += (x0 - origin) * du;  // the span may start later than its origin: the same running sums
  v += (x0 - origin) * dv;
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
  const double yc = y + 0.5, xc = origin + 0.5;
  int64_t u = static_cast<int64_t>(std::floor((s.u0 + s.dudx * xc + s.dudy * yc - 0.5) * 65536.0));
  int64_t v = static_cast<int64_t>(std::floor((s.v0 + s.dvdx * xc + s.dvdy * yc - 0.5) * 65536.0));
  const int64_t du = static_cast<int64_t>(std::llround(s.dudx * 65536.0));
  const int64_t dv = static_cast<int64_t>(std::llround(s.dvdx * 65536.0));
  u += (x0 - origin) * du;  // the span may start later than its origin: the same running sums
  v += (x0 - origin) * dv;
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

// dst * (255 - alpha) / 255, rounded, plus the source, at most 255: the one-pixel path's blend.
__attribute__((target("avx2"))) inline __m256i Over(__m256i dst, __m256i src, __m256i inverseAlpha) {
  __m256i d = _mm256_add_epi16(_mm256_mullo_epi16(dst, inverseAlpha), _mm256_set1_epi16(128));
  d = _mm256_srli_epi16(_mm256_add_epi16(d, _mm256_srli_epi16(d, 8)), 8);
  return _mm256_min_epu16(_mm256_add_epi16(d, src), _mm256_set1_epi16(255));
}
}  // namespace

// Eight pixels at a time: the four texels under each sample gathered (from clamped coordinates, so
// always inside the picture), the weights and the blend computed for all eight at once with the
// one-pixel path's integer sums, so exactly its pixels. Like that path, a pixel whose sample has no
// alpha is left as it is. Coordinates run in 32-bit lanes; a span whose coordinates could leave that
// range (a picture sampled far past its edges) is drawn by the one-pixel path.
template <bool kTinted, bool kAdditive>
__attribute__((target("avx2"))) void Rasterizer::BilinearSpanAvx2(const SpanSetup& s, int y, int origin, int x0, int x1) {
  const Texture& t = *s.texture;
  const double yc = y + 0.5, xc = origin + 0.5;
  int64_t u = static_cast<int64_t>(std::floor((s.u0 + s.dudx * xc + s.dudy * yc - 0.5) * 65536.0));
  int64_t v = static_cast<int64_t>(std::floor((s.v0 + s.dvdx * xc + s.dvdy * yc - 0.5) * 65536.0));
  const int64_t du = static_cast<int64_t>(std::llround(s.dudx * 65536.0));
  const int64_t dv = static_cast<int64_t>(std::llround(s.dvdx * 65536.0));
  u += (x0 - origin) * du;  // the span may start later than its origin: the same running sums
  v += (x0 - origin) * dv;
  constexpr int64_t kLimit = int64_t{1} << 30;
  const auto fits = [](int64_t a) { return a > -kLimit && a < kLimit; };
  const int64_t last = x1 - 1 - x0;
  if (!fits(u) || !fits(v) || !fits(u + last * du) || !fits(v + last * dv) || !fits(8 * du) || !fits(8 * dv) ||
      t.width < 2 || t.height < 2 || static_cast<int64_t>(t.width) * t.height >= kLimit) {
    BilinearSpanSse2<kTinted, false, kAdditive>(s, y, origin, x0, x1);
    return;
  }
  uint32_t* out = target_->row(y);
  const long long* texels = reinterpret_cast<const long long*>(t.texels);
  const __m256i zero = _mm256_setzero_si256(), k256w = _mm256_set1_epi32(256);
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  // The last pair of texels starts one before the last texel.
  const __m256i wMax1 = _mm256_set1_epi32(t.width - 2), hMax1 = _mm256_set1_epi32(t.height - 2);
  const __m256i width = _mm256_set1_epi32(t.width), byte = _mm256_set1_epi32(0xff);
  const __m256i k256 = _mm256_set1_epi16(256), k255 = _mm256_set1_epi16(255), opaque = _mm256_set1_epi32(255);
  const __m256i tintRb = _mm256_set1_epi32(static_cast<int>(s.fr | (s.fb << 16)));
  const __m256i tintGa = _mm256_set1_epi32(static_cast<int>(s.fg | (s.fa << 16)));
  // Lane k holds the coordinates of pixel x + k; in 32 bits the running sums wrap exactly as the
  // 64-bit ones for every pixel of the span (lanes past its end are clamped like any other).
  __m256i uu = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(u)),
                                _mm256_mullo_epi32(lane, _mm256_set1_epi32(static_cast<int>(du))));
  __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(v)),
                                _mm256_mullo_epi32(lane, _mm256_set1_epi32(static_cast<int>(dv))));
  const __m256i du8 = _mm256_set1_epi32(static_cast<int>(8 * du)), dv8 = _mm256_set1_epi32(static_cast<int>(8 * dv));
  for (int x = x0; x < x1; x += 8, uu = _mm256_add_epi32(uu, du8), vv = _mm256_add_epi32(vv, dv8)) {
    const __m256i ix = _mm256_srai_epi32(uu, 16), iy = _mm256_srai_epi32(vv, 16);
    __m256i fx = _mm256_and_si256(_mm256_srli_epi32(uu, 8), byte), fy = _mm256_and_si256(_mm256_srli_epi32(vv, 8), byte);
    // Each sample reads the texel pair (ix, ix + 1) of rows iy and iy + 1. Where clamping would read
    // one texel twice (past an edge), the pair next to the edge is read instead with the weight all
    // on the edge texel, which gives exactly the same sums: (c * (256 - f) + c * f) >> 8 is c.
    fx = _mm256_blendv_epi8(fx, zero, _mm256_cmpgt_epi32(zero, ix));
    fx = _mm256_blendv_epi8(fx, k256w, _mm256_cmpgt_epi32(ix, wMax1));
    fy = _mm256_blendv_epi8(fy, zero, _mm256_cmpgt_epi32(zero, iy));
    fy = _mm256_blendv_epi8(fy, k256w, _mm256_cmpgt_epi32(iy, hMax1));
    const __m256i xa = _mm256_min_epi32(_mm256_max_epi32(ix, zero), wMax1);
    const __m256i rowA = _mm256_mullo_epi32(_mm256_min_epi32(_mm256_max_epi32(iy, zero), hMax1), width);
    const __m256i top = _mm256_add_epi32(rowA, xa), bottom = _mm256_add_epi32(top, width);
    // Pixels 0, 1, 4, 5 in one gather and 2, 3, 6, 7 in the other, so that taking the first and the
    // second texel of each pair gives the pixels in order.
    const __m256i topOrder = _mm256_permute4x64_epi64(top, 0xd8), bottomOrder = _mm256_permute4x64_epi64(bottom, 0xd8);
    const __m256 topA = _mm256_castsi256_ps(_mm256_i32gather_epi64(texels, _mm256_castsi256_si128(topOrder), 4));
    const __m256 topB = _mm256_castsi256_ps(_mm256_i32gather_epi64(texels, _mm256_extracti128_si256(topOrder, 1), 4));
    const __m256 bottomA = _mm256_castsi256_ps(_mm256_i32gather_epi64(texels, _mm256_castsi256_si128(bottomOrder), 4));
    const __m256 bottomB =
        _mm256_castsi256_ps(_mm256_i32gather_epi64(texels, _mm256_extracti128_si256(bottomOrder, 1), 4));
    const __m256i w00 = _mm256_castps_si256(_mm256_shuffle_ps(topA, topB, 0x88));
    const __m256i w01 = _mm256_castps_si256(_mm256_shuffle_ps(topA, topB, 0xdd));
    const __m256i w10 = _mm256_castps_si256(_mm256_shuffle_ps(bottomA, bottomB, 0x88));
    const __m256i w11 = _mm256_castps_si256(_mm256_shuffle_ps(bottomA, bottomB, 0xdd));
    const __m256i any = _mm256_or_si256(_mm256_or_si256(w00, w01), _mm256_or_si256(w10, w11));
    if (_mm256_testz_si256(any, any)) continue;  // clear all around all eight

    fx = BothHalves(fx);
    fy = BothHalves(fy);
    const __m256i gx = _mm256_sub_epi16(k256, fx), gy = _mm256_sub_epi16(k256, fy);
    const ChannelPairs p00 = Split(w00), p01 = Split(w01), p10 = Split(w10), p11 = Split(w11);
    __m256i rb = Lerp2(p00.rb, p01.rb, p10.rb, p11.rb, gx, fx, gy, fy);
    __m256i ga = Lerp2(p00.ga, p01.ga, p10.ga, p11.ga, gx, fx, gy, fy);
    if constexpr (kTinted) {
      rb = _mm256_srli_epi16(_mm256_mullo_epi16(rb, tintRb), 8);
      ga = _mm256_srli_epi16(_mm256_mullo_epi16(ga, tintGa), 8);
    }
    const __m256i alpha = _mm256_srli_epi32(ga, 16);
    const int count = x1 - x < 8 ? x1 - x : 8;
    const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), lane);  // the lanes of the span
    __m256i result;
    if (!kAdditive && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, opaque)) == -1) {
      result = _mm256_or_si256(rb, _mm256_slli_epi32(ga, 8));  // all opaque: the source as it is
    } else {
      const __m256i dst = count == 8 ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + x))
                                     : _mm256_maskload_epi32(reinterpret_cast<const int*>(out + x), keep);
      const ChannelPairs d = Split(dst);
      if constexpr (kAdditive) {
        rb = _mm256_min_epu16(_mm256_add_epi16(rb, d.rb), k255);
        ga = _mm256_min_epu16(_mm256_add_epi16(ga, d.ga), k255);
      } else {
        const __m256i inverse = _mm256_sub_epi16(k255, BothHalves(alpha));
        rb = Over(d.rb, rb, inverse);
        ga = Over(d.ga, ga, inverse);
      }
      result = _mm256_blendv_epi8(_mm256_or_si256(rb, _mm256_slli_epi32(ga, 8)), dst, _mm256_cmpeq_epi32(alpha, zero));
    }
    if (count == 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), result);
    else _mm256_maskstore_epi32(reinterpret_cast<int*>(out + x), keep, result);
  }
  pixelsTouched_ += static_cast<uint64_t>(x1 - x0);
}
#endif

template <bool kBilinear>
void Rasterizer::TexturedSpanOf(const SpanSetup& s, int y, int origin, int x0, int x1) {
  const bool tinted = s.additive || s.fr != 256 || s.fg != 256 || s.fb != 256 || s.fa != 256;
  const bool masked = s.maskInteraction != MaskInteraction::None;
#if defined(__SSE2__)
  if (kBilinear && useSimd && useWide && !masked && WideSpansAvailable()) {
    if (s.additive) BilinearSpanAvx2<true, true>(s, y, origin, x0, x1);
    else if (tinted) BilinearSpanAvx2<true, false>(s, y, origin, x0, x1);
    else BilinearSpanAvx2<false, false>(s, y, origin, x0, x1);
    return;
  }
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

bool Rasterizer::ClipToContent(const SpanSetup& s, int y, int& x0, int& x1) {
  const Texture& t = *s.texture;
  if (!t.rowFirst) return true;  // no content extents known: the whole span
  if (t.contentMaxX < t.contentMinX) return false;  // a clear picture
  const double yc = y + 0.5;
  // Sample coordinates as in the spans: bilinear samples are centred between texels and read the
  // texel pair (i, i + 1); nearest ones read texel i. Clamping repeats the edge texels, so a side
  // where the drawn part reaches the picture's edge is open.
  const double shift = s.bilinear ? 0.5 : 0.0, reach = s.bilinear ? 1.0 : 0.0;
  // Rounding in the spans' running sums is far below this (in texels).
  constexpr double kSlack = 0.1;
  constexpr double kOpen = 1e300;
  int minX = t.contentMinX, maxX = t.contentMaxX;
  double lo = -kOpen, hi = kOpen;  // the x range (pixels) found so far
  auto keep = [&](double a, double slope, double low, double high) {
    // Pixels x where low <= a + slope * (x + 0.5) < high.
    if (std::fabs(slope) < 1e-12) {
      if (a < low || a >= high) hi = lo - 1;
      return;
    }
    double p = (low - a) / slope - 0.5, q = (high - a) / slope - 0.5;
    if (p > q) std::swap(p, q);
    lo = std::max(lo, p);
    hi = std::min(hi, q);
  };
  const double v = s.v0 + s.dvdy * yc - shift;  // at x = -0.5
  if (s.dvdx == 0) {
    // A level span reads one or two rows all along: their own drawn extents apply.
    const int row = static_cast<int>(std::floor(v + s.dvdx * 0.5));
    const int rows[2] = {ClampInt(row, 0, t.height - 1), ClampInt(row + (s.bilinear ? 1 : 0), 0, t.height - 1)};
    minX = std::min(t.rowFirst[rows[0]], t.rowFirst[rows[1]]);
    maxX = std::max(t.rowLast[rows[0]], t.rowLast[rows[1]]);
    if (maxX < minX) return false;
  } else {
    const double low = t.contentMinY > 0 ? t.contentMinY - reach - kSlack : -kOpen;
    const double high = t.contentMaxY < t.height - 1 ? t.contentMaxY + 1 + kSlack : kOpen;
    keep(v, s.dvdx, low, high);
  }
  const double u = s.u0 + s.dudy * yc - shift;
  const double low = minX > 0 ? minX - reach - kSlack : -kOpen;
  const double high = maxX < t.width - 1 ? maxX + 1 + kSlack : kOpen;
  keep(u, s.dudx, low, high);
  if (hi < lo) return false;
  // One more pixel each way for the rounding of the boundaries themselves.
  if (lo > x0) x0 = static_cast<int>(std::max<double>(x0, std::floor(lo) - 1));
  if (hi < x1) x1 = static_cast<int>(std::min<double>(x1, std::ceil(hi) + 1));
  return x0 < x1;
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
    } else {
      // Only the part of the span that can reach the picture's drawn texels is sampled.
      int from = x0, to = x1;
      if (!clipToContent || ClipToContent(s, y, from, to)) {
        if (s.bilinear) TexturedSpanOf<true>(s, y, x0, from, to);
        else TexturedSpanOf<false>(s, y, x0, from, to);
      } else {
        from = to;
      }
      pixelsTouched_ += static_cast<uint64_t>((x1 - x0) - (to - from));  // the skipped pixels count too
    }
  }
}
