#pragma once
// Walks an MS-NRBF record stream from its header to its end record and keeps every object it
// defines, before any reference is resolved. The reader builds its result from this.
//
// It trusts nothing: every count and length is checked against the bytes left before anything is
// allocated, class records nest at most kMaxNestingDepth (Reader.h) deep, and the member values of all objects
// together may not outnumber the stream's bytes (a null run is the only record that stands for more
// than one value, and .NET never writes one among class members).

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/nrbf/Format.h"
#include "platform/nrbf/Value.h"

namespace nrbf {

struct MemberType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitiveType = PrimitiveType::Null;  // for Primitive and PrimitiveArray members
};

// What a class record says about its class; ClassWithId records reuse it.
struct ClassMetadata {
  std::string name;
  std::string libraryName;  // empty for system classes
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;  // empty when the record carries no member types
};

// One member value as the stream holds it.
struct Slot {
  enum class Kind { Null, Primitive, Reference, NestedObject };
  Kind kind = Kind::Null;
  Value primitive;       // for Primitive
  int32_t objectId = 0;  // for Reference (the referred id) and NestedObject (the nested object's id)
  size_t offset = 0;     // where the value's record starts, for error texts
};

struct ClassInstance {
  int32_t objectId = 0;
  size_t metadataIndex = 0;
  std::vector<Slot> slots;  // one per member of the metadata
};

struct StoredObject {
  enum class Kind { String, Class };
  Kind kind;
  size_t index;  // into ParsedStream::strings or ParsedStream::instances
};

struct ParsedStream {
  int32_t rootId = 0;
  std::vector<ClassMetadata> metadata;
  std::vector<std::string> strings;
  std::vector<ClassInstance> instances;
  std::map<int32_t, StoredObject> objects;  // every object id the stream defines
};

// Fills `out` and returns true, or returns false with the reason in `error`. On success every
// MemberReference names an object of `out.objects`.
bool ParseStream(std::span<const uint8_t> bytes, ParsedStream& out, std::string& error);

}  // namespace nrbf
