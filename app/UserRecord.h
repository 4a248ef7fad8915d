#pragma once
// The profile's place in the save file: one serialized class "User" with five members.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/User.h"

namespace UserRecord {
// The library name our save files carry for the record. It is the one .NET readers and writers give
// a class of a game's main assembly, so files written by them keep loading and files we write load
// there (a reader knows the record by its class and member names, not by this name).
inline constexpr const char* kLibraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

std::vector<uint8_t> Serialize(const User& user);
// False with a reason when the bytes are not a readable "User" record.
bool Deserialize(std::span<const uint8_t> bytes, User& out, std::string& error);
}  // namespace UserRecord
