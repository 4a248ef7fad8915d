/*
 * Writes records with Write, reads the bytes back with Read and expects an equal record, over a
 * table of User records and a few unusual ones. That comparison never looks at the bytes, so a
 * separate test pins the length prefix of a long string at its exact place in the stream. The
 * remaining tests cover what the others build on: looking up members by name in a ClassRecord, and
 * the wire type a Value takes from its C++ type.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"
#include "tests/platform/nrbf/StreamBuilder.h"

namespace nrbf {
namespace {

// Language comes first and the four primitives follow; the prefix test below counts back from the
// end of the stream on the strength of that order.
ClassRecord User(Value language, bool firstTime, bool muted, bool advertisement, int32_t coins) {
  return {"User",
          std::string(testing::kGameLibrary),
          {{"Language", std::move(language)},
           {"FirstTime", firstTime},
           {"Muted", muted},
           {"Advertisement", advertisement},
           {"coins", coins}}};
}

// The name becomes the last part of the test's name, so it must be unique within the table and
// made of letters, digits or underscores, as GoogleTest requires.
struct RoundTripCase {
  const char* name;
  ClassRecord record;
};

class NrbfRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(NrbfRoundTrip, ReadGivesBackWhatWasWritten) {
  const ClassRecord& record = GetParam().record;
  const std::vector<uint8_t> bytes = Write(record);
  ReadResult result = Read(bytes);
  // Stops here on failure, since the next line dereferences result.record.
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(*result.record, record);
}

// The string lengths 127 and 128 lie on either side of the step to a two-byte prefix, and 20000
// needs three bytes. EmptyNames gives two members the same name, so both must survive. In
// EveryPrimitive, 60000, 4000000000 and 10^19 are too large for the signed type of the same width,
// which would expose a mix-up of signs.
INSTANTIATE_TEST_SUITE_P(
    Records, NrbfRoundTrip,
    ::testing::Values(
        RoundTripCase{"NewProfile", User("en", true, false, true, 0)},
        RoundTripCase{"NullLanguage", User(Null{}, false, true, false, 17)},
        RoundTripCase{"EmptyLanguage", User("", false, false, false, 0)},
        RoundTripCase{"NegativeCoins", User("la", false, false, false, -250)},
        RoundTripCase{"LowestCoins", User("es", false, false, false, std::numeric_limits<int32_t>::min())},
        RoundTripCase{"HighestCoins", User("fa", true, true, true, std::numeric_limits<int32_t>::max())},
        // Cyrillic, Korean, Persian and a character outside the basic plane.
        RoundTripCase{"NonAsciiText",
                      User("\xD1\x80\xD1\x83 \xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xD9\x81\xD8\xA7 \xF0\x9F\xA6\x84",
                           true, false, true, 3)},
        RoundTripCase{"StringOf127Bytes", User(std::string(127, 'a'), true, false, true, 0)},
        RoundTripCase{"StringOf128Bytes", User(std::string(128, 'b'), true, false, true, 0)},
        RoundTripCase{"StringOf300Bytes", User(std::string(300, 'c'), true, false, true, 0)},
        RoundTripCase{"StringOf20000Bytes", User(std::string(20000, 'd'), true, false, true, 0)},
        RoundTripCase{"NoMembers", ClassRecord{"Empty", "Lib", {}}},
        RoundTripCase{"EmptyNames", ClassRecord{"", "", {{"", 1}, {"", "x"}}}},
        RoundTripCase{"SeveralStringsAndNulls",
                      ClassRecord{"Names", "Lib", {{"a", "x"}, {"b", Null{}}, {"c", "y"}, {"d", Null{}}, {"e", "x"}}}},
        RoundTripCase{"EveryPrimitive",
                      ClassRecord{"Everything",
                                  "Tools, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null",
                                  {{"b", true},
                                   {"u8", uint8_t{200}},
                                   {"s8", int8_t{-5}},
                                   {"c", Char{u'\u20ac'}},
                                   {"i16", int16_t{-300}},
                                   {"u16", uint16_t{60000}},
                                   {"i32", int32_t{-70000}},
                                   {"u32", uint32_t{4000000000u}},
                                   {"i64", int64_t{-5000000000}},
                                   {"u64", uint64_t{10000000000000000000u}},
                                   {"f", -1.5f},
                                   {"d", 3.0e300},
                                   {"m", Decimal{"-12.50"}},
                                   {"t", DateTime{0x48D8F5A7B3C2A000}},
                                   {"span", TimeSpan{-600000000}}}}}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

TEST(NrbfRoundTrip, LongStringsCarryMultiByteLengthPrefixes) {
  // The length prefix of Language's text comes right before the text, which the seven bytes of
  // primitives and the MessageEnd record follow.
  const std::vector<uint8_t> shortBytes = Write(User("en", true, false, true, 0));
  // The seven bytes are three Booleans of one byte each and the four bytes of coins.
  const size_t prefixAt = shortBytes.size() - 1 - 7 - 2 - 1;  // MessageEnd, primitives, "en", prefix
  // Checks the offset itself: the byte must be 2, the length of "en". If the layout changes, the
  // test stops here and doesn't compare unrelated bytes.
  ASSERT_EQ(shortBytes[prefixAt], 0x02);

  // Only the text differs from the first record, so everything before the prefix is the same and
  // prefixAt holds for this stream too.
  const std::vector<uint8_t> longBytes = Write(User(std::string(200, 'x'), true, false, true, 0));
  EXPECT_EQ(longBytes[prefixAt], 0xC8);  // 200 = 0x48 | 0x80, then 1
  EXPECT_EQ(longBytes[prefixAt + 1], 0x01);
  // The two bytes of "en" go, 200 come in and the prefix grows from one byte to two, so the stream
  // is 199 bytes longer.
  EXPECT_EQ(longBytes.size(), shortBytes.size() - 2 + 200 + 1);
}

TEST(NrbfClassRecord, FindGivesTheFirstMemberOfThatName) {
  // The name "a" appears twice, with values 1 and 2, so the result shows which one Find picks. The
  // lookup is case-sensitive and gives a null pointer when no member matches.
  ClassRecord record{"C", "L", {{"a", 1}, {"b", "text"}, {"a", 2}}};
  ASSERT_NE(record.Find("a"), nullptr);
  EXPECT_EQ(*record.Find("a"), Value(1));
  EXPECT_EQ(*record.Find("b")->Get<std::string>(), "text");
  EXPECT_EQ(record.Find("A"), nullptr);
  EXPECT_EQ(record.Find(""), nullptr);
  *record.Find("b") = Null{};
  // Find points into the record itself, so the assignment through it must show up in members[1],
  // which is "b".
  EXPECT_TRUE(record.members[1].value.IsNull());
}

TEST(NrbfValue, TypeNamesTheWireType) {
  // The C++ type of the argument decides the wire type, so a plain 0 goes out as Int32 and 0.0f as
  // Single. "x" must become a String even though a character pointer also converts to bool.
  EXPECT_EQ(Value().Type(), PrimitiveType::Null);
  EXPECT_EQ(Value("x").Type(), PrimitiveType::String);
  EXPECT_EQ(Value(true).Type(), PrimitiveType::Boolean);
  EXPECT_EQ(Value(0).Type(), PrimitiveType::Int32);
  EXPECT_EQ(Value(int64_t{0}).Type(), PrimitiveType::Int64);
  EXPECT_EQ(Value(0.0f).Type(), PrimitiveType::Single);
  EXPECT_EQ(Value(Char{u'x'}).Type(), PrimitiveType::Char);
  EXPECT_EQ(Value(TimeSpan{}).Type(), PrimitiveType::TimeSpan);
  EXPECT_NE(Value(1), Value(int64_t{1}));  // same number, different types
}

}  // namespace
}  // namespace nrbf
