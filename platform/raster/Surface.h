#pragma once
// The pixels a frame is drawn into: premultiplied RGBA, 8 bits a channel, one 32-bit word a pixel
// with the bytes in memory order R, G, B, A (SDL's RGBA32), row 0 at the top.
// Premultiplied pixels make source-over blending one multiply-add per channel and keep bilinear
// filtering free of dark fringes; Picture (straight alpha) is what leaves the renderer.

#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Picture.h"

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height) { Resize(width, height); }

  int width() const { return width_; }
  int height() const { return height_; }
  // Changes the size; the pixels are undefined until the next Clear. Keeps the memory when shrinking.
  void Resize(int width, int height);
  void Clear(Color color);
  // Clears rows y0..y1 (half-open, within the surface) alone.
  void ClearRows(Color color, int y0, int y1);

  uint32_t* row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint32_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint32_t* data() const { return pixels_.data(); }
  int pitchBytes() const { return width_ * 4; }

  // One pixel as straight alpha (for tests and screenshots).
  Rgba8 At(int x, int y) const;
  // Writes the pixels into a picture of the same size, straight alpha, and marks it changed.
  void CopyTo(Picture& out) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
};

// Packing of premultiplied pixels, shared by the rasterizer and the picture cache.
namespace PixelWord {
constexpr uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | (g << 8) | (b << 16) | (a << 24); }
constexpr uint32_t R(uint32_t p) { return p & 0xff; }
constexpr uint32_t G(uint32_t p) { return (p >> 8) & 0xff; }
constexpr uint32_t B(uint32_t p) { return (p >> 16) & 0xff; }
constexpr uint32_t A(uint32_t p) { return p >> 24; }
// x * y / 255, rounded, for x and y in 0..255.
constexpr uint32_t MulDiv255(uint32_t x, uint32_t y) {
  uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}
// A straight-alpha colour (channels clamped to 0..1) as a premultiplied word.
uint32_t FromColor(Color c);
uint32_t FromStraight(Rgba8 c);
Rgba8 ToStraight(uint32_t premultiplied);
}  // namespace PixelWord
