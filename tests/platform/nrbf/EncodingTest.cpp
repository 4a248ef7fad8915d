// The byte-level encodings: length prefixes, primitive values and UTF-8 text.

#include <gtest/gtest.h>

#include <limits>

#include "platform/nrbf/ByteReader.h"
#include "platform/nrbf/ByteWriter.h"
#include "platform/nrbf/PrimitiveCodec.h"
#include "platform/nrbf/Utf8.h"

namespace nrbf {
namespace {

// Checks the byte-level layer in both directions: values written with ByteWriter and
// WritePrimitive must give exact bytes, and ByteReader and ReadPrimitive must give the values back
// or fail with an exact message. Most tests walk a table of cases and make a new reader or writer
// for each, because a writer accumulates bytes and a reader keeps its position and first error.
// The error texts are compared in full, so rewording a message or changing the position it reports
// means changing the tables. AsBytes only views the text, which must outlive the span.
std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Each prefix byte carries seven bits of the length, lowest group first, with the top bit set
// while more bytes follow. For 300 = 2 * 128 + 44, the first byte is 44 | 0x80 = 0xAC and the
// second is 2.
TEST(NrbfEncoding, LengthPrefixUsesSevenBitGroups) {
  struct Case {
    uint32_t length;
    std::vector<uint8_t> prefix;
  };
  // The lengths sit where the prefix grows: 127 to 128, 16383 to 16384, then 2^21 and 2^28, the
  // first to need four and five bytes. The last row is the largest length allowed, 2^31-1; its
  // fifth byte holds the three bits left after 4 * 7 = 28.
  const Case cases[] = {
      {0, {0x00}},
      {1, {0x01}},
      {127, {0x7F}},
      {128, {0x80, 0x01}},
      {300, {0xAC, 0x02}},
      {16383, {0xFF, 0x7F}},
      {16384, {0x80, 0x80, 0x01}},
      {2097152, {0x80, 0x80, 0x80, 0x01}},
      {268435456, {0x80, 0x80, 0x80, 0x80, 0x01}},
      {0x7FFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
  };
  for (const Case& c : cases) {
    ByteWriter out;
    out.WriteLength(c.length);
    EXPECT_EQ(out.bytes(), c.prefix) << c.length;
  }
}

TEST(NrbfEncoding, StringsReadBackWithEveryPrefixSize) {
  // Up to 127 the prefix takes one byte, from 128 to 16383 two, and for 16384 and 70000 three.
  for (size_t length : {0u, 5u, 127u, 128u, 200u, 16383u, 16384u, 70000u}) {
    ByteWriter out;
    const std::string text(length, 'q');
    out.WriteString(text);
    ByteReader in(out.bytes());
    std::string read;
    ASSERT_TRUE(in.ReadString(read)) << in.error();
    EXPECT_EQ(read, text);
    // Nothing may be left over, which shows that the reader took the prefix and the text and
    // stopped exactly at their end.
    EXPECT_EQ(in.remaining(), 0u);
  }
}

TEST(NrbfEncoding, BadLengthPrefixesFail) {
  struct Case {
    std::vector<uint8_t> bytes;
    const char* error;
  };
  // A missing prefix byte is reported where it should have been, hence byte 1 after a lone 0x80;
  // the other errors point to the start of the prefix. A fifth byte may hold only three bits, so
  // 0x08 would set bit 31, and 0x80 there announces a sixth byte. The last row has a valid prefix
  // for 2^31-1, so it fails on the bytes left instead.
  const Case cases[] = {
      {{}, "at byte 0: the stream ends inside a string length (1 byte needed, 0 left)"},
      {{0x80}, "at byte 1: the stream ends inside a string length (1 byte needed, 0 left)"},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0x08}, "at byte 0: the string length prefix is larger than 2^31-1"},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x00}, "at byte 0: the string length prefix is larger than 2^31-1"},
      {{0x03, 'a', 'b'}, "at byte 0: a string of 3 bytes runs past the end of the stream (2 bytes left)"},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a'},
       "at byte 0: a string of 2147483647 bytes runs past the end of the stream (1 byte left)"},
  };
  for (const Case& c : cases) {
    ByteReader in(c.bytes);
    std::string read;
    EXPECT_FALSE(in.ReadString(read));
    EXPECT_EQ(in.error(), c.error);
  }
}

// Five bytes hold one Int32 and a spare byte. The second read fails at byte 4, and that message
// must survive the later call.
TEST(NrbfEncoding, ReaderKeepsTheFirstErrorAndFailsAfterIt) {
  const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5};
  ByteReader in(bytes);
  int32_t value;
  ASSERT_TRUE(in.ReadInt32(value));
  // Integers are little-endian, so the bytes 1, 2, 3, 4 read as 0x04030201.
  EXPECT_EQ(value, 0x04030201);
  EXPECT_FALSE(in.ReadInt32(value));
  EXPECT_EQ(in.error(), "at byte 4: the stream ends too early (4 bytes needed, 1 left)");
  uint8_t byte;
  EXPECT_FALSE(in.ReadUInt8(byte));  // a byte is left, but the reader has failed
  EXPECT_EQ(in.error(), "at byte 4: the stream ends too early (4 bytes needed, 1 left)");
}

TEST(NrbfEncoding, InvalidUtf8BecomesReplacementCharacters) {
  struct Case {
    std::string_view in;
    std::string_view out;
  };
  // Each byte of a bad sequence gets its own U+FFFD, not one for the whole sequence: the cut-off
  // E2 82 gives two, and F4 90 80 80 gives four. When adding rows, note that a \x escape swallows
  // all hex digits after it; z is not one, so "a\xFFz" needs no split literal.
  const Case cases[] = {
      {"plain", "plain"},
      {"\xC3\xBC\xE2\x82\xAC\xF0\x9F\xA6\x84", "\xC3\xBC\xE2\x82\xAC\xF0\x9F\xA6\x84"},  // ü € 🦄
      {"a\xFFz", "a\xEF\xBF\xBDz"},                                                   // no lead byte
      {"\x80", "\xEF\xBF\xBD"},                                                       // lone continuation
      {"\xC0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},                                       // overlong NUL
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                       // a surrogate
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},       // past U+10FFFF
      {"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},                                       // cut short
  };
  for (const Case& c : cases) EXPECT_EQ(ToValidUtf8(AsBytes(c.in)), c.out) << c.in;
}

TEST(NrbfEncoding, PrimitivesHaveTheirWireForm) {
  struct Case {
    Value value;
    std::vector<uint8_t> bytes;
  };
  // The braced types choose which primitive a Value holds, and so how many bytes it takes. Numbers
  // are little-endian: int16_t -2 is 0xFFFE and goes out as FE FF. A Char is written as UTF-8
  // without a length, in one to three bytes, while a Decimal is text with a length prefix, 4 for
  // "-1.5".
  const Case cases[] = {
      {true, {0x01}},
      {false, {0x00}},
      {uint8_t{0xAB}, {0xAB}},
      {int8_t{-2}, {0xFE}},
      {Char{u'A'}, {0x41}},
      {Char{u'\u00e9'}, {0xC3, 0xA9}},
      {Char{u'\u20ac'}, {0xE2, 0x82, 0xAC}},
      {Char{0xD83D}, {0xEF, 0xBF, 0xBD}},  // half a surrogate pair has no UTF-8 form
      {int16_t{-2}, {0xFE, 0xFF}},
      {uint16_t{0x1234}, {0x34, 0x12}},
      {int32_t{-2}, {0xFE, 0xFF, 0xFF, 0xFF}},
      {uint32_t{0x12345678}, {0x78, 0x56, 0x34, 0x12}},
      {int64_t{-2}, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {uint64_t{0x0102030405060708}, {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
      {1.0f, {0x00, 0x00, 0x80, 0x3F}},
      {-2.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0}},
      {Decimal{"-1.5"}, {0x04, '-', '1', '.', '5'}},
      {DateTime{0x8000000000000001}, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}},
      {TimeSpan{-1}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    ByteWriter out;
    WritePrimitive(out, c.value);
    EXPECT_EQ(out.bytes(), c.bytes) << PrimitiveTypeName(c.value.Type());
  }
}

TEST(NrbfEncoding, PrimitivesReadBack) {
  // Mostly the ends of each type's range, where a wrong width or sign would show. U+FFFF is the
  // largest Char and needs three bytes.
  const Value values[] = {true,
                          uint8_t{255},
                          int8_t{-128},
                          Char{u'\uFFFF'},
                          Char{u'\u00e9'},
                          std::numeric_limits<int16_t>::min(),
                          std::numeric_limits<uint16_t>::max(),
                          std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<uint32_t>::max(),
                          std::numeric_limits<int64_t>::min(),
                          std::numeric_limits<uint64_t>::max(),
                          -0.0f,
                          std::numeric_limits<double>::infinity(),
                          Decimal{"79228162514264337593543950335"},
                          DateTime{0x48D8F5A7B3C2A000},
                          TimeSpan{std::numeric_limits<int64_t>::min()}};
  for (const Value& value : values) {
    ByteWriter out;
    WritePrimitive(out, value);
    ByteReader in(out.bytes());
    Value read;
    // The raw bytes carry no type, so the reader has to be told which one to expect.
    ASSERT_TRUE(ReadPrimitive(in, value.Type(), read)) << in.error();
    EXPECT_EQ(read, value) << PrimitiveTypeName(value.Type());
    EXPECT_EQ(in.remaining(), 0u);
  }
}

TEST(NrbfEncoding, BooleanReadsAnyNonZeroByteAsTrue) {
  // The writer gives 0x01 for true, so this byte can only come from another source.
  const std::vector<uint8_t> bytes = {0x02};
  ByteReader in(bytes);
  Value read;
  ASSERT_TRUE(ReadPrimitive(in, PrimitiveType::Boolean, read));
  EXPECT_EQ(read, Value(true));
}

TEST(NrbfEncoding, BadPrimitivesFail) {
  struct Case {
    PrimitiveType type;
    std::vector<uint8_t> bytes;
    const char* error;
  };
  // A string has its bad bytes replaced, but a Char with bad UTF-8 is an error. F0 9F A6 84 is
  // well-formed, yet it encodes U+1F984, which doesn't fit in 16 bits and so has its own message.
  // E2 82 is merely cut short, so the error names byte 2, where the third byte is missing. Decimal
  // errors point to the length prefix, not to the text after it.
  const Case cases[] = {
      {PrimitiveType::Char, {0xFF}, "at byte 0: a Char value is not well-formed UTF-8"},
      {PrimitiveType::Char, {0xC3, 0x41}, "at byte 0: a Char value is not well-formed UTF-8"},
      {PrimitiveType::Char, {0xC0, 0x80}, "at byte 0: a Char value is not well-formed UTF-8"},
      {PrimitiveType::Char, {0xED, 0xA0, 0x80}, "at byte 0: a Char value is not well-formed UTF-8"},
      {PrimitiveType::Char, {0xF0, 0x9F, 0xA6, 0x84}, "at byte 0: a Char value lies outside the 16-bit range"},
      {PrimitiveType::Char, {0xE2, 0x82}, "at byte 2: the stream ends too early (1 byte needed, 0 left)"},
      {PrimitiveType::Int64, {1, 2, 3}, "at byte 0: the stream ends too early (8 bytes needed, 3 left)"},
      {PrimitiveType::Decimal, {0x03, '1', 'e', '5'}, "at byte 0: \"1e5\" is not a Decimal value"},
      {PrimitiveType::Null, {0x00}, "at byte 0: primitive type 17 carries no value"},
      {PrimitiveType::String, {0x00}, "at byte 0: primitive type 18 carries no value"},
  };
  for (const Case& c : cases) {
    ByteReader in(c.bytes);
    Value read;
    EXPECT_FALSE(ReadPrimitive(in, c.type, read));
    EXPECT_EQ(in.error(), c.error);
  }
}

TEST(NrbfEncoding, DecimalTextIsWhatDotNetWrites) {
  // Trailing zeros, as in "-12.50", and a negative zero are both accepted.
  for (const char* good : {"0", "-0", "12", "-12.50", "0.0001", "79228162514264337593543950335"})
    EXPECT_TRUE(IsDecimalText(good)) << good;
  // The point needs a digit on both sides, and a minus is the only sign allowed, once and in front
  // of a digit. Exponents, spaces and commas are refused.
  for (const char* bad : {"", "-", ".5", "5.", "1e5", "+1", "1,5", " 1", "1.2.3", "0x10", "--1"})
    EXPECT_FALSE(IsDecimalText(bad)) << bad;
}

}  // namespace
}  // namespace nrbf
