/*
 * Serializes a class record in one forward pass: stream header, library, class description, then
 * member values and the end marker. Names, type tags and values are matched by position alone, so
 * every loop must walk record.members in the same order.
 */
#include "platform/nrbf/Writer.h"

#include "platform/nrbf/ByteWriter.h"
#include "platform/nrbf/PrimitiveCodec.h"

namespace nrbf {

namespace {
// The class refers to its library by kLibraryId, so both places must use the same number; string
// ids start after it.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

// A null has no type of its own; it is written the way .NET writes a null string field.
bool IsWrittenAsString(const Value& value) { return value.IsString() || value.IsNull(); }
}  // namespace

std::vector<uint8_t> Write(const ClassRecord& record) {
  ByteWriter out;

  out.WriteRecordType(RecordType::SerializedStreamHeader);
  out.WriteInt32(kRootId);
  out.WriteInt32(-1);  // header id: the stream carries no remoting headers
  out.WriteInt32(1);   // major version
  out.WriteInt32(0);   // minor version

  out.WriteRecordType(RecordType::BinaryLibrary);
  out.WriteInt32(kLibraryId);
  out.WriteString(record.libraryName);

  out.WriteRecordType(RecordType::ClassWithMembersAndTypes);
  out.WriteInt32(kRootId);
  out.WriteString(record.className);
  out.WriteInt32(static_cast<int32_t>(record.members.size()));
  for (const Member& member : record.members) out.WriteString(member.name);
  for (const Member& member : record.members)
    out.WriteUInt8(static_cast<uint8_t>(IsWrittenAsString(member.value) ? BinaryType::String : BinaryType::Primitive));
  // Only primitives add a byte here: int, string, bool gives the tags Primitive, String, Primitive
  // and then just Int32, Boolean.
  for (const Member& member : record.members)
    if (!IsWrittenAsString(member.value)) out.WriteUInt8(static_cast<uint8_t>(member.value.Type()));
  out.WriteInt32(kLibraryId);

  // Only strings use up an id: for string, null, string the ids are 3 and 4.
  int32_t nextId = kLibraryId + 1;
  for (const Member& member : record.members) {
    if (const std::string* text = member.value.Get<std::string>()) {
      out.WriteRecordType(RecordType::BinaryObjectString);
      out.WriteInt32(nextId++);
      out.WriteString(*text);
    } else if (member.value.IsNull()) {
      out.WriteRecordType(RecordType::ObjectNull);
    } else {
      // No record type precedes a primitive, because its type was already written with the class
      // description.
      WritePrimitive(out, member.value);
    }
  }

  out.WriteRecordType(RecordType::MessageEnd);
  return out.Take();
}

}  // namespace nrbf
