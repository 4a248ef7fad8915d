/*
 * Appends integers and length-prefixed strings to a growing byte buffer, in the encodings
 * ByteReader decodes.
 */
#include "platform/nrbf/ByteWriter.h"

namespace nrbf {

void ByteWriter::WriteLittleEndian(uint64_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void ByteWriter::WriteLength(uint32_t length) {
  while (length >= 0x80) {
    // For 300 this writes AC (hex), then 02 after the loop; zero still writes one byte.
    bytes_.push_back(static_cast<uint8_t>(length | 0x80));
    length >>= 7;
  }
  bytes_.push_back(static_cast<uint8_t>(length));
}

void ByteWriter::WriteString(std::string_view text) {
  WriteLength(static_cast<uint32_t>(text.size()));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

}  // namespace nrbf
