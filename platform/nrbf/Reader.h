#pragma once
// Reads the root class instance of an MS-NRBF stream such as the .NET BinaryFormatter writes.
//
// Accepted: the header, BinaryLibrary records anywhere, the root as any of the class records
// (ClassWithMembersAndTypes, ClassWithMembers, SystemClassWithMembersAndTypes, SystemClassWithMembers,
// ClassWithId reusing an earlier class record's metadata), other objects before or after it, and
// member values given inline, as MemberPrimitiveTyped, BinaryObjectString, MemberReference (to a
// string defined earlier or later), ObjectNull, ObjectNullMultiple256 or ObjectNullMultiple.
// The root is the object whose id the header names. Its members must be null, primitives or strings;
// a member holding another object, arrays and remoting calls are rejected with an error.
//
// Any input is safe: damaged, truncated or foreign bytes give an error text, never a crash, a hang,
// an exception or an allocation out of proportion to the input.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/nrbf/ClassRecord.h"

namespace nrbf {

// Larger inputs are refused before reading: a saved profile is a few hundred bytes. The strings of
// the record read are held to the same total, also when several members share one string.
inline constexpr size_t kMaxStreamSize = 256 * 1024;
// Objects nested in place in the members of other objects, below the top level; deeper is an error.
inline constexpr int kMaxNestingDepth = 32;

struct ReadResult {
  std::optional<ClassRecord> record;  // the root object, when reading succeeded
  std::string error;                  // why it failed, e.g. "at byte 17: ..."; empty on success

  bool ok() const { return record.has_value(); }
};

ReadResult Read(std::span<const uint8_t> bytes);

}  // namespace nrbf
