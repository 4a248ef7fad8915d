#pragma once
// The values a collider's shapes were built from (the sizes, offsets and points its kind of collider
// writes), compared before every step to see whether the shapes must be built again. Short keys
// (every collider but a polygon) are kept inline, so the comparison reads no memory beside the
// collider's entry.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class ShapeKey {
 public:
  // Bit for bit: a changed value differs, a NaN left in place does not.
  bool operator==(const std::vector<float>& values) const {
    if (values.size() != size_) return false;
    const float* mine = size_ <= kInline ? inline_.data() : heap_.data();
    for (size_t i = 0; i < size_; ++i)
      if (std::bit_cast<uint32_t>(values[i]) != std::bit_cast<uint32_t>(mine[i])) return false;
    return true;
  }
  void Assign(const std::vector<float>& values) {
    size_ = values.size();
    if (size_ <= kInline) {
      std::copy(values.begin(), values.end(), inline_.begin());
      heap_.clear();
    } else {
      heap_ = values;
    }
  }

 private:
  static constexpr size_t kInline = 12;
  std::array<float, kInline> inline_{};
  size_t size_ = 0;
  std::vector<float> heap_;
};
