#pragma once
// A serialized class instance: its class and library names and its members in stream order.

#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/Value.h"

namespace nrbf {

struct Member {
  std::string name;
  Value value;
  bool operator==(const Member&) const = default;
};

struct ClassRecord {
  std::string className;    // e.g. "User"
  std::string libraryName;  // the assembly's full name; empty for a class of the system library
  std::vector<Member> members;

  // The value of the first member with this name, or nullptr.
  const Value* Find(std::string_view name) const;
  Value* Find(std::string_view name);

  bool operator==(const ClassRecord&) const = default;
};

}  // namespace nrbf
