#include <gtest/gtest.h>

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"
#include "tests/platform/nrbf/StreamBuilder.h"

namespace nrbf {
namespace {

ClassRecord TypicalUser() {
  return {"User",
          std::string(testing::kGameLibrary),
          {{"Language", "en"}, {"FirstTime", true}, {"Muted", false}, {"Advertisement", true}, {"coins", 0}}};
}

// What the .NET BinaryFormatter writes for
//   [Serializable] class User { public string Language; public bool FirstTime; public bool Muted;
//                               public bool Advertisement; public int coins; }
// holding { "en", true, false, true, 0 }, from a Unity game's "Assembly-CSharp" assembly.
const std::vector<uint8_t> kDotNetUser = {
    // SerializedStreamHeader: root id 1, header id -1, version 1.0
    0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // BinaryLibrary: library id 2, name of 70 (0x46) bytes
    0x0C, 0x02, 0x00, 0x00, 0x00, 0x46,
    'A', 's', 's', 'e', 'm', 'b', 'l', 'y', '-', 'C', 'S', 'h', 'a', 'r', 'p', ',', ' ',
    'V', 'e', 'r', 's', 'i', 'o', 'n', '=', '0', '.', '0', '.', '0', '.', '0', ',', ' ',
    'C', 'u', 'l', 't', 'u', 'r', 'e', '=', 'n', 'e', 'u', 't', 'r', 'a', 'l', ',', ' ',
    'P', 'u', 'b', 'l', 'i', 'c', 'K', 'e', 'y', 'T', 'o', 'k', 'e', 'n', '=', 'n', 'u', 'l', 'l',
    // ClassWithMembersAndTypes: object id 1, class "User", 5 members
    0x05, 0x01, 0x00, 0x00, 0x00, 0x04, 'U', 's', 'e', 'r', 0x05, 0x00, 0x00, 0x00,
    //   member names
    0x08, 'L', 'a', 'n', 'g', 'u', 'a', 'g', 'e',
    0x09, 'F', 'i', 'r', 's', 't', 'T', 'i', 'm', 'e',
    0x05, 'M', 'u', 't', 'e', 'd',
    0x0D, 'A', 'd', 'v', 'e', 'r', 't', 'i', 's', 'e', 'm', 'e', 'n', 't',
    0x05, 'c', 'o', 'i', 'n', 's',
    //   member types: String, Primitive, Primitive, Primitive, Primitive
    0x01, 0x00, 0x00, 0x00, 0x00,
    //   primitive types of the Primitive members: Boolean, Boolean, Boolean, Int32
    0x01, 0x01, 0x01, 0x08,
    //   library id 2
    0x02, 0x00, 0x00, 0x00,
    // Language: BinaryObjectString, object id 3, "en"
    0x06, 0x03, 0x00, 0x00, 0x00, 0x02, 'e', 'n',
    // FirstTime true, Muted false, Advertisement true (one byte each), coins 0 (Int32)
    0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
    // MessageEnd
    0x0B};

TEST(NrbfWriter, WritesTheBytesOfTheDotNetFormatter) {
  ASSERT_EQ(kDotNetUser.size(), 181u);
  EXPECT_EQ(Write(TypicalUser()), kDotNetUser);
}

TEST(NrbfWriter, ReadsTheBytesOfTheDotNetFormatter) {
  ReadResult result = Read(kDotNetUser);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(*result.record, TypicalUser());
  EXPECT_TRUE(result.error.empty());
}

TEST(NrbfWriter, NullStringIsAStringMemberHoldingObjectNull) {
  ClassRecord user = TypicalUser();
  user.members[0].value = Null{};
  std::vector<uint8_t> expected = testing::StreamBuilder()
                                      .Header()
                                      .Library(2)
                                      .UserClassInfo(RecordType::ClassWithMembersAndTypes, 1)
                                      .UserMemberTypes()
                                      .Int32(2)
                                      .Null()
                                      .UserPrimitives(true, false, true, 0)
                                      .End()
                                      .Bytes();
  EXPECT_EQ(Write(user), expected);
}

TEST(NrbfWriter, EveryStringGetsTheNextObjectId) {
  ClassRecord record{"Names", "Lib", {{"a", "x"}, {"n", Null{}}, {"b", "y"}, {"i", int16_t{-2}}, {"c", "z"}}};
  std::vector<uint8_t> expected = testing::StreamBuilder()
                                      .Header()
                                      .Library(2, "Lib")
                                      .ClassInfo(RecordType::ClassWithMembersAndTypes, 1, "Names", {"a", "n", "b", "i", "c"})
                                      .Byte(1).Byte(1).Byte(1).Byte(0).Byte(1)  // member types
                                      .Byte(7)                                  // Int16
                                      .Int32(2)
                                      .String(3, "x")
                                      .Null()
                                      .String(4, "y")
                                      .Byte(0xFE).Byte(0xFF)
                                      .String(5, "z")
                                      .End()
                                      .Bytes();
  EXPECT_EQ(Write(record), expected);
}

}  // namespace
}  // namespace nrbf
