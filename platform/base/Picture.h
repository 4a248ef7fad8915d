#pragma once
// An RGBA picture made by code, with the size it covers in the world and its pivot.
// Pixels are straight (not premultiplied) alpha, row by row; row 0 is the top row.
//
// A picture may be given its pixels later: with a pixel source its size and settings are known at
// once and the source fills the pixels the first time any of them is read or written (pictures made
// for scenes not shown yet are then never drawn until they are). The source runs once, whichever
// thread first needs the pixels (a background maker painting ahead of the first draw, or the frame
// itself); another thread asking meanwhile waits for it. A picture is otherwise used by one thread at
// a time: writing its pixels or giving it a new source is the owner's, not a maker's, to do.

#include <cstdint>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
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
  // A copy of a picture whose source still waits shares the source (each copy fills its own pixels).
  Picture(const Picture& other);
  Picture(Picture&& other) noexcept = default;
  Picture& operator=(const Picture& other);
  Picture& operator=(Picture&& other) noexcept = default;
  ~Picture();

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
  // False while a pixel source waits (or runs).
  bool pixelsMade() const { return !pending_ || pending_->made.load(std::memory_order_acquire); }
  // Fills the pixels now if a source still waits; returns when they are there.
  void MakePixels() const {
    if (!pixelsMade()) MakePending();
  }
  // True while some thread runs the source (a background maker skips such a picture).
  bool pixelsInMaking() const { return pending_ && pending_->started.load(std::memory_order_acquire); }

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
  struct Pending {
    std::mutex mutex;
    PixelSource source;
    std::atomic<bool> started{false};
    std::atomic<bool> made{false};
  };
  std::vector<Rgba8>& Made() const {
    MakePixels();
    return pixels_;
  }
  void MakePending() const;

  int width_ = 0, height_ = 0;
  // Written once under the pending mutex before `made` is set, while a source waits.
  mutable std::vector<Rgba8> pixels_;
  std::unique_ptr<Pending> pending_;
  uint64_t version_ = 1;
};

using PicturePtr = std::shared_ptr<Picture>;
