#pragma once
// A cursor over untrusted bytes. Every read checks what is left first; the first failure is kept as an
// error text that names the byte offset, and every read after it fails too.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace nrbf {

// "1 byte" or "N bytes".
std::string CountOfBytes(size_t count);

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t offset() const { return offset_; }
  size_t remaining() const { return bytes_.size() - offset_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  bool ReadUInt8(uint8_t& out);
  bool ReadInt32(int32_t& out);
  // `byteCount` (1 to 8) bytes, lowest first.
  bool ReadLittleEndian(int byteCount, uint64_t& out);
  // The next `count` bytes, without copying.
  bool ReadBytes(size_t count, std::span<const uint8_t>& out);
  // A LengthPrefixedString; text that is not UTF-8 has U+FFFD in place of the bad bytes.
  bool ReadString(std::string& out);

  // Records "at byte <offset>: <message>" unless an error is already kept; returns false.
  bool FailAt(size_t offset, std::string_view message);
  bool Fail(std::string_view message) { return FailAt(offset_, message); }

 private:
  bool ReadLength(uint32_t& out);
  bool Need(size_t count, std::string_view where);

  std::span<const uint8_t> bytes_;
  size_t offset_ = 0;
  std::string error_;
};

}  // namespace nrbf
