#pragma once
// An RGBA picture made by code, with the size it covers in the world and its pivot.
// Pixels are straight (not premultiplied) alpha, row by row; row 0 is the top row.
//
// A picture may be given its pixels later: with a pixel source its size and settings are known at
// once and the source fills the pixels the first time any of them is read or written (pictures made
// for scenes not shown yet are then never drawn until they are).

#include <cstdint>
#include <functional>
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
  Rgba8& at(int x, int y) { return Made()[static_cast<size_t>(y) * width_ + x]; }
  const Rgba8& at(int x, int y) const { return Made()[static_cast<size_t>(y) * width_ + x]; }
  const std::vector<Rgba8>& pixels() const { return Made(); }
  std::vector<Rgba8>& pixels() { return Made(); }
  // Gives the picture a new size, every pixel set to `fill`, and marks it changed.
  void Reset(int width, int height, Rgba8 fill = {});

  // Keeps the size; `source` fills the width x height pixels (given clear) when they are first used.
  using PixelSource = std::function<void(std::vector<Rgba8>& pixels)>;
  void SetPixelSource(PixelSource source);
  // A picture of that size whose pixels `source` fills when first used (none are held before).
  Picture(int width, int height, PixelSource source);
  // False while a pixel source waits.
  bool pixelsMade() const { return !source_; }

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
  std::vector<Rgba8>& Made() const {
    if (source_) MakePixels();
    return pixels_;
  }
  void MakePixels() const;

  int width_ = 0, height_ = 0;
  mutable std::vector<Rgba8> pixels_;
  mutable PixelSource source_;
  uint64_t version_ = 1;
};

using PicturePtr = std::shared_ptr<Picture>;
