// Truncated, damaged and foreign inputs: each fails with a clear error and nothing worse.

#include <gtest/gtest.h>

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"
#include "tests/platform/nrbf/StreamBuilder.h"

namespace nrbf {
namespace {

using testing::StreamBuilder;

// A valid record with string, boolean and integer members. Written out it takes 181 bytes, a size
// that several expected positions below depend on.
ClassRecord NewUser() {
  return {"User",
          std::string(testing::kGameLibrary),
          {{"Language", "en"}, {"FirstTime", true}, {"Muted", false}, {"Advertisement", true}, {"coins", 0}}};
}

// A one-member untyped class "T" up to its value, which starts at byte 43.
StreamBuilder OneMemberUpToValue(int32_t rootId = 1) {
  // The 43 bytes are 17 for the header, 9 for the library record, 13 for the class with its one
  // member name, and 4 for the library id. A test appends the member's value, so an error in that
  // value's record type is reported at byte 43. A root id other than 1 makes the header name an
  // object that is not there.
  StreamBuilder b;
  b.Header(rootId).Library(2, "Lib").ClassInfo(RecordType::ClassWithMembers, 1, "T", {"m"}).Int32(2);
  return b;
}

// `depth` classes, each holding the next in its only member, the innermost holding a null.
std::vector<uint8_t> NestedClasses(int depth) {
  StreamBuilder b;
  b.Header().Library(2, "Lib");
  // No value is written after the library id, so the next class record in the stream becomes the
  // value of "next". The null after the loop closes the innermost one.
  for (int i = 0; i < depth; ++i) b.ClassInfo(RecordType::ClassWithMembers, i + 1, "N", {"next"}).Int32(2);
  return b.Null().End().Bytes();
}

// One class of many members, then many objects reusing it whose members are each a single null run:
// few bytes standing for a great many values.
std::vector<uint8_t> NullRunAmplifier() {
  StreamBuilder b;
  b.Header().Library(2, "Lib");
  b.Record(RecordType::ClassWithMembers).Int32(1).Text("Wide").Int32(2000);
  for (int i = 0; i < 2000; ++i) b.Text("");
  b.Int32(2).NullRun(2000);
  // Each round adds 14 bytes, 9 for the object and 5 for the run, and stands for 2000 values. With
  // the first object that makes 3001 times 2000, about 6 million values, from a stream well within
  // the accepted size. Ids start at 2 because object 1 holds the class metadata.
  for (int i = 0; i < 3000; ++i) b.ClassWithId(i + 2, 1).NullRun(2000);
  return b.End().Bytes();
}

TEST(NrbfDamagedInput, EveryPrefixOfAValidStreamFails) {
  const std::vector<uint8_t> bytes = Write(NewUser());
  // Begins with no bytes at all and stops one short of the full length. The read of the whole
  // stream afterwards proves that the cut alone caused the failures.
  for (size_t length = 0; length < bytes.size(); ++length) {
    ReadResult result = Read(std::span<const uint8_t>(bytes.data(), length));
    EXPECT_FALSE(result.ok()) << "cut to " << length << " bytes";
    EXPECT_FALSE(result.error.empty()) << "cut to " << length << " bytes";
  }
  ReadResult whole = Read(bytes);
  ASSERT_TRUE(whole.ok()) << whole.error;
  EXPECT_EQ(*whole.record, NewUser());
}

TEST(NrbfDamagedInput, CutsNameWhatIsMissing) {
  const std::vector<uint8_t> bytes = Write(NewUser());
  // The header's major version starts at byte 9 and takes 4 bytes, of which a cut at 10 leaves
  // one.
  EXPECT_EQ(Read(std::span<const uint8_t>(bytes.data(), 10)).error,
            "at byte 9: the stream ends too early (4 bytes needed, 1 left)");
  // The library record starts at byte 17, and its type and id take 5 bytes, so the name's length
  // prefix is at 22. The prefix takes one byte, which leaves 40 - 23 = 17 bytes for a name of 70.
  EXPECT_EQ(Read(std::span<const uint8_t>(bytes.data(), 40)).error,
            "at byte 22: a string of 70 bytes runs past the end of the stream (17 bytes left)");
  // The final record is a single byte at 180, so everything before it is complete and only the end
  // mark is lacking.
  EXPECT_EQ(Read(std::span<const uint8_t>(bytes.data(), bytes.size() - 1)).error,
            "at byte 180: the stream ends before its MessageEnd record");
}

struct DamagedCase {
  const char* name;
  std::vector<uint8_t> bytes;
  std::string error;  // the whole error text, or a part of it when `partial`
  // An entry without a fourth value is compared in full, so its byte position is tested as well.
  bool partial = false;
};

// Builds the whole table of bad streams with their expected errors. The header takes 17 bytes, so
// a fault in the first record after it is reported at byte 17 or a little later. Changing what the
// builder writes in front of a fault shifts the position in the expected text.
std::vector<DamagedCase> DamagedCases() {
  const std::vector<uint8_t> valid = Write(NewUser());
  std::vector<DamagedCase> cases;

  cases.push_back({"Empty", {}, "at byte 0: the stream is empty"});
  cases.push_back({"TextFile",
                   {'l', 'a', 'n', 'g', '=', 'e', 'n'},
                   "at byte 0: not an MS-NRBF stream: it starts with unknown record type 108 instead of a "
                   "SerializedStreamHeader record"});
  {
    std::vector<uint8_t> bytes = valid;
    bytes[0] = 0x05;
    cases.push_back({"WrongFirstRecord",
                     bytes,
                     "at byte 0: not an MS-NRBF stream: it starts with ClassWithMembersAndTypes record (5) instead "
                     "of a SerializedStreamHeader record"});
  }
  {
    std::vector<uint8_t> bytes = valid;
    // Numbers are stored with the low byte first, so this one byte turns major version 1 into 2.
    bytes[9] = 2;  // major version
    cases.push_back({"WrongVersion", bytes, "at byte 9: unsupported format version 2.0 (only 1.0 exists)"});
  }
  {
    std::vector<uint8_t> bytes = valid;
    bytes.push_back(0x00);
    cases.push_back({"BytesAfterTheEnd", bytes, "at byte 181: 1 byte follows the MessageEnd record"});
  }
  cases.push_back({"SecondHeader",
                   StreamBuilder().Header().Header().End().Bytes(),
                   "at byte 17: a second SerializedStreamHeader record"});
  // The library record ends at 17 + 1 + 4 + 1 + 70 = 93, which is where the end record was due.
  cases.push_back({"NoEndRecord",
                   StreamBuilder().Header().Library(2).Bytes(),
                   "at byte 93: the stream ends before its MessageEnd record"});

  // Lengths and counts that the remaining bytes cannot hold.
  cases.push_back({"StringLengthPastTheEnd",
                   StreamBuilder().Header().Record(RecordType::BinaryLibrary).Int32(2).Byte(100).Text("ab").Bytes(),
                   "at byte 22: a string of 100 bytes runs past the end of the stream (3 bytes left)"});
  // A length prefix carries seven bits in each byte, lowest first, and the high bit says that
  // another byte follows. Four full bytes give 28 bits and 0x07 adds three more, which makes
  // 2^31-1, the largest length allowed. It must be refused against the one byte left before any
  // memory is set aside for it.
  cases.push_back({"HugeStringLength",
                   StreamBuilder().Header().Record(RecordType::BinaryObjectString).Int32(3)
                       .Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x07).End().Bytes(),
                   "at byte 22: a string of 2147483647 bytes runs past the end of the stream (1 byte left)"});
  // Here the fifth byte carries more than the three bits that still fit, so the prefix itself is
  // at fault, whatever follows it.
  cases.push_back({"OverlongLengthPrefix",
                   StreamBuilder().Header().Record(RecordType::BinaryObjectString).Int32(3)
                       .Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x01).End().Bytes(),
                   "at byte 22: the string length prefix is larger than 2^31-1"});
  // After the count come 2 bytes of name, 4 of library id, a null and the end record, 8 in all.
  // Every member needs at least a byte for its name, so the count can be refused before any space
  // is reserved.
  cases.push_back({"HugeMemberCount",
                   StreamBuilder().Header().Library(2, "L").Record(RecordType::ClassWithMembers).Int32(1).Text("T")
                       .Int32(0x7FFFFFFF).Text("m").Int32(2).Null().End().Bytes(),
                   "at byte 24: class 'T' claims 2147483647 members but only 8 bytes are left"});
  cases.push_back({"NegativeMemberCount",
                   StreamBuilder().Header().Library(2, "L").Record(RecordType::ClassWithMembers).Int32(1).Text("T")
                       .Int32(-1).Int32(2).End().Bytes(),
                   "at byte 24: class 'T' has a negative member count (-1)"});
  // Three members need three type bytes, starting at 34, and only one is there.
  cases.push_back({"MemberTypesPastTheEnd",
                   StreamBuilder().Header().Record(RecordType::SystemClassWithMembersAndTypes).Int32(1).Text("T")
                       .Int32(3).Text("a").Text("b").Text("c").Byte(0).Bytes(),
                   "at byte 34: the stream ends too early (3 bytes needed, 1 left)"});
  // The sizes in this stream are each plausible, so only a running total of member values over all
  // objects can catch it.
  cases.push_back({"ValuesOutnumberTheBytes", NullRunAmplifier(),
                   "the stream's objects hold more member values than the stream has bytes", true});

  // Ids that resolve to nothing, or to the wrong thing.
  cases.push_back({"ReferenceToAnUnknownId",
                   OneMemberUpToValue().Reference(9).End().Bytes(),
                   "at byte 43: member 'm' of object 1 refers to object id 9, which the stream does not define"});
  cases.push_back({"SelfReference",
                   OneMemberUpToValue().Reference(1).End().Bytes(),
                   "member 'm' refers back to the root object itself"});
  // The reference comes before the object it names, which is allowed. It is resolved, and then
  // refused because of what it points to.
  cases.push_back({"ReferenceToAnotherClassObject",
                   OneMemberUpToValue().Reference(5).ClassInfo(RecordType::SystemClassWithMembers, 5, "Other", {})
                       .End().Bytes(),
                   "member 'm' holds an object of class 'Other'; only null, primitive and string members are supported"});
  cases.push_back({"NestedObjectInTheRoot",
                   OneMemberUpToValue().ClassInfo(RecordType::SystemClassWithMembers, 5, "Inner", {}).End().Bytes(),
                   "member 'm' holds an object of class 'Inner'; only null, primitive and string members are supported"});
  cases.push_back({"UnknownRoot",
                   OneMemberUpToValue(7).Null().End().Bytes(),
                   "the header names root object 7, which the stream does not define"});
  cases.push_back({"RootIsAString",
                   StreamBuilder().Header(3).String(3, "User").End().Bytes(),
                   "the root object 3 is a string, not a class instance"});
  // The string takes id 1, which the object that holds it has already.
  cases.push_back({"DuplicateObjectId",
                   OneMemberUpToValue().String(1, "x").End().Bytes(),
                   "at byte 43: object id 1 is defined twice"});
  cases.push_back({"DuplicateLibraryId",
                   StreamBuilder().Header().Library(2, "A").Library(2, "B").End().Bytes(),
                   "at byte 24: library id 2 is defined twice"});
  cases.push_back({"UnknownLibrary",
                   StreamBuilder().Header().ClassInfo(RecordType::ClassWithMembers, 1, "T", {}).Int32(5).End().Bytes(),
                   "at byte 17: class 'T' refers to library id 5, which no earlier BinaryLibrary defines"});
  cases.push_back({"ClassWithIdWithoutMetadata",
                   StreamBuilder().Header().ClassWithId(1, 4).End().Bytes(),
                   "at byte 17: ClassWithId record refers to class metadata of object 4, which no earlier class "
                   "record defines"});
  // Unlike a reference to a value, a reference to class metadata cannot point forward: without the
  // metadata the reader does not know how many members to read.
  cases.push_back({"ClassWithIdBeforeItsMetadata",
                   StreamBuilder().Header().ClassWithId(1, 2)
                       .ClassInfo(RecordType::SystemClassWithMembers, 2, "T", {}).End().Bytes(),
                   "at byte 17: ClassWithId record refers to class metadata of object 2, which no earlier class "
                   "record defines"});
  // Object 2 borrows its metadata from object 1 and so has none to lend. Object 3 would have to
  // name object 1 directly.
  cases.push_back({"ClassWithIdToAClassWithId",
                   StreamBuilder().Header(3).ClassInfo(RecordType::SystemClassWithMembers, 1, "T", {})
                       .ClassWithId(2, 1).ClassWithId(3, 2).End().Bytes(),
                   "at byte 37: ClassWithId record refers to class metadata of object 2, which no earlier class "
                   "record defines"});

  // Runs of nulls that do not fit the members.
  cases.push_back({"NullRunPastTheMembers",
                   OneMemberUpToValue().NullRun256(2).End().Bytes(),
                   "at byte 43: a run of 2 nulls at member 'm' is longer than the 1 members left"});
  // The type bytes make "s" a string and "i" a primitive. The run is short enough for both
  // members, but a primitive cannot be null.
  cases.push_back({"NullRunOverAPrimitive",
                   StreamBuilder().Header().ClassInfo(RecordType::SystemClassWithMembersAndTypes, 1, "T", {"s", "i"})
                       .Byte(1).Byte(0).Byte(8).NullRun(2).End().Bytes(),
                   "at byte 35: a run of nulls covers the primitive member 'i'"});
  cases.push_back({"EmptyNullRun", OneMemberUpToValue().NullRun256(0).End().Bytes(), "at byte 43: a run of zero nulls"});
  cases.push_back({"NegativeNullRun", OneMemberUpToValue().NullRun(-3).End().Bytes(), "at byte 43: a run of -3 nulls"});

  // Codes the format does not have or the reader does not take.
  cases.push_back({"UnknownRecordAtTopLevel",
                   StreamBuilder().Header().Byte(0x20).End().Bytes(), "at byte 17: unknown record type 32"});
  cases.push_back({"UnusedRecordCode",
                   StreamBuilder().Header().Byte(19).End().Bytes(), "at byte 17: unknown record type 19"});
  cases.push_back({"UnknownRecordAsMember",
                   OneMemberUpToValue().Byte(0xFF).End().Bytes(), "at byte 43: unknown record type 255"});
  // The first end record stands where the value belongs. The second would close the stream
  // properly, so the misplaced one is the only fault.
  cases.push_back({"EndRecordAsMember",
                   OneMemberUpToValue().End().End().Bytes(),
                   "at byte 43: MessageEnd record (11) cannot stand as a member value"});
  cases.push_back({"ReferenceAtTopLevel",
                   StreamBuilder().Header().Reference(1).End().Bytes(),
                   "at byte 17: MemberReference record (9) cannot stand at the top level of the stream"});
  cases.push_back({"PrimitiveAtTopLevel",
                   StreamBuilder().Header().PrimitiveTyped(1).End().Bytes(),
                   "at byte 17: MemberPrimitiveTyped record (8) cannot stand at the top level of the stream"});
  cases.push_back({"Array",
                   OneMemberUpToValue().Record(RecordType::ArraySinglePrimitive).Int32(3).Int32(0).Byte(8).End().Bytes(),
                   "at byte 43: ArraySinglePrimitive record (15): arrays are not supported"});
  cases.push_back({"MethodCall",
                   StreamBuilder().Header().Record(RecordType::MethodCall).End().Bytes(),
                   "at byte 17: MethodCall record (21): remoting calls are not supported"});
  cases.push_back({"UnknownMemberType",
                   StreamBuilder().Header().ClassInfo(RecordType::SystemClassWithMembersAndTypes, 1, "T", {"a"})
                       .Byte(8).End().Bytes(),
                   "at byte 30: member 'a' has unknown member type 8"});
  // Each code is tried in both places where a primitive type can stand: in the member types of a
  // class, at byte 31, and in a typed value, where the type follows the record byte at 44. The
  // zero after it gives the reader a byte to go on with, so the error cannot be about a stream
  // that is too short.
  for (uint8_t primitive : {0, 4, 17, 18, 19}) {
    cases.push_back({"BadPrimitiveTypeInMemberTypes",
                     StreamBuilder().Header().ClassInfo(RecordType::SystemClassWithMembersAndTypes, 1, "T", {"a"})
                         .Byte(0).Byte(primitive).Byte(0).End().Bytes(),
                     "at byte 31: member 'a' has invalid primitive type " + std::to_string(primitive)});
    cases.push_back({"BadPrimitiveTypeInMemberPrimitiveTyped",
                     OneMemberUpToValue().Record(RecordType::MemberPrimitiveTyped).Byte(primitive).Byte(0).End().Bytes(),
                     "at byte 44: MemberPrimitiveTyped record has invalid primitive type " + std::to_string(primitive)});
  }
  // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is not a continuation byte. The value starts at
  // 45, after the record byte and the primitive type.
  cases.push_back({"BadChar",
                   OneMemberUpToValue().Record(RecordType::MemberPrimitiveTyped).Byte(3).Byte(0xC3).Byte(0x28).End()
                       .Bytes(),
                   "at byte 45: a Char value is not well-formed UTF-8"});
  cases.push_back({"BadDecimal",
                   OneMemberUpToValue().Record(RecordType::MemberPrimitiveTyped).Byte(5).Text("NaN").End().Bytes(),
                   "at byte 45: \"NaN\" is not a Decimal value"});
  // Counted from the root at depth 0, the innermost class sits at depth 33.
  cases.push_back({"TooDeep", NestedClasses(kMaxNestingDepth + 2),
                   "objects are nested more than 32 levels deep", true});
  return cases;
}

TEST(NrbfDamagedInput, EachFailsWithItsError) {
  // The checks do not stop the loop, so one run reports every case that fails, each by its name.
  for (const DamagedCase& c : DamagedCases()) {
    ReadResult result = Read(c.bytes);
    EXPECT_FALSE(result.ok()) << c.name;
    if (c.partial)
      EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": " << result.error;
    else
      EXPECT_EQ(result.error, c.error) << c.name;
  }
}

// With a limit of 32, a chain of 33 classes fills depths 0 to 32 and is read completely, so its
// error is about the kind of member and not the depth. The 34th class is the first one too deep.
TEST(NrbfDamagedInput, NestingUpToTheLimitReads) {
  // Depth 0 is the root; kMaxNestingDepth levels below it are accepted (and then refused as members
  // of the root, which must hold plain values), one more is not.
  EXPECT_EQ(Read(NestedClasses(kMaxNestingDepth + 1)).error,
            "member 'next' holds an object of class 'N'; only null, primitive and string members are supported");
  EXPECT_NE(Read(NestedClasses(kMaxNestingDepth + 2)).error.find("nested more than"), std::string::npos);
  // Far deeper than any stack could recurse: refused at the limit.
  EXPECT_NE(Read(NestedClasses(10000)).error.find("nested more than"), std::string::npos);
}

TEST(NrbfDamagedInput, SharedStringsCannotMultiplyIntoTheResult) {
  // Many members referring to one large string: small in the stream, huge once each has its copy.
  const int memberCount = 2000;
  StreamBuilder b;
  b.Header().Library(2, "Lib").Record(RecordType::ClassWithMembers).Int32(1).Text("T").Int32(memberCount);
  for (int i = 0; i < memberCount; ++i) b.Text("");
  b.Int32(2).String(3, std::string(200, 's'));
  // Every reference costs the stream 5 bytes but adds 200 to the result. Together the 2000 members
  // come to 400000 bytes, past the 262144 allowed, from a stream of less than 20000.
  for (int i = 1; i < memberCount; ++i) b.Reference(3);
  const std::vector<uint8_t> bytes = b.End().Bytes();
  // Guards the premise: a larger stream could be refused for its own size, and the test would no
  // longer be about the copies.
  ASSERT_LT(bytes.size(), 20000u);
  EXPECT_EQ(Read(bytes).error, "the root's string members add up to more than 262144 bytes");

  // A string shared by a few members is fine.
  StreamBuilder few;
  few.Header().Library(2, "Lib").ClassInfo(RecordType::ClassWithMembers, 1, "T", {"a", "b"}).Int32(2);
  ReadResult result = Read(few.String(3, "en").Reference(3).End().Bytes());
  ASSERT_TRUE(result.ok()) << result.error;
  // Both members hold the text itself; nothing in the result shows that the stream stored it once.
  EXPECT_EQ(*result.record, (ClassRecord{"T", "Lib", {{"a", "en"}, {"b", "en"}}}));
}

TEST(NrbfDamagedInput, OversizedInputIsRefusedUnread) {
  std::vector<uint8_t> bytes = Write(NewUser());
  // The valid stream stays at the front and zeros follow it. Had the reader parsed it before
  // looking at the size, the error would be about bytes after the end record at 181.
  bytes.resize(kMaxStreamSize + 1, 0);
  EXPECT_EQ(Read(bytes).error, "the stream is 262145 bytes long, more than the 262144 accepted");
}

}  // namespace
}  // namespace nrbf
