/*
 * Converts pictures to packed texels and hands out the stored texture on later calls. Get finds
 * the entry by the picture's address and converts again when version, size or sampled pixels
 * differ; EndFrame ages the entries and drops those long unused. The returned texture points into
 * its entry's buffers, so it must not be used after the entry is removed.
 */
#include "platform/raster/PictureCache.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/raster/Surface.h"

uint64_t PictureCache::Fingerprint(const Picture& picture) {
  // FNV-1a over a 4 x 4 grid of pixels.
  uint64_t h = 1469598103934665603ull;
  const int w = picture.width(), hgt = picture.height();
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      // The samples take in both edges: a width of 10 gives columns 0, 3, 6 and 9. A change
      // between them leaves the value as it was.
      const Rgba8& p = picture.at((w - 1) * i / 3, (hgt - 1) * j / 3);
      uint32_t word = PixelWord::Pack(p.r, p.g, p.b, p.a);
      h = (h ^ word) * 1099511628211ull;
    }
  return h;
}

void PictureCache::Convert(const Picture& picture, Entry& e) {
  const auto start = std::chrono::steady_clock::now();
  ConvertNow(picture, e);
  conversionSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void PictureCache::ConvertNow(const Picture& picture, Entry& e) {
  e.version = picture.version();
  e.width = picture.width();
  e.height = picture.height();
  e.fingerprint = Fingerprint(picture);
  const auto& src = picture.pixels();
  e.texels.resize(src.size());
  for (size_t i = 0; i < src.size(); ++i) e.texels[i] = PixelWord::FromStraight(src[i]);
  static std::atomic<uint64_t> revisions{0};
  // The counter is shared by all caches, so each conversion gets a revision of its own.
  e.texture = {e.width, e.height, e.texels.data(), ++revisions};
  // Where the picture is drawn, so spans can skip its clear margins.
  e.rowFirst.assign(static_cast<size_t>(e.height), e.width);
  // A clear row keeps first = width and last = -1, an empty span.
  e.rowLast.assign(static_cast<size_t>(e.height), -1);
  Texture& t = e.texture;
  t.contentMinX = e.width;
  t.contentMinY = e.height;
  t.contentMinSum = e.width + e.height;
  t.contentMinDiff = e.width;
  t.contentMaxDiff = -e.height;
  for (int y = 0; y < e.height; ++y) {
    const uint32_t* row = e.texels.data() + static_cast<size_t>(y) * e.width;
    int first = 0, last = e.width - 1;
    while (first < e.width && row[first] == 0) ++first;
    // Past this check the row has a drawn texel, so the leftward scan stops without a bounds test.
    if (first == e.width) continue;
    while (row[last] == 0) --last;
    e.rowFirst[y] = first;
    e.rowLast[y] = last;
    t.contentMinX = std::min(t.contentMinX, first);
    t.contentMaxX = std::max(t.contentMaxX, last);
    t.contentMinY = std::min(t.contentMinY, y);
    t.contentMaxY = y;
    t.contentMinSum = std::min(t.contentMinSum, first + y);
    t.contentMaxSum = std::max(t.contentMaxSum, last + y);
    t.contentMinDiff = std::min(t.contentMinDiff, first - y);
    t.contentMaxDiff = std::max(t.contentMaxDiff, last - y);
  }
  // Blocks of 2 x 2 texels starting at even rows (enough to tell a flat picture from a shaded one).
  size_t drawnBlocks = 0, flatBlocks = 0;
  for (int y = 0; y + 1 < e.height; y += 2) {
    const uint32_t* row = e.texels.data() + static_cast<size_t>(y) * e.width;
    const uint32_t* below = row + e.width;
    for (int x = 0; x + 1 < e.width; ++x) {
      const uint32_t c = row[x];
      drawnBlocks += (c | row[x + 1] | below[x] | below[x + 1]) != 0;
      flatBlocks += c != 0 && c == row[x + 1] && c == below[x] && c == below[x + 1];
    }
  }
  // At least a quarter of the drawn blocks must be one colour: 25 of 100 pass, 24 do not. The
  // second test keeps a fully clear picture, 0 against 0, from counting as flat.
  t.flat = flatBlocks * 4 >= drawnBlocks && flatBlocks > 0;
  t.opaque = !e.texels.empty() && std::all_of(e.texels.begin(), e.texels.end(), [](uint32_t w) { return w >> 24 == 255; });
  t.rowFirst = e.rowFirst.data();
  t.rowLast = e.rowLast.data();
  ++conversions_;
}

const Texture* PictureCache::Get(const Picture& picture) {
  if (picture.empty()) return nullptr;
  auto [it, inserted] = entries_.try_emplace(&picture);
  Entry& e = it->second;
  if (inserted || e.version != picture.version() || e.width != picture.width() || e.height != picture.height()) {
    Convert(picture, e);
  } else if (e.lastFrame != frame_ && e.fingerprint != Fingerprint(picture)) {
    Convert(picture, e);  // a different picture now lives at this address
  }
  // Also spares later calls in this frame the fingerprint.
  e.lastFrame = frame_;
  return &e.texture;
}

void PictureCache::EndFrame() {
  ++frame_;
  // The frame was counted first, so an entry used in the frame just ended has age 1.
  std::erase_if(entries_, [this](const auto& kv) { return frame_ - kv.second.lastFrame > kKeepFrames; });
}
