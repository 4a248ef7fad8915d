// Streams in the other forms the .NET BinaryFormatter and its relatives use for the same record.

#include <gtest/gtest.h>

#include "platform/nrbf/Reader.h"
#include "tests/platform/nrbf/StreamBuilder.h"

namespace nrbf {
namespace {

using testing::StreamBuilder;

// Pairs hand-assembled streams with the record each must read as, then runs two checks over the
// table: the whole stream reads to that record, and each shorter prefix fails with a message.
// Variants() builds the table afresh for each test, so the tests share no state. The streams come
// from StreamBuilder, which appends bytes as each call is made, so a chain of calls has to follow
// the order of the wire format. User builds the expected record for the streams that hold a User
// object, and TypedPrimitives writes the tail of those whose class carries no member types.
ClassRecord User(Value language, bool firstTime, bool muted, bool advertisement, int32_t coins,
                 std::string library = std::string(testing::kGameLibrary)) {
  // Names and order mirror StreamBuilder::UserClassInfo, so a member added to one has to be added
  // to the other. Language is taken as a Value because some variants expect Null{} there instead
  // of a string.
  return {"User",
          std::move(library),
          {{"Language", std::move(language)},
           {"FirstTime", firstTime},
           {"Muted", muted},
           {"Advertisement", advertisement},
           {"coins", coins}}};
}

// The untyped User's last four members as MemberPrimitiveTyped records.
StreamBuilder& TypedPrimitives(StreamBuilder& b, bool firstTime, bool muted, bool advertisement, int32_t coins) {
  // An untyped class gives the reader no member types, so each value has to bring its own:
  // PrimitiveTyped puts a record type and a type code in front of it. The order must match the
  // member names, because nothing in these records says which member they fill.
  return b.PrimitiveTyped(firstTime).PrimitiveTyped(muted).PrimitiveTyped(advertisement).PrimitiveTyped(coins);
}

// The name is only a label for failure messages. It is kept as a bare pointer, so it has to be a
// string literal or something else that outlives the case.
struct VariantCase {
  const char* name;
  std::vector<uint8_t> bytes;
  ClassRecord expected;
};

// Every stream has to end with its MessageEnd record and nothing after it. EveryPrefixFails cuts
// off as little as the last byte and expects an error, so a stream with spare bytes at its end
// could break that test.
std::vector<VariantCase> Variants() {
  std::vector<VariantCase> cases;
  // Differs from the builder's default library name, so the case using it shows that the record's
  // library comes from the stream.
  const std::string otherLibrary = "Flumbits.Game, Version=2.1.0.7, Culture=neutral, PublicKeyToken=0123456789abcdef";

  // The plain form, which the other User cases vary. Int32(2) after the member types is the
  // class's library id and must equal the id given to Library(2). Language is typed String and
  // still arrives as a record of its own, while the four primitives are raw: three Booleans of one
  // byte and an Int32 of four, seven bytes without any type codes.
  cases.push_back({"TypedAsTheFormatterWritesIt",
                   StreamBuilder()
                       .Header()
                       .Library(2)
                       .UserClassInfo(RecordType::ClassWithMembersAndTypes, 1)
                       .UserMemberTypes()
                       .Int32(2)
                       .String(3, "ko")
                       .UserPrimitives(false, true, false, 99)
                       .End()
                       .Bytes(),
                   User("ko", false, true, false, 99)});

  // Changes all the numbers the plain form uses: root id 7 instead of 1, header id 0 instead of
  // -1, library id 12, and a negative string id, -40. The ids only have to agree with each other,
  // so the header's 7 matches the class's object id and Int32(12) matches the library.
  cases.push_back({"OtherLibraryAndIds",
                   StreamBuilder()
                       .Header(7, 0)
                       .Library(12, otherLibrary)
                       .UserClassInfo(RecordType::ClassWithMembersAndTypes, 7)
                       .UserMemberTypes()
                       .Int32(12)
                       .String(-40, "pt")
                       .UserPrimitives(true, true, true, -1)
                       .End()
                       .Bytes(),
                   User("pt", true, true, true, -1, otherLibrary)});

  // A member typed String may hold ObjectNull in place of a string record. It must read as Null{},
  // which is a different value from an empty string.
  cases.push_back({"ObjectNullLanguage",
                   StreamBuilder()
                       .Header()
                       .Library(2)
                       .UserClassInfo(RecordType::ClassWithMembersAndTypes, 1)
                       .UserMemberTypes()
                       .Int32(2)
                       .Null()
                       .UserPrimitives(false, false, false, 0)
                       .End()
                       .Bytes(),
                   User(Null{}, false, false, false, 0)});

  // Language refers to id 3 before any object has that id; the string follows as a record of its
  // own once the class's values are complete. A reader therefore can't settle the member when it
  // meets the reference, only after it has seen the later record.
  cases.push_back({"ReferenceToALaterString",
                   StreamBuilder()
                       .Header()
                       .Library(2)
                       .UserClassInfo(RecordType::ClassWithMembersAndTypes, 1)
                       .UserMemberTypes()
                       .Int32(2)
                       .Reference(3)
                       .UserPrimitives(true, false, true, 5)
                       .String(3, "fr")
                       .End()
                       .Bytes(),
                   User("fr", true, false, true, 5)});

  // The opposite order: string 3 stands on its own ahead of even the library, so the id is already
  // known when Language refers to it.
  cases.push_back({"ReferenceToAnEarlierString",
                   StreamBuilder()
                       .Header()
                       .String(3, "de")
                       .Library(2)
                       .UserClassInfo(RecordType::ClassWithMembersAndTypes, 1)
                       .UserMemberTypes()
                       .Int32(2)
                       .Reference(3)
                       .UserPrimitives(true, false, true, 5)
                       .End()
                       .Bytes(),
                   User("de", true, false, true, 5)});

  {
    // Built in separate statements because TypedPrimitives is a free function and can't be called
    // in the middle of a member chain.
    StreamBuilder b;
    // ClassWithMembers carries no member types, so the library id comes straight after the member
    // names and there is no UserMemberTypes call.
    b.Header().Library(2).UserClassInfo(RecordType::ClassWithMembers, 1).Int32(2).String(3, "la");
    TypedPrimitives(b, true, false, true, 1234).End();
    cases.push_back({"UntypedMembersWithMemberPrimitiveTyped", b.Bytes(), User("la", true, false, true, 1234)});
  }

  // The system class forms have no library id, so the stream has neither a Library record nor an
  // Int32 after the member types. The expected record must therefore override the default library
  // argument of User.
  cases.push_back({"SystemClassWithMembersAndTypes",
                   StreamBuilder()
                       .Header()
                       .UserClassInfo(RecordType::SystemClassWithMembersAndTypes, 1)
                       .UserMemberTypes()
                       .String(2, "es")
                       .UserPrimitives(false, false, true, 8)
                       .End()
                       .Bytes(),
                   User("es", false, false, true, 8, "")});

  {
    // The barest class form: no member types and no library id, so the first member's record
    // follows directly on the member names.
    StreamBuilder b;
    b.Header().UserClassInfo(RecordType::SystemClassWithMembers, 1).Null();
    TypedPrimitives(b, false, true, false, -8).End();
    cases.push_back({"SystemClassWithMembers", b.Bytes(), User(Null{}, false, true, false, -8, "")});
  }

  // An object of the same class comes first; the root reuses its metadata.
  cases.push_back({"ClassWithIdAfterTheMetadata",
                   StreamBuilder()
                       .Header(4)
                       .Library(2)
                       .UserClassInfo(RecordType::ClassWithMembersAndTypes, 1)
                       .UserMemberTypes()
                       .Int32(2)
                       .String(3, "de")
                       .UserPrimitives(true, true, true, 5)
                       .ClassWithId(4, 1)
                       .Reference(3)
                       .UserPrimitives(false, false, false, 6)
                       .End()
                       .Bytes(),
                   User("de", false, false, false, 6)});

  // The root comes first; a later object repeats its class by ClassWithId.
  cases.push_back({"ClassWithIdAfterTheRoot",
                   StreamBuilder()
                       .Header()
                       .Library(2)
                       .UserClassInfo(RecordType::ClassWithMembersAndTypes, 1)
                       .UserMemberTypes()
                       .Int32(2)
                       .String(3, "ru")
                       .UserPrimitives(true, false, false, 1)
                       .ClassWithId(4, 1)
                       .Null()
                       .UserPrimitives(false, true, true, 2)
                       .End()
                       .Bytes(),
                   User("ru", true, false, false, 1)});

  // ClassWithId over untyped metadata: the values are records again.
  {
    // The header names object 5 as the root, and ClassWithId(5, 1) gives it the class of object 1.
    // Object 1 holds null, false and 0 throughout while the root has "en", two true values and 77,
    // so returning the wrong object would show.
    StreamBuilder b;
    b.Header(5).Library(2).UserClassInfo(RecordType::ClassWithMembers, 1).Int32(2).Null();
    TypedPrimitives(b, false, false, false, 0);
    // Only the object id and the metadata id are written here; names, types and library come from
    // object 1.
    b.ClassWithId(5, 1).String(6, "en");
    TypedPrimitives(b, true, true, false, 77).End();
    cases.push_back({"ClassWithIdOverUntypedMetadata", b.Bytes(), User("en", true, true, false, 77)});
  }

  // The runs have to add up to the six members: NullRun256(2) fills a and b, the string fills c,
  // NullRun(2) fills d and e, and the single Null fills f. The two runs differ in the width of
  // their count, one byte against an Int32.
  cases.push_back({"NullRuns",
                   StreamBuilder()
                       .Header()
                       .Library(2, "Lib")
                       .ClassInfo(RecordType::ClassWithMembers, 1, "Names", {"a", "b", "c", "d", "e", "f"})
                       .Int32(2)
                       .NullRun256(2)
                       .String(3, "x")
                       .NullRun(2)
                       .Null()
                       .End()
                       .Bytes(),
                   ClassRecord{"Names",
                               "Lib",
                               {{"a", Null{}}, {"b", Null{}}, {"c", "x"}, {"d", Null{}}, {"e", Null{}}, {"f", Null{}}}}});

  // A library record may stand right before any record, also between member values.
  cases.push_back({"LibraryBetweenMembers",
                   StreamBuilder()
                       .Header()
                       .Library(2, "Lib")
                       .ClassInfo(RecordType::ClassWithMembers, 1, "Pair", {"a", "b"})
                       .Int32(2)
                       .PrimitiveTyped(1.5)
                       .Library(3, "Other")
                       .String(4, "y")
                       .End()
                       .Bytes(),
                   ClassRecord{"Pair", "Lib", {{"a", 1.5}, {"b", "y"}}}});

  // Members typed Object, SystemClass and Class, with the extra type information the last two carry.
  cases.push_back({"ObjectAndClassTypedMembers",
                   StreamBuilder()
                       .Header()
                       .Library(2, "Lib")
                       .ClassInfo(RecordType::ClassWithMembersAndTypes, 1, "Holder", {"boxed", "sys", "cls", "arr", "p"})
                       .Byte(2).Byte(3).Byte(4).Byte(7).Byte(0)  // Object, SystemClass, Class, PrimitiveArray, Primitive
                       .Text("System.Version")
                       .Text("Thing").Int32(2)
                       .Byte(8)  // Int32 elements
                       .Byte(6)  // Double
                       .Int32(2)
                       .PrimitiveTyped(int64_t{-3})
                       .Null()
                       .Null()
                       .Null()
                       .Primitive(0.25)
                       .End()
                       .Bytes(),
                   ClassRecord{"Holder",
                               "Lib",
                               {{"boxed", int64_t{-3}}, {"sys", Null{}}, {"cls", Null{}}, {"arr", Null{}}, {"p", 0.25}}}});

  // Other objects, nested ones too, may share the stream; only the root must hold plain values.
  cases.push_back({"RootBesideObjectsWithNestedObjects",
                   StreamBuilder()
                       .Header(9)
                       .Library(2, "Lib")
                       .ClassInfo(RecordType::ClassWithMembers, 1, "Outer", {"inner", "self"})
                       .Int32(2)
                       .ClassInfo(RecordType::SystemClassWithMembersAndTypes, -5, "Inner", {"v"})
                       .Byte(0).Byte(8)
                       .Primitive(42)
                       .Reference(1)
                       .ClassInfo(RecordType::ClassWithMembers, 9, "Root", {"s"})
                       .Int32(2)
                       .String(10, "ok")
                       .End()
                       .Bytes(),
                   ClassRecord{"Root", "Lib", {{"s", "ok"}}}});

  // Bytes that are not UTF-8 read as U+FFFD, as the .NET decoder gives them.
  cases.push_back({"InvalidUtf8InAString",
                   StreamBuilder()
                       .Header()
                       .Library(2, "Lib")
                       .ClassInfo(RecordType::ClassWithMembers, 1, "T", {"s"})
                       .Int32(2)
                       .String(3, "\xFF" "en")
                       .End()
                       .Bytes(),
                   ClassRecord{"T", "Lib", {{"s", "\xEF\xBF\xBD" "en"}}}});
  return cases;
}

// The ASSERT guards the dereference of result.record on the next line. It also ends the test, so
// variants after the first unreadable one are not tried.
TEST(NrbfDotNetVariants, EachReadsAsTheRecordItHolds) {
  for (const VariantCase& c : Variants()) {
    ReadResult result = Read(c.bytes);
    ASSERT_TRUE(result.ok()) << c.name << ": " << result.error;
    EXPECT_EQ(*result.record, c.expected) << c.name;
  }
}

// Whatever form the stream had, every cut-off version of it fails with an error.
TEST(NrbfDotNetVariants, EveryPrefixFails) {
  // Uses EXPECT, so one run reports all the cuts that go wrong, each with its variant and length.
  for (const VariantCase& c : Variants()) {
    // Starts at 0, the empty stream, and stops one short of the full size, where only the final
    // MessageEnd byte is missing.
    for (size_t length = 0; length < c.bytes.size(); ++length) {
      // The span only views the start of c.bytes, so each cut costs no copy.
      ReadResult result = Read(std::span<const uint8_t>(c.bytes.data(), length));
      EXPECT_FALSE(result.ok()) << c.name << " cut to " << length << " bytes";
      EXPECT_FALSE(result.error.empty()) << c.name << " cut to " << length << " bytes";
    }
  }
}

}  // namespace
}  // namespace nrbf
