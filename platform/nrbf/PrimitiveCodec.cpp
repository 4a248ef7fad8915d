/*
 * Turns a primitive Value into its wire bytes and back. WritePrimitive lets the type held in the
 * Value choose the encoding, while ReadPrimitive is told the type by its caller, because no type
 * code is written or read here. An encoding therefore has to change on both sides together.
 * Reading assigns the result only after the whole value has been read and checked, and a failure
 * leaves its text in the ByteReader that was passed in.
 */
#include "platform/nrbf/PrimitiveCodec.h"


#include "platform/nrbf/Utf8.h"
#include "platform/base/Numbers.h"

namespace nrbf {

namespace {

struct PrimitiveWriter {
  ByteWriter& out;
  // std::visit needs a call for every alternative, so null and string have empty ones.
  void operator()(const Null&) const {}
  void operator()(const std::string&) const {}
  void operator()(bool v) const { out.WriteUInt8(v ? 1 : 0); }
  void operator()(uint8_t v) const { out.WriteUInt8(v); }
  void operator()(int8_t v) const { out.WriteUInt8(static_cast<uint8_t>(v)); }
  // The bytes go out with no length in front, since ReadChar works it out from the first one:
  // U+20AC becomes E2 82 AC.
  void operator()(Char v) const {
    std::string text;
    AppendUtf8(v >= 0xD800 && v <= 0xDFFF ? 0xFFFD : v, text);
    for (char c : text) out.WriteUInt8(static_cast<uint8_t>(c));
  }
  void operator()(int16_t v) const { out.WriteLittleEndian(static_cast<uint16_t>(v), 2); }
  void operator()(uint16_t v) const { out.WriteLittleEndian(v, 2); }
  void operator()(int32_t v) const { out.WriteLittleEndian(static_cast<uint32_t>(v), 4); }
  void operator()(uint32_t v) const { out.WriteLittleEndian(v, 4); }
  void operator()(int64_t v) const { out.WriteLittleEndian(static_cast<uint64_t>(v), 8); }
  void operator()(uint64_t v) const { out.WriteLittleEndian(v, 8); }
  // The bit pattern is sent, not a converted number: 1.0f goes out as 00 00 80 3F.
  void operator()(float v) const { out.WriteLittleEndian(Numbers::BitCast<uint32_t>(v), 4); }
  void operator()(double v) const { out.WriteLittleEndian(Numbers::BitCast<uint64_t>(v), 8); }
  void operator()(const Decimal& v) const { out.WriteString(v.text); }
  void operator()(const DateTime& v) const { out.WriteLittleEndian(v.raw, 8); }
  void operator()(const TimeSpan& v) const { out.WriteLittleEndian(static_cast<uint64_t>(v.ticks), 8); }
};

// Reads one UTF-8 sequence and narrows it to a 16-bit Char. The two errors raised here name the
// first byte of the sequence, not the place where reading stopped.
bool ReadChar(ByteReader& in, Value& out) {
  const size_t start = in.offset();
  uint8_t lead;
  if (!in.ReadUInt8(lead)) return false;
  // The high bits of the first byte give the length: 0xE2 & 0xF0 is 0xE0, so three bytes. An ASCII
  // byte keeps length 1, and so does a stray continuation byte, which is left for DecodeUtf8 to
  // judge.
  size_t length = 1;
  if ((lead & 0xE0) == 0xC0) length = 2;
  else if ((lead & 0xF0) == 0xE0) length = 3;
  else if ((lead & 0xF8) == 0xF0) length = 4;
  uint8_t sequence[4] = {lead};
  for (size_t i = 1; i < length; ++i)
    if (!in.ReadUInt8(sequence[i])) return false;
  char32_t codePoint;
  if (DecodeUtf8(std::span<const uint8_t>(sequence, length), codePoint) != length)
    return in.FailAt(start, "a Char value is not well-formed UTF-8");
  // Four-byte sequences are read whole, so that U+1F600 gets this error and not the one for
  // malformed bytes.
  if (codePoint > 0xFFFF) return in.FailAt(start, "a Char value lies outside the 16-bit range");
  out = Value(static_cast<Char>(codePoint));
  return true;
}

}  // namespace

void WritePrimitive(ByteWriter& out, const Value& value) { std::visit(PrimitiveWriter{out}, value.data); }

// Walks the text once: "-12.50" passes, while "+5" and "1e5" fail. Neither the length nor the
// numeric range is limited.
bool IsDecimalText(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  const size_t integerStart = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  // No digit was found, as in "", "-" or ".5".
  if (i == integerStart) return false;
  if (i == text.size()) return true;
  if (text[i] != '.') return false;
  const size_t fractionStart = ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  // Refuses "5.", which has no digit after the point, and "1.2.3", where the scan stops at the
  // second point.
  return i > fractionStart && i == text.size();
}

bool ReadPrimitive(ByteReader& in, PrimitiveType type, Value& out) {
  const size_t start = in.offset();
  uint64_t raw = 0;
  switch (type) {
    case PrimitiveType::Boolean:
      if (!in.ReadLittleEndian(1, raw)) return false;
      out = Value(raw != 0);  // any non-zero byte reads as true, as in .NET
      return true;
    case PrimitiveType::Byte:
      if (!in.ReadLittleEndian(1, raw)) return false;
      out = Value(static_cast<uint8_t>(raw));
      return true;
    case PrimitiveType::SByte:
      if (!in.ReadLittleEndian(1, raw)) return false;
      // Narrowing to the unsigned type of the same width first keeps the sign bit: 0xFF is 255 and
      // then -1.
      out = Value(static_cast<int8_t>(static_cast<uint8_t>(raw)));
      return true;
    case PrimitiveType::Char:
      return ReadChar(in, out);
    case PrimitiveType::Int16:
      if (!in.ReadLittleEndian(2, raw)) return false;
      out = Value(static_cast<int16_t>(static_cast<uint16_t>(raw)));
      return true;
    case PrimitiveType::UInt16:
      if (!in.ReadLittleEndian(2, raw)) return false;
      out = Value(static_cast<uint16_t>(raw));
      return true;
    case PrimitiveType::Int32:
      if (!in.ReadLittleEndian(4, raw)) return false;
      out = Value(static_cast<int32_t>(static_cast<uint32_t>(raw)));
      return true;
    case PrimitiveType::UInt32:
      if (!in.ReadLittleEndian(4, raw)) return false;
      out = Value(static_cast<uint32_t>(raw));
      return true;
    case PrimitiveType::Int64:
      if (!in.ReadLittleEndian(8, raw)) return false;
      out = Value(static_cast<int64_t>(raw));
      return true;
    case PrimitiveType::UInt64:
      if (!in.ReadLittleEndian(8, raw)) return false;
      out = Value(raw);
      return true;
    case PrimitiveType::Single:
      if (!in.ReadLittleEndian(4, raw)) return false;
      out = Value(Numbers::BitCast<float>(static_cast<uint32_t>(raw)));
      return true;
    case PrimitiveType::Double:
      if (!in.ReadLittleEndian(8, raw)) return false;
      out = Value(Numbers::BitCast<double>(raw));
      return true;
    case PrimitiveType::TimeSpan:
      if (!in.ReadLittleEndian(8, raw)) return false;
      out = Value(TimeSpan{static_cast<int64_t>(raw)});
      return true;
    case PrimitiveType::DateTime:
      if (!in.ReadLittleEndian(8, raw)) return false;
      out = Value(DateTime{raw});
      return true;
    case PrimitiveType::Decimal: {
      std::string text;
      if (!in.ReadString(text)) return false;
      if (!IsDecimalText(text)) {
        std::string why(1, '"');  // built by appending: GCC 12 warns of a false overlap otherwise
        // Only the first 40 bytes are quoted, so a long string cannot swell the error text.
        why.append(text, 0, 40);
        why += "\" is not a Decimal value";
        return in.FailAt(start, why);
      }
      out = Value(Decimal{std::move(text)});
      return true;
    }
    case PrimitiveType::Null:
    case PrimitiveType::String:
      break;
  }
  // The switch has no default, so a code outside the enum, such as 4, also ends here.
  return in.FailAt(start, "primitive type " + std::to_string(static_cast<int>(type)) + " carries no value");
}

}  // namespace nrbf
