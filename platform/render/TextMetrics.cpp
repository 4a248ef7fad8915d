/*
 * Measures text through replaceable functions, held in one process-wide Measures, and falls back
 * to fixed proportions of the font size when none is set.
 */
#include "platform/render/TextMetrics.h"

#include <utility>

namespace {
struct Measures {
  TextMetrics::WidthFunction width;
  TextMetrics::LineHeightFunction lineHeight;
  // Starts at 1, so a cache that begins at 0 counts as out of date.
  uint32_t generation = 1;
};
Measures& Current() {
  static Measures m;
  return m;
}
}  // namespace

namespace TextMetrics {
// A two-byte character such as 0xC3 0xA9 counts once, because 0xA9 & 0xC0 is 0x80. Invalid
// sequences are not detected.
int CountCodePoints(std::string_view s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;  // every byte that does not continue a sequence starts a character
  return n;
}

float Width(std::string_view utf8, float size, bool bold, bool italic) {
  auto& m = Current();
  if (m.width) return m.width(utf8, size, bold, italic);
  return 0.55f * size * static_cast<float>(CountCodePoints(utf8));
}

float LineHeight(float size) {
  auto& m = Current();
  return m.lineHeight ? m.lineHeight(size) : 1.2f * size;
}

void SetWidthFunction(WidthFunction f) {
  Current().width = std::move(f);
  ++Current().generation;
}
void SetLineHeightFunction(LineHeightFunction f) {
  Current().lineHeight = std::move(f);
  ++Current().generation;
}
uint32_t generation() { return Current().generation; }
}  // namespace TextMetrics
