/*
 * Manages a picture's pixel storage, which is either filled at once or left empty until a waiting
 * source fills it on first use.
 */
#include "platform/base/Picture.h"

Picture::Picture(int width, int height, Rgba8 fill)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

Picture::Picture(int width, int height, PixelSource source)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
  if (source) source_ = std::move(source);
  else pixels_.assign(static_cast<size_t>(width_) * height_, Rgba8{});
}

void Picture::Reset(int width, int height, Rgba8 fill) {
  // A waiting source has to go, or the next access would replace the fill with its pixels.
  source_ = nullptr;
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
  pixels_.assign(static_cast<size_t>(width_) * height_, fill);
  MarkChanged();
}

void Picture::SetPixelSource(PixelSource source) {
  source_ = std::move(source);
  if (source_) std::vector<Rgba8>().swap(pixels_);  // the source's pixels replace these
}

void Picture::MakePixels() const {
  // Taken out before it runs, so a source that reads this picture gets the clear pixels instead of
  // starting itself again.
  PixelSource source = std::move(source_);
  source_ = nullptr;
  pixels_.assign(static_cast<size_t>(width_) * height_, Rgba8{});
  source(pixels_);
}
