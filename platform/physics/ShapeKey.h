#pragma once
// The values a collider's shapes were built from (its own fields, or the values its kind of
// collider writes out), compared before every step to see whether the shapes must be built again.
// Short keys (every collider but a polygon) are kept inline, so the comparison reads no memory
// beside the collider's entry.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class ShapeKey {
 public:
  // Bit for bit: a changed value differs, a NaN left in place does not.
  bool Same(const void* bytes, size_t size) const {
    if (size != size_) return false;
    const unsigned char* mine = size_ <= kInline ? inline_.data() : heap_.data();
    return SameBytes(static_cast<const unsigned char*>(bytes), mine, size);
  }
  void Assign(const void* bytes, size_t size) {
    size_ = size;
    const unsigned char* from = static_cast<const unsigned char*>(bytes);
    if (size <= kInline) {
      if (size) std::memcpy(inline_.data(), from, size);
      heap_.clear();
    } else {
      heap_.assign(from, from + size);
    }
  }

 private:
  // Word by word in registers (the values are 32-bit ones), without a call for these few bytes.
  static bool SameBytes(const unsigned char* a, const unsigned char* b, size_t n) {
    uint32_t diff = 0;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
      uint32_t x, y;
      std::memcpy(&x, a + i, 4);
      std::memcpy(&y, b + i, 4);
      diff |= x ^ y;
    }
    for (; i < n; ++i) diff |= a[i] ^ b[i];
    return diff == 0;
  }

  static constexpr size_t kInline = 48;
  std::array<unsigned char, kInline> inline_{};
  size_t size_ = 0;
  std::vector<unsigned char> heap_;
};
