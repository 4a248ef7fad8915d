/*
 * Derives a value's wire type from the variant alternative it currently holds. Value::Type visits
 * the storage, and overload resolution on the held C++ type picks the PrimitiveType, so no
 * separate tag has to be kept in step with the data.
 */
#include "platform/nrbf/Value.h"

namespace nrbf {

namespace {
// Each alternative needs an exact overload here. An added plain char, for example, would still
// compile, but integral promotion would report it as Int32.
struct TypeOfAlternative {
  PrimitiveType operator()(const Null&) const { return PrimitiveType::Null; }
  PrimitiveType operator()(bool) const { return PrimitiveType::Boolean; }
  PrimitiveType operator()(uint8_t) const { return PrimitiveType::Byte; }
  PrimitiveType operator()(int8_t) const { return PrimitiveType::SByte; }
  // Char is char16_t, a type distinct from uint16_t, so the two get different tags despite their
  // equal width.
  PrimitiveType operator()(Char) const { return PrimitiveType::Char; }
  PrimitiveType operator()(int16_t) const { return PrimitiveType::Int16; }
  PrimitiveType operator()(uint16_t) const { return PrimitiveType::UInt16; }
  PrimitiveType operator()(int32_t) const { return PrimitiveType::Int32; }
  PrimitiveType operator()(uint32_t) const { return PrimitiveType::UInt32; }
  PrimitiveType operator()(int64_t) const { return PrimitiveType::Int64; }
  PrimitiveType operator()(uint64_t) const { return PrimitiveType::UInt64; }
  PrimitiveType operator()(float) const { return PrimitiveType::Single; }
  PrimitiveType operator()(double) const { return PrimitiveType::Double; }
  PrimitiveType operator()(const Decimal&) const { return PrimitiveType::Decimal; }
  PrimitiveType operator()(const DateTime&) const { return PrimitiveType::DateTime; }
  PrimitiveType operator()(const TimeSpan&) const { return PrimitiveType::TimeSpan; }
  PrimitiveType operator()(const std::string&) const { return PrimitiveType::String; }
};
}  // namespace

PrimitiveType Value::Type() const { return std::visit(TypeOfAlternative{}, data); }

}  // namespace nrbf
