#pragma once
// Assembles MS-NRBF streams record by record, for the .NET-style and damaged inputs of the reader's
// tests and the fuzzer's seeds.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/nrbf/ByteWriter.h"
#include "platform/nrbf/PrimitiveCodec.h"

namespace nrbf::testing {

inline constexpr std::string_view kGameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

class StreamBuilder {
 public:
  StreamBuilder& Byte(uint8_t value) { out_.WriteUInt8(value); return *this; }
  StreamBuilder& Int32(int32_t value) { out_.WriteInt32(value); return *this; }
  StreamBuilder& Text(std::string_view text) { out_.WriteString(text); return *this; }
  StreamBuilder& Record(RecordType type) { out_.WriteRecordType(type); return *this; }

  StreamBuilder& Header(int32_t rootId = 1, int32_t headerId = -1) {
    return Record(RecordType::SerializedStreamHeader).Int32(rootId).Int32(headerId).Int32(1).Int32(0);
  }
  StreamBuilder& Library(int32_t libraryId, std::string_view name = kGameLibrary) {
    return Record(RecordType::BinaryLibrary).Int32(libraryId).Text(name);
  }
  // The record type, then ClassInfo: object id, class name, member count and names.
  StreamBuilder& ClassInfo(RecordType type, int32_t objectId, std::string_view className,
                           std::initializer_list<std::string_view> memberNames) {
    Record(type).Int32(objectId).Text(className).Int32(static_cast<int32_t>(memberNames.size()));
    for (std::string_view name : memberNames) Text(name);
    return *this;
  }
  StreamBuilder& UserClassInfo(RecordType type, int32_t objectId) {
    return ClassInfo(type, objectId, "User", {"Language", "FirstTime", "Muted", "Advertisement", "coins"});
  }
  // MemberTypeInfo of User: String, then Primitive Boolean x3 and Primitive Int32.
  StreamBuilder& UserMemberTypes() {
    for (uint8_t code : {1, 0, 0, 0, 0}) Byte(code);
    for (uint8_t code : {1, 1, 1, 8}) Byte(code);
    return *this;
  }
  StreamBuilder& ClassWithId(int32_t objectId, int32_t metadataId) {
    return Record(RecordType::ClassWithId).Int32(objectId).Int32(metadataId);
  }
  StreamBuilder& String(int32_t objectId, std::string_view text) {
    return Record(RecordType::BinaryObjectString).Int32(objectId).Text(text);
  }
  StreamBuilder& Reference(int32_t objectId) { return Record(RecordType::MemberReference).Int32(objectId); }
  StreamBuilder& Null() { return Record(RecordType::ObjectNull); }
  StreamBuilder& NullRun256(uint8_t count) { return Record(RecordType::ObjectNullMultiple256).Byte(count); }
  StreamBuilder& NullRun(int32_t count) { return Record(RecordType::ObjectNullMultiple).Int32(count); }
  // A raw primitive value, as typed members carry it.
  StreamBuilder& Primitive(const Value& value) {
    WritePrimitive(out_, value);
    return *this;
  }
  StreamBuilder& PrimitiveTyped(const Value& value) {
    Record(RecordType::MemberPrimitiveTyped).Byte(static_cast<uint8_t>(value.Type()));
    return Primitive(value);
  }
  // The values of a typed User after its Language: three Booleans and the coins.
  StreamBuilder& UserPrimitives(bool firstTime, bool muted, bool advertisement, int32_t coins) {
    return Primitive(firstTime).Primitive(muted).Primitive(advertisement).Primitive(coins);
  }
  StreamBuilder& End() { return Record(RecordType::MessageEnd); }

  std::vector<uint8_t> Bytes() const { return out_.bytes(); }

 private:
  ByteWriter out_;
};

}  // namespace nrbf::testing
