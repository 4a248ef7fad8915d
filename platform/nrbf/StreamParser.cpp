/*
 * Parses a whole stream in one forward pass into the tables of a ParsedStream, which refer to each
 * other by index. Parse reads the header, handles top-level records until MessageEnd and then
 * checks the references. Class records recurse: ReadClass calls ReadMembers, which calls
 * ReadMemberRecord, which may call ReadClass again for an object written in place. Libraries and
 * class metadata must be defined before they are used, while a member may refer to an object that
 * comes later. The first failure is kept in the ByteReader, and each method passes `false` up to
 * end the parse.
 */
#include "platform/nrbf/StreamParser.h"

#include <utility>

#include "platform/nrbf/ByteReader.h"
#include "platform/nrbf/PrimitiveCodec.h"
#include "platform/nrbf/Reader.h"

namespace nrbf {

namespace {

// Relies on the class record codes being contiguous, 1 to 5.
bool IsClassRecord(uint8_t code) {
  return code >= static_cast<uint8_t>(RecordType::ClassWithId) &&
         code <= static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes);
}

// For the other class records memberTypes stays empty, and ReadMembers then expects a full record
// for each member value.
bool HasMemberTypes(RecordType type) {
  return type == RecordType::ClassWithMembersAndTypes || type == RecordType::SystemClassWithMembersAndTypes;
}

// Tells whether a library id follows the member data. Without one, libraryName stays empty.
bool HasLibrary(RecordType type) {
  return type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers;
}

bool IsArrayRecord(uint8_t code) {
  return code == static_cast<uint8_t>(RecordType::BinaryArray) ||
         (code >= static_cast<uint8_t>(RecordType::ArraySinglePrimitive) &&
          code <= static_cast<uint8_t>(RecordType::ArraySingleString));
}

std::string Quoted(const std::string& text) {
  // Appended piece by piece: "'" + text + "'" makes GCC 12 warn of an overlap that cannot happen.
  std::string quoted(1, '\'');
  quoted.append(text, 0, 60);
  quoted += '\'';
  return quoted;
}

// Good for one Parse call. Methods that take `recordStart` are called after the record's type byte
// has been consumed; `recordStart` is the offset of that byte, so that errors point at the start
// of the record.
class StreamParser {
 public:
  StreamParser(std::span<const uint8_t> bytes, ParsedStream& out)
      : in_(bytes), out_(out), valueBudget_(bytes.size()) {}

  bool Parse();
  const std::string& error() const { return in_.error(); }

 private:
  bool ReadHeader();
  bool ReadLibrary(size_t recordStart);
  bool ReadObjectString(size_t recordStart, int32_t& objectId);
  bool ReadClass(RecordType type, size_t recordStart, int depth, int32_t& objectId);
  bool ReadClassMetadata(RecordType type, size_t recordStart, int32_t& objectId, size_t& metadataIndex);
  bool ReadMemberTypes(ClassMetadata& metadata);
  bool ReadMembers(size_t metadataIndex, int depth, std::vector<Slot>& slots);
  bool ReadMemberRecord(int depth, Slot& slot, int32_t& nullRun);
  bool ReadPrimitiveTyped(Slot& slot);
  bool RegisterObject(int32_t objectId, StoredObject object, size_t recordStart);
  bool RejectRecord(uint8_t code, size_t recordStart, const char* where);
  bool CheckReferences();

  ByteReader in_;
  ParsedStream& out_;
  // Keyed by library id; a class record copies the name out when it refers to one.
  std::map<int32_t, std::string> libraries_;
  // Maps the object id of a class record that carried metadata to its index in out_.metadata.
  // Objects made by ClassWithId are not entered, so a later ClassWithId has to name the record
  // that carried the metadata.
  std::map<int32_t, size_t> metadataById_;
  // Starts at the stream's length and is shared by all instances. A ClassWithId record takes 9
  // bytes and a run of nulls 5, so 14 bytes could otherwise ask for thousands of slots, again and
  // again.
  size_t valueBudget_;  // member values that may still be allocated
};

bool StreamParser::Parse() {
  if (!ReadHeader()) return false;
  for (;;) {
    const size_t start = in_.offset();
    // Tested apart from the read below, so that a cut-off stream is reported as lacking its
    // MessageEnd.
    if (in_.remaining() == 0) return in_.Fail("the stream ends before its MessageEnd record");
    uint8_t code;
    if (!in_.ReadUInt8(code)) return false;
    if (code == static_cast<uint8_t>(RecordType::MessageEnd)) break;
    int32_t objectId;
    if (code == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
      if (!ReadLibrary(start)) return false;
    } else if (code == static_cast<uint8_t>(RecordType::BinaryObjectString)) {
      if (!ReadObjectString(start, objectId)) return false;
    } else if (IsClassRecord(code)) {
      // Top-level objects have depth 0; only objects written inside members count towards the
      // nesting limit.
      if (!ReadClass(static_cast<RecordType>(code), start, 0, objectId)) return false;
    } else if (code == static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
      return in_.FailAt(start, "a second SerializedStreamHeader record");
    } else {
      return RejectRecord(code, start, "at the top level of the stream");
    }
  }
  // Bytes after MessageEnd make the whole stream invalid, even when everything before them parsed.
  if (in_.remaining() > 0)
    return in_.Fail(CountOfBytes(in_.remaining()) + (in_.remaining() == 1 ? " follows" : " follow") +
                    " the MessageEnd record");
  // Has to wait until all records are read, because a reference may point forward.
  return CheckReferences();
}

// Takes 17 bytes: the record type and four 32-bit integers. Only the root id is kept; the header
// id is read just to move past it.
bool StreamParser::ReadHeader() {
  uint8_t code;
  if (in_.remaining() == 0) return in_.Fail("the stream is empty");
  if (!in_.ReadUInt8(code)) return false;
  if (code != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
    return in_.FailAt(0, "not an MS-NRBF stream: it starts with " + DescribeRecordType(code) +
                             " instead of a SerializedStreamHeader record");
  int32_t headerId, major, minor;
  if (!in_.ReadInt32(out_.rootId) || !in_.ReadInt32(headerId) || !in_.ReadInt32(major) || !in_.ReadInt32(minor))
    return false;
  // Offset 9 is where the major version starts: 1 type byte, 4 bytes of root id and 4 of header id
  // come before it.
  if (major != 1 || minor != 0)
    return in_.FailAt(9, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor) +
                             " (only 1.0 exists)");
  return true;
}

bool StreamParser::ReadLibrary(size_t recordStart) {
  int32_t libraryId;
  std::string name;
  if (!in_.ReadInt32(libraryId) || !in_.ReadString(name)) return false;
  // emplace does not overwrite, so a repeated id shows as a failed insertion even when the name is
  // the same.
  if (!libraries_.emplace(libraryId, std::move(name)).second)
    return in_.FailAt(recordStart, "library id " + std::to_string(libraryId) + " is defined twice");
  return true;
}

bool StreamParser::ReadObjectString(size_t recordStart, int32_t& objectId) {
  std::string text;
  if (!in_.ReadInt32(objectId) || !in_.ReadString(text)) return false;
  // The size before the append is the index the text is about to get, so registering and push_back
  // must stay in this order with nothing appended in between.
  if (!RegisterObject(objectId, {StoredObject::Kind::String, out_.strings.size()}, recordStart)) return false;
  out_.strings.push_back(std::move(text));
  return true;
}

// Strings and class instances share one id space, so a string cannot reuse the id of an object,
// nor the other way round.
bool StreamParser::RegisterObject(int32_t objectId, StoredObject object, size_t recordStart) {
  if (!out_.objects.emplace(objectId, object).second)
    return in_.FailAt(recordStart, "object id " + std::to_string(objectId) + " is defined twice");
  return true;
}

// Claims the id and the place in out_.instances before reading the members. A member may thus
// refer to its own object, and a nested object that repeats the id is caught as a duplicate.
bool StreamParser::ReadClass(RecordType type, size_t recordStart, int depth, int32_t& objectId) {
  size_t metadataIndex;
  if (!ReadClassMetadata(type, recordStart, objectId, metadataIndex)) return false;

  const size_t instanceIndex = out_.instances.size();
  if (!RegisterObject(objectId, {StoredObject::Kind::Class, instanceIndex}, recordStart)) return false;
  const size_t memberCount = out_.metadata[metadataIndex].memberNames.size();
  // Comparing before subtracting keeps the unsigned budget from wrapping. In a stream of 20000
  // bytes, a class with 9000 members fits twice, leaving 2000, and a third instance is refused
  // here.
  if (memberCount > valueBudget_)
    return in_.FailAt(recordStart, "the stream's objects hold more member values than the stream has bytes");
  valueBudget_ -= memberCount;
  // Holds the place with empty slots, so nested instances get later indexes; the slots are moved
  // in once all members are read.
  out_.instances.push_back({objectId, metadataIndex, {}});

  // Nested class records append to out_.instances and out_.metadata, so refer to both by index.
  std::vector<Slot> slots;
  if (!ReadMembers(metadataIndex, depth, slots)) return false;
  out_.instances[instanceIndex].slots = std::move(slots);
  return true;
}

// Yields the index of the class description, either an existing one for ClassWithId or a new one
// read from the record. The fields are read in wire order: object id, class name, member count,
// member names, then types and library id where the record type has them.
bool StreamParser::ReadClassMetadata(RecordType type, size_t recordStart, int32_t& objectId,
                                     size_t& metadataIndex) {
  // This record holds only two ids and reuses the names, types and library of the earlier class.
  if (type == RecordType::ClassWithId) {
    int32_t metadataId;
    if (!in_.ReadInt32(objectId) || !in_.ReadInt32(metadataId)) return false;
    auto found = metadataById_.find(metadataId);
    if (found == metadataById_.end())
      return in_.FailAt(recordStart, "ClassWithId record refers to class metadata of object " +
                                         std::to_string(metadataId) + ", which no earlier class record defines");
    metadataIndex = found->second;
    return true;
  }

  ClassMetadata metadata;
  int32_t memberCount;
  if (!in_.ReadInt32(objectId) || !in_.ReadString(metadata.name) || !in_.ReadInt32(memberCount)) return false;
  if (memberCount < 0)
    return in_.FailAt(recordStart, "class " + Quoted(metadata.name) + " has a negative member count (" +
                                       std::to_string(memberCount) + ")");
  // Every member name takes at least one byte, so a larger count cannot be genuine.
  if (static_cast<size_t>(memberCount) > in_.remaining())
    return in_.FailAt(recordStart, "class " + Quoted(metadata.name) + " claims " + std::to_string(memberCount) +
                                       " members but only " + std::to_string(in_.remaining()) + " bytes are left");
  // The checks above bound this allocation by the bytes left, whatever count the stream claims.
  metadata.memberNames.reserve(static_cast<size_t>(memberCount));
  for (int32_t i = 0; i < memberCount; ++i) {
    std::string name;
    if (!in_.ReadString(name)) return false;
    metadata.memberNames.push_back(std::move(name));
  }
  if (HasMemberTypes(type) && !ReadMemberTypes(metadata)) return false;
  if (HasLibrary(type)) {
    int32_t libraryId;
    if (!in_.ReadInt32(libraryId)) return false;
    auto library = libraries_.find(libraryId);
    if (library == libraries_.end())
      return in_.FailAt(recordStart, "class " + Quoted(metadata.name) + " refers to library id " +
                                         std::to_string(libraryId) + ", which no earlier BinaryLibrary defines");
    metadata.libraryName = library->second;
  }
  metadataIndex = out_.metadata.size();
  out_.metadata.push_back(std::move(metadata));
  // An id that is already present keeps its old entry; ReadClass then fails on it in
  // RegisterObject. Entering the metadata before the members are read lets a nested ClassWithId
  // reuse the class that encloses it, as in a linked list.
  metadataById_.emplace(objectId, metadataIndex);
  return true;
}

// The wire holds one type code per member as a block, followed by the extra data. For an Int32, a
// string and a Boolean that is 00 01 00 and then 08 01, as the string adds nothing.
bool StreamParser::ReadMemberTypes(ClassMetadata& metadata) {
  const size_t count = metadata.memberNames.size();
  const size_t start = in_.offset();
  std::span<const uint8_t> codes;
  if (!in_.ReadBytes(count, codes)) return false;
  metadata.memberTypes.resize(count);
  for (size_t i = 0; i < count; ++i) {
    // The codes run from 0 to PrimitiveArray without gaps, so one comparison is enough before the
    // cast.
    if (codes[i] > static_cast<uint8_t>(BinaryType::PrimitiveArray))
      return in_.FailAt(start + i, "member " + Quoted(metadata.memberNames[i]) + " has unknown member type " +
                                       std::to_string(codes[i]));
    metadata.memberTypes[i].binaryType = static_cast<BinaryType>(codes[i]);
  }
  // The additional information, in member order, for the types that carry some.
  for (size_t i = 0; i < count; ++i) {
    MemberType& type = metadata.memberTypes[i];
    const size_t infoStart = in_.offset();
    switch (type.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        uint8_t primitive;
        if (!in_.ReadUInt8(primitive)) return false;
        if (!IsValuePrimitive(primitive))
          return in_.FailAt(infoStart, "member " + Quoted(metadata.memberNames[i]) + " has invalid primitive type " +
                                           std::to_string(primitive));
        type.primitiveType = static_cast<PrimitiveType>(primitive);
        break;
      }
      // The declared class name is read only to move the cursor past it; the value's own record
      // says what the object really is.
      case BinaryType::SystemClass: {
        std::string className;
        if (!in_.ReadString(className)) return false;
        break;
      }
      case BinaryType::Class: {
        std::string className;
        // Dropped like the name and not looked up, so it may be an id that no library record
        // defines.
        int32_t libraryId;
        if (!in_.ReadString(className) || !in_.ReadInt32(libraryId)) return false;
        break;
      }
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray:
        break;
    }
  }
  return true;
}

// Fills one slot per member. A primitive with a declared type stands in the stream as bare bytes,
// while other values start with a record type byte.
bool StreamParser::ReadMembers(size_t metadataIndex, int depth, std::vector<Slot>& slots) {
  const size_t count = out_.metadata[metadataIndex].memberNames.size();
  slots.resize(count);
  for (size_t i = 0; i < count; ++i) {
    // Fetched anew for each member and not to be used after ReadMemberRecord, which can append to
    // out_.metadata and move its elements.
    const auto& types = out_.metadata[metadataIndex].memberTypes;
    if (!types.empty() && types[i].binaryType == BinaryType::Primitive) {
      slots[i].kind = Slot::Kind::Primitive;
      if (!ReadPrimitive(in_, types[i].primitiveType, slots[i].primitive)) return false;
      continue;
    }
    const size_t recordStart = in_.offset();
    // Kept so that CheckReferences can still point at this value after the whole stream has been
    // read.
    slots[i].offset = recordStart;
    int32_t nullRun = 0;
    if (!ReadMemberRecord(depth, slots[i], nullRun)) return false;
    if (nullRun == 0) continue;
    // A run of nulls stands for this member and the ones after it, none of which may be a primitive.
    const auto& names = out_.metadata[metadataIndex].memberNames;
    // `count - i` includes the current member: at index 2 of 5, a run of 3 fits and a run of 4
    // fails. Checking here keeps the loop below inside the slots.
    if (static_cast<size_t>(nullRun) > count - i)
      return in_.FailAt(recordStart, "a run of " + std::to_string(nullRun) + " nulls at member " + Quoted(names[i]) +
                                         " is longer than the " + std::to_string(count - i) + " members left");
    // The metadata may have moved during ReadMemberRecord, so the types are looked up again.
    const auto& runTypes = out_.metadata[metadataIndex].memberTypes;
    for (size_t k = i; k < i + static_cast<size_t>(nullRun); ++k) {
      if (!runTypes.empty() && runTypes[k].binaryType == BinaryType::Primitive)
        return in_.FailAt(recordStart, "a run of nulls covers the primitive member " + Quoted(names[k]));
      slots[k].kind = Slot::Kind::Null;
    }
    // The loop's own ++i adds the last step: a run of 3 at index 2 fills slots 2 to 4, moves i to
    // 4 and continues at 5.
    i += static_cast<size_t>(nullRun) - 1;
  }
  return true;
}

// Reads one member value into `slot`, or leaves a count in `nullRun` for the caller to spread over
// the slots. The caller passes `nullRun` as 0, and it stays 0 for anything but a run.
bool StreamParser::ReadMemberRecord(int depth, Slot& slot, int32_t& nullRun) {
  // Library records may stand before any record, also between member values.
  for (;;) {
    // Taken again on each pass, so that after a library record an error names the record that
    // follows it.
    const size_t start = in_.offset();
    uint8_t code;
    if (!in_.ReadUInt8(code)) return false;
    switch (static_cast<RecordType>(code)) {
      case RecordType::BinaryLibrary:
        if (!ReadLibrary(start)) return false;
        // Goes on with the enclosing `for`, as the member's value is still to come.
        continue;
      case RecordType::ObjectNull:
        slot.kind = Slot::Kind::Null;
        return true;
      case RecordType::ObjectNullMultiple256: {
        uint8_t count;
        if (!in_.ReadUInt8(count)) return false;
        // A count of 0 would look to ReadMembers like an ordinary value and leave the slot unset.
        if (count == 0) return in_.FailAt(start, "a run of zero nulls");
        nullRun = count;
        return true;
      }
      case RecordType::ObjectNullMultiple: {
        int32_t count;
        if (!in_.ReadInt32(count)) return false;
        // The count is signed on the wire; ruling out values below 1 lets ReadMembers cast it to
        // size_t without wrapping.
        if (count < 1) return in_.FailAt(start, "a run of " + std::to_string(count) + " nulls");
        nullRun = count;
        return true;
      }
      case RecordType::MemberReference:
        slot.kind = Slot::Kind::Reference;
        return in_.ReadInt32(slot.objectId);
      case RecordType::BinaryObjectString:
        // An inline string is stored like a top-level one and the slot refers to its id, so other
        // members can share it and readers have one case to handle.
        slot.kind = Slot::Kind::Reference;
        return ReadObjectString(start, slot.objectId);
      case RecordType::MemberPrimitiveTyped:
        return ReadPrimitiveTyped(slot);
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
        // Bounds the recursion and with it the stack: the 32nd level is accepted and the 33rd
        // refused.
        if (depth + 1 > kMaxNestingDepth)
          return in_.FailAt(start, "objects are nested more than " + std::to_string(kMaxNestingDepth) + " levels deep");
        slot.kind = Slot::Kind::NestedObject;
        return ReadClass(static_cast<RecordType>(code), start, depth + 1, slot.objectId);
      default:
        return RejectRecord(code, start, "as a member value");
    }
  }
}

// Handles a primitive that brings its own type code, which is not compared with the member's
// declared type.
bool StreamParser::ReadPrimitiveTyped(Slot& slot) {
  const size_t start = in_.offset();
  uint8_t primitive;
  if (!in_.ReadUInt8(primitive)) return false;
  if (!IsValuePrimitive(primitive))
    return in_.FailAt(start, "MemberPrimitiveTyped record has invalid primitive type " + std::to_string(primitive));
  slot.kind = Slot::Kind::Primitive;
  return ReadPrimitive(in_, static_cast<PrimitiveType>(primitive), slot.primitive);
}

// Picks the most specific message and returns false in every case. Unknown codes come first; what
// reaches the last line is a known record in the wrong place, described by `where`.
bool StreamParser::RejectRecord(uint8_t code, size_t recordStart, const char* where) {
  if (RecordTypeName(code) == nullptr) return in_.FailAt(recordStart, DescribeRecordType(code));
  if (IsArrayRecord(code))
    return in_.FailAt(recordStart, DescribeRecordType(code) + ": arrays are not supported");
  if (code == static_cast<uint8_t>(RecordType::MethodCall) || code == static_cast<uint8_t>(RecordType::MethodReturn))
    return in_.FailAt(recordStart, DescribeRecordType(code) + ": remoting calls are not supported");
  return in_.FailAt(recordStart, DescribeRecordType(code) + " cannot stand " + where);
}

// Covers all instances, not just the root, so a dangling reference in an unrelated object also
// fails the stream. Whether the target is a string or an object does not matter here.
bool StreamParser::CheckReferences() {
  for (const ClassInstance& instance : out_.instances) {
    const ClassMetadata& metadata = out_.metadata[instance.metadataIndex];
    for (size_t i = 0; i < instance.slots.size(); ++i) {
      const Slot& slot = instance.slots[i];
      // Nested objects need no check, since ReadClass registered their ids while reading them.
      if (slot.kind == Slot::Kind::Reference && !out_.objects.contains(slot.objectId))
        return in_.FailAt(slot.offset, "member " + Quoted(metadata.memberNames[i]) + " of object " +
                        std::to_string(instance.objectId) + " refers to object id " + std::to_string(slot.objectId) +
                        ", which the stream does not define");
    }
  }
  return true;
}

}  // namespace

// `out` should come in empty, because ids already in it would count as duplicates. After a failure
// it may be partly filled; `error` is set only then.
bool ParseStream(std::span<const uint8_t> bytes, ParsedStream& out, std::string& error) {
  StreamParser parser(bytes, out);
  if (parser.Parse()) return true;
  error = parser.error();
  return false;
}

}  // namespace nrbf
