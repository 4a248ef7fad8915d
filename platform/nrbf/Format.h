#pragma once
// The type codes of the MS-NRBF binary serialization format (.NET Remoting Binary Format), as they
// appear on the wire: one byte per record type, member type and primitive type.

#include <cstdint>
#include <string>

namespace nrbf {

// The first byte of every record.
enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// The declared kind of a class member, listed in the class records that carry member types.
enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// The primitive types. Null and String exist only as array element types; code 4 is unused.
enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// The record's name ("ClassWithId"), or nullptr when the code names no record type.
const char* RecordTypeName(uint8_t code);
// "BinaryArray record (7)" or "unknown record type 99": for error texts.
std::string DescribeRecordType(uint8_t code);
// The primitive's name ("Int32"), or nullptr when the code names no primitive type.
const char* PrimitiveTypeName(PrimitiveType type);
// True for the codes of primitives that carry a value (all but 4, Null and String).
bool IsValuePrimitive(uint8_t code);

}  // namespace nrbf
