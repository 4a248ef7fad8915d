#pragma once
// Serializes one class instance as a complete MS-NRBF stream, in the form the .NET BinaryFormatter
// gives a class of plain fields:
//   SerializedStreamHeader (root id 1, header id -1, version 1.0)
//   BinaryLibrary (id 2, record.libraryName)
//   ClassWithMembersAndTypes (object id 1, library 2): string and null members typed String,
//     primitives typed Primitive with their primitive type
//   the member values in order: a BinaryObjectString with a fresh id (3, 4, ...) per string,
//     ObjectNull per null, primitives inline
//   MessageEnd

#include <cstdint>
#include <vector>

#include "platform/nrbf/ClassRecord.h"

namespace nrbf {

std::vector<uint8_t> Write(const ClassRecord& record);

}  // namespace nrbf
