#pragma once
// Premultiplied copies of the pictures a frame draws, made once and reused until the picture changes.
//
// A picture is known by its address, size and version; because a freed picture's address may be
// taken by a new one with the same version, a few sampled pixels are compared as well the first time
// a picture is asked for in a frame. Entries not used for a while are forgotten.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/base/Picture.h"

struct Texture {
  int width = 0, height = 0;
  const uint32_t* texels = nullptr;  // premultiplied RGBA words, row 0 at the top
  // Changes whenever the texels do; never the same for two conversions, of any picture.
  uint64_t revision = 0;
  // The drawn (not wholly clear) part: per row the first and last such texel (first > last for a
  // clear row), and their bounds over all rows (min > max for a clear picture). Null rows: unknown.
  const int32_t* rowFirst = nullptr;
  const int32_t* rowLast = nullptr;
  int contentMinX = 0, contentMaxX = -1, contentMinY = 0, contentMaxY = -1;
  // Bounds of x + y and of x - y over the drawn texels: with the bounds above, an octagon around the
  // drawn part (much closer than the box around a round picture drawn turned).
  int contentMinSum = 0, contentMaxSum = -1, contentMinDiff = 0, contentMaxDiff = -1;
  // At least a quarter of the drawn blocks of 2 x 2 texels are of one colour (flat fills, as most
  // drawn shapes have inside): worth looking for samples that need no blending.
  bool flat = false;
  // Every texel is opaque: the picture hides what is under it wherever it is drawn with an opaque
  // tint, blended normally and with no mask.
  bool opaque = false;
};

class PictureCache {
 public:
  // Frames an unused picture is kept.
  static constexpr uint64_t kKeepFrames = 180;

  // The picture's texels; null for an empty picture.
  const Texture* Get(const Picture& picture);
  // Ends a frame: forgets the pictures that have not been drawn for kKeepFrames frames.
  void EndFrame();

  size_t size() const { return entries_.size(); }
  // How many times pixels were converted (first use or change), for tests and statistics.
  uint64_t conversions() const { return conversions_; }
  // Seconds spent converting them (a picture painted when first read is painted then), for the
  // benchmarks to tell drawing from making pictures.
  double conversionSeconds() const { return conversionSeconds_; }

 private:
  struct Entry {
    uint64_t version = 0;
    int width = 0, height = 0;
    uint64_t fingerprint = 0;
    uint64_t lastFrame = 0;
    std::vector<uint32_t> texels;
    std::vector<int32_t> rowFirst, rowLast;
    Texture texture;
  };
  static uint64_t Fingerprint(const Picture& picture);
  void Convert(const Picture& picture, Entry& entry);
  void ConvertNow(const Picture& picture, Entry& entry);

  std::unordered_map<const Picture*, Entry> entries_;
  uint64_t frame_ = 1;
  uint64_t conversions_ = 0;
  double conversionSeconds_ = 0;
};
