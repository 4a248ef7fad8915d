/*
 * Decodes integers, byte ranges and strings from a span while moving one cursor forward. The reads
 * go through Need, which refuses them once an error is recorded, so a caller may check only the
 * last result of a series. A failed read does not rewind the cursor.
 */
#include "platform/nrbf/ByteReader.h"

#include "platform/nrbf/Utf8.h"

namespace nrbf {

std::string CountOfBytes(size_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

bool ByteReader::FailAt(size_t offset, std::string_view message) {
  // The text is never empty, so it doubles as the failed flag.
  if (error_.empty()) error_ = "at byte " + std::to_string(offset) + ": " + std::string(message);
  return false;
}

bool ByteReader::Need(size_t count, std::string_view where) {
  if (failed()) return false;
  // Compared with what is left rather than added to the offset, so a huge count cannot overflow.
  if (count <= remaining()) return true;
  return Fail("the stream ends " + std::string(where) + " (" + CountOfBytes(count) + " needed, " +
              std::to_string(remaining()) + " left)");
}

bool ByteReader::ReadUInt8(uint8_t& out) {
  if (!Need(1, "too early")) return false;
  out = bytes_[offset_++];
  return true;
}

bool ByteReader::ReadLittleEndian(int byteCount, uint64_t& out) {
  if (!Need(static_cast<size_t>(byteCount), "too early")) return false;
  uint64_t value = 0;
  // The bytes 34 12 (hex) give 0x34 | 0x12 << 8 = 0x1234.
  for (int i = 0; i < byteCount; ++i) value |= static_cast<uint64_t>(bytes_[offset_ + i]) << (8 * i);
  offset_ += static_cast<size_t>(byteCount);
  out = value;
  return true;
}

bool ByteReader::ReadInt32(int32_t& out) {
  uint64_t value;
  if (!ReadLittleEndian(4, value)) return false;
  out = static_cast<int32_t>(static_cast<uint32_t>(value));
  return true;
}

bool ByteReader::ReadBytes(size_t count, std::span<const uint8_t>& out) {
  if (!Need(count, "too early")) return false;
  // The result is a view, valid only while the underlying bytes live.
  out = bytes_.subspan(offset_, count);
  offset_ += count;
  return true;
}

// Seven bits per byte, lowest group first: AC 02 (hex) gives 0x2C + (2 << 7) = 300.
bool ByteReader::ReadLength(uint32_t& out) {
  const size_t start = offset_;
  uint32_t value = 0;
  for (int i = 0; i < 5; ++i) {
    uint8_t byte;
    if (!Need(1, "inside a string length")) return false;
    byte = bytes_[offset_++];
    // The fifth byte holds bits 28-31; a string is at most 2^31-1 bytes long.
    if (i == 4 && byte > 0x07) return FailAt(start, "the string length prefix is larger than 2^31-1");
    value |= static_cast<uint32_t>(byte & 0x7F) << (7 * i);
    if ((byte & 0x80) == 0) {
      out = value;
      return true;
    }
  }
  return FailAt(start, "the string length prefix is longer than five bytes");  // not reached: see byte five
}

bool ByteReader::ReadString(std::string& out) {
  const size_t start = offset_;
  uint32_t length;
  if (!ReadLength(length)) return false;
  // Checked before any text is built, so a false length cannot cause a large allocation.
  if (length > remaining())
    return FailAt(start, "a string of " + CountOfBytes(length) + " runs past the end of the stream (" +
                             CountOfBytes(remaining()) + " left)");
  out = ToValidUtf8(bytes_.subspan(offset_, length));
  // Advances by the length in the stream, which may differ from that of the repaired text.
  offset_ += length;
  return true;
}

}  // namespace nrbf
