#pragma once
// An RGBA picture made by code, with the size it covers in the world and its pivot.
// Pixels are straight (not premultiplied) alpha, row by row; row 0 is the top row.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};

class Picture {
 public:
  Picture() = default;
  Picture(int width, int height, Rgba8 fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  Rgba8& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Rgba8& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const std::vector<Rgba8>& pixels() const { return pixels_; }
  std::vector<Rgba8>& pixels() { return pixels_; }
  // Gives the picture a new size, every pixel set to `fill`, and marks it changed.
  void Reset(int width, int height, Rgba8 fill = {});

  // World units per pixel is 1 / pixelsPerUnit; the picture's world size follows from it.
  float pixelsPerUnit = 100.0f;
  // Pivot in fractions of the picture (0, 0 is the bottom left; 0.5, 0.5 the centre).
  Vector2 pivot{0.5f, 0.5f};
  std::string name;

  Vector2 worldSize() const { return {width_ / pixelsPerUnit, height_ / pixelsPerUnit}; }
  // Bumped whenever the pixels change so a renderer knows to upload again.
  uint64_t version() const { return version_; }
  void MarkChanged() { ++version_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<Rgba8> pixels_;
  uint64_t version_ = 1;
};

using PicturePtr = std::shared_ptr<Picture>;
