// Writes the seed streams of nrbf_fuzz into the folder given as the only argument: save files as the
// game writes them and the other record forms .NET uses for the same profile.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/nrbf/Writer.h"
#include "tests/platform/nrbf/StreamBuilder.h"

namespace {

using nrbf::RecordType;
using nrbf::testing::StreamBuilder;

// Builds the profile record with its five members in a fixed order, which the two hand-built User
// streams in Seeds follow too: language, three booleans, coins. The language is a Value rather
// than a string so that a seed can hold a null there.
nrbf::ClassRecord User(nrbf::Value language, bool firstTime, int32_t coins) {
  return {"User",
          std::string(nrbf::testing::kGameLibrary),
          {{"Language", std::move(language)},
           {"FirstTime", firstTime},
           {"Muted", false},
           {"Advertisement", true},
           {"coins", coins}}};
}

// The numbers are ones that a narrower or signed type could not hold: 60000 is above the int16
// limit of 32767, 4000000000 above the int32 limit of 2147483647, and 10000000000000000000 above
// the int64 limit of 9223372036854775807, so a mix-up of width or sign changes the value. The text
// is 150 + 2 = 152 bytes long, as its last character takes two bytes in UTF-8; that is over 127,
// so its length prefix needs two bytes.
nrbf::ClassRecord EveryPrimitive() {
  return {"Everything",
          "Tools, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null",
          {{"b", true},
           {"u8", uint8_t{200}},
           {"s8", int8_t{-5}},
           {"c", nrbf::Char{u'\u20ac'}},
           {"i16", int16_t{-300}},
           {"u16", uint16_t{60000}},
           {"i32", int32_t{-70000}},
           {"u32", uint32_t{4000000000u}},
           {"i64", int64_t{-5000000000}},
           {"u64", uint64_t{10000000000000000000u}},
           {"f", 1.5f},
           {"d", -2.25},
           {"m", nrbf::Decimal{"-12.50"}},
           {"t", nrbf::DateTime{0x48D8F5A7B3C2A000}},
           {"span", nrbf::TimeSpan{-600000000}},
           {"text", std::string(150, 'x') + "\xC3\xBC"},
           {"none", nrbf::Null{}}}};
}

// The order of the list sets the file numbers: main writes its six entries as seed0.nrbf to
// seed5.nrbf, and a seed added in the middle renames those after it.
std::vector<std::vector<uint8_t>> Seeds() {
  std::vector<std::vector<uint8_t>> seeds;
  seeds.push_back(nrbf::Write(User("en", true, 0)));
  // A null in place of the language string, and a negative number of coins.
  seeds.push_back(nrbf::Write(User(nrbf::Null{}, false, -12)));
  seeds.push_back(nrbf::Write(EveryPrimitive()));
  // Untyped members: primitives as MemberPrimitiveTyped, the language a reference to a later string.
  seeds.push_back(StreamBuilder()
                      .Header()
                      .Library(2)
                      .UserClassInfo(RecordType::ClassWithMembers, 1)
                      .Int32(2)
                      .Reference(3)
                      .PrimitiveTyped(true)
                      .PrimitiveTyped(false)
                      .PrimitiveTyped(true)
                      .PrimitiveTyped(int32_t{40})
                      .String(3, "fr")
                      .End()
                      .Bytes());
  // The root reuses the metadata of an earlier object through ClassWithId.
  seeds.push_back(StreamBuilder()
                      .Header(4)
                      .Library(2)
                      .UserClassInfo(RecordType::ClassWithMembersAndTypes, 1)
                      .UserMemberTypes()
                      .Int32(2)
                      .String(3, "de")
                      .UserPrimitives(true, false, true, 5)
                      .ClassWithId(4, 1)
                      .Reference(3)
                      .UserPrimitives(false, true, false, 7)
                      .End()
                      .Bytes());
  // A system class with a run of nulls and an object nested in place.
  seeds.push_back(StreamBuilder()
                      .Header()
                      .ClassInfo(RecordType::SystemClassWithMembers, 1, "Pair", {"a", "b", "inner"})
                      .NullRun256(2)
                      .ClassInfo(RecordType::SystemClassWithMembersAndTypes, -2, "Inner", {"x"})
                      .Byte(0)
                      .Byte(8)
                      .Primitive(int32_t{9})
                      .End()
                      .Bytes());
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const auto seeds = Seeds();
  for (size_t i = 0; i < seeds.size(); ++i) {
    const std::string path = std::string(argv[1]) + "/seed" + std::to_string(i) + ".nrbf";
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(seeds[i].data()), static_cast<std::streamsize>(seeds[i].size()));
    // A failed open leaves the stream in a failed state, in which write does nothing, so this one
    // test covers both steps. The folder is not created here, and files already written stay when
    // a later one fails.
    if (!file) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
