/*
 * Looks up a class record's member by name with a linear scan, where the first match wins.
 */
#include "platform/nrbf/ClassRecord.h"

namespace nrbf {

const Value* ClassRecord::Find(std::string_view name) const {
  for (const Member& member : members)
    if (member.name == name) return &member.value;
  return nullptr;
}

Value* ClassRecord::Find(std::string_view name) {
  return const_cast<Value*>(static_cast<const ClassRecord&>(*this).Find(name));
}

}  // namespace nrbf
