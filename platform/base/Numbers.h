#pragma once
// Exact conversions between numbers and text, the same on every C++ library this game builds with:
// std::from_chars / std::to_chars for floating point where the library has them, otherwise the C
// library held to the same rules (no leading space or '+', the whole text, the shortest text that
// reads back as the same float), and bit casts.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace Numbers {
// The whole text as a decimal number in the "general" format ("2", "0.5", "1e-2"); false for
// anything else, including leading or trailing spaces, a '+' sign and hexadecimal.
bool ParseDouble(std::string_view text, double& out);
bool ParseFloat(std::string_view text, float& out);
// The shortest decimal text that reads back as exactly `value` ("0.1", "1e+20", "150").
std::string ShortestText(float value);

// The bits of a value as another type of the same size (std::bit_cast where the library has it).
template <class To, class From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> && std::is_trivially_copyable_v<To>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}
}  // namespace Numbers
