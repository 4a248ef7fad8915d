#pragma once
// One member value of a serialized class: nothing (null), a primitive or a string.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/nrbf/Format.h"

namespace nrbf {

// The null reference. Written as a string member that holds no string, the way .NET writes a null
// string field.
struct Null {
  bool operator==(const Null&) const = default;
};

// A System.Decimal in the invariant text form the format stores it in, e.g. "-12.50".
struct Decimal {
  std::string text;
  bool operator==(const Decimal&) const = default;
};

// A System.DateTime as stored: 100-ns ticks in bits 0-61, the DateTimeKind in bits 62-63.
struct DateTime {
  uint64_t raw = 0;
  bool operator==(const DateTime&) const = default;
};

// A System.TimeSpan: signed 100-ns ticks.
struct TimeSpan {
  int64_t ticks = 0;
  bool operator==(const TimeSpan&) const = default;
};

// A System.Char: one UTF-16 code unit.
using Char = char16_t;

struct Value {
  // The alternatives, one per .NET type; std::string holds UTF-8 text.
  using Storage = std::variant<Null, bool, uint8_t, int8_t, Char, int16_t, uint16_t, int32_t, uint32_t, int64_t,
                               uint64_t, float, double, Decimal, DateTime, TimeSpan, std::string>;

  Storage data;

  Value() = default;
  Value(Null) {}
  Value(bool v) : data(v) {}
  Value(uint8_t v) : data(v) {}
  Value(int8_t v) : data(v) {}
  Value(Char v) : data(v) {}
  Value(int16_t v) : data(v) {}
  Value(uint16_t v) : data(v) {}
  Value(int32_t v) : data(v) {}
  Value(uint32_t v) : data(v) {}
  Value(int64_t v) : data(v) {}
  Value(uint64_t v) : data(v) {}
  Value(float v) : data(v) {}
  Value(double v) : data(v) {}
  Value(Decimal v) : data(std::move(v)) {}
  Value(DateTime v) : data(v) {}
  Value(TimeSpan v) : data(v) {}
  Value(std::string v) : data(std::move(v)) {}
  Value(std::string_view v) : data(std::string(v)) {}
  Value(const char* v) : data(std::string(v)) {}
  // A plain char would silently become an Int32; say which type is meant.
  Value(char) = delete;
  Value(std::nullptr_t) = delete;

  bool IsNull() const { return std::holds_alternative<Null>(data); }
  bool IsString() const { return std::holds_alternative<std::string>(data); }
  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(data);
  }
  // The value when it holds a T, else nullptr.
  template <class T>
  const T* Get() const {
    return std::get_if<T>(&data);
  }
  template <class T>
  T* Get() {
    return std::get_if<T>(&data);
  }

  // The wire type of the value: a primitive type, PrimitiveType::String or PrimitiveType::Null.
  PrimitiveType Type() const;

  bool operator==(const Value&) const = default;
};

}  // namespace nrbf
