/*
 * Keeps a picture's pixels, or the source that will fill them, in step across threads. First use
 * of the pixels leads to MakePending, which runs the source under the pending mutex; the copy
 * constructor takes the same mutex before touching the source. Reset and SetPixelSource drop the
 * pending state without locking, so no other thread may be using the picture then.
 */
#include "platform/base/Picture.h"

Picture::Picture(int width, int height, Rgba8 fill)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

Picture::Picture(int width, int height, PixelSource source)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
  if (source) SetPixelSource(std::move(source));
  else pixels_.assign(static_cast<size_t>(width_) * height_, Rgba8{});
}

Picture::Picture(const Picture& other)
    : pixelsPerUnit(other.pixelsPerUnit), pivot(other.pivot), name(other.name), width_(other.width_),
      height_(other.height_), version_(other.version_) {
  if (!other.pixelsMade()) {
    // Under the source's lock: either it still waits (and is shared) or its pixels are whole.
    std::lock_guard lock(other.pending_->mutex);
    // Asked again because the source may have finished before the lock was gained; the pixels are
    // then copied below.
    if (!other.pending_->made.load(std::memory_order_acquire)) {
      pending_ = std::make_unique<Pending>();
      pending_->source = other.pending_->source;
      return;
    }
  }
  pixels_ = other.pixels_;
}

Picture& Picture::operator=(const Picture& other) {
  if (this != &other) *this = Picture(other);
  return *this;
}

Picture::~Picture() = default;

void Picture::Reset(int width, int height, Rgba8 fill) {
  pending_.reset();
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
  pixels_.assign(static_cast<size_t>(width_) * height_, fill);
  MarkChanged();
}

void Picture::SetPixelSource(PixelSource source) {
  pending_.reset();
  if (!source) return;
  pending_ = std::make_unique<Pending>();
  pending_->source = std::move(source);
  // Swapping with an empty vector releases the memory, which clear() would keep.
  std::vector<Rgba8>().swap(pixels_);  // the source's pixels replace these
}

void Picture::MakePending() const {
  Pending& pending = *pending_;
  std::lock_guard lock(pending.mutex);
  if (pending.made.load(std::memory_order_acquire)) return;  // made while this thread waited
  pending.started.store(true, std::memory_order_release);
  PixelSource source = std::move(pending.source);
  pending.source = nullptr;
  pixels_.assign(static_cast<size_t>(width_) * height_, Rgba8{});
  source(pixels_);
  // Set last: a thread that sees `made` reads the pixels without locking.
  pending.made.store(true, std::memory_order_release);
}
