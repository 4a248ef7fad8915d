/*
 * Stores and clears the premultiplied pixels and converts them to and from straight alpha. Colours
 * are premultiplied on the way in by PixelWord, and At and CopyTo divide the alpha out again.
 */
#include "platform/raster/Surface.h"

#include <algorithm>

namespace PixelWord {
uint32_t FromColor(Color c) {
  auto byte = [](float v) { return static_cast<uint32_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
  uint32_t a = byte(c.a);
  // Alpha is rounded to a byte before multiplying: green 0.5 at alpha 0.5 is 128 and 128, stored
  // as 64.
  return Pack(MulDiv255(byte(c.r), a), MulDiv255(byte(c.g), a), MulDiv255(byte(c.b), a), a);
}

uint32_t FromStraight(Rgba8 c) { return Pack(MulDiv255(c.r, c.a), MulDiv255(c.g, c.a), MulDiv255(c.b, c.a), c.a); }

Rgba8 ToStraight(uint32_t p) {
  uint32_t a = A(p);
  if (a == 255) return {static_cast<uint8_t>(R(p)), static_cast<uint8_t>(G(p)), static_cast<uint8_t>(B(p)), 255};
  if (a == 0) return {};
  // Adding a / 2 rounds to nearest: 64 at alpha 128 gives 16384 / 128 = 128. The cap covers
  // channels larger than their alpha.
  auto un = [a](uint32_t v) { return static_cast<uint8_t>(std::min<uint32_t>(255, (v * 255 + a / 2) / a)); };
  return {un(R(p)), un(G(p)), un(B(p)), static_cast<uint8_t>(a)};
}
}  // namespace PixelWord

void Surface::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.resize(static_cast<size_t>(width_) * height_);
}

void Surface::Clear(Color color) { std::fill(pixels_.begin(), pixels_.end(), PixelWord::FromColor(color)); }

void Surface::ClearRows(Color color, int y0, int y1) {
  y0 = std::clamp(y0, 0, height_);
  // Clamping from y0 turns a reversed range into an empty one.
  y1 = std::clamp(y1, y0, height_);
  std::fill(pixels_.begin() + static_cast<ptrdiff_t>(y0) * width_, pixels_.begin() + static_cast<ptrdiff_t>(y1) * width_,
            PixelWord::FromColor(color));
}

Rgba8 Surface::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return PixelWord::ToStraight(row(y)[x]);
}

void Surface::CopyTo(Picture& out) const {
  if (out.width() != width_ || out.height() != height_) out.Reset(width_, height_);
  Rgba8* dst = out.pixels().data();
  for (size_t i = 0, n = pixels_.size(); i < n; ++i) dst[i] = PixelWord::ToStraight(pixels_[i]);
  out.MarkChanged();
}
