#pragma once
// Builds a byte stream in the format's encodings: little-endian integers and length-prefixed strings.
// The writer uses it, and so can anyone who assembles a stream record by record.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/nrbf/Format.h"

namespace nrbf {

class ByteWriter {
 public:
  void WriteUInt8(uint8_t value) { bytes_.push_back(value); }
  void WriteRecordType(RecordType type) { WriteUInt8(static_cast<uint8_t>(type)); }
  void WriteInt32(int32_t value) { WriteLittleEndian(static_cast<uint32_t>(value), 4); }
  // The low `byteCount` bytes of `value`, lowest first.
  void WriteLittleEndian(uint64_t value, int byteCount);
  void WriteBytes(std::span<const uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
  // LengthPrefixedString: the byte length in 7-bit groups (lowest first, high bit set on all but the
  // last, at most five bytes), then the UTF-8 bytes.
  void WriteString(std::string_view text);
  void WriteLength(uint32_t length);

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace nrbf
