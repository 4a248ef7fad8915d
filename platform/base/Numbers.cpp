/*
 * Turns text into floating-point numbers and floats into short text, with charconv where the
 * library has it and the C functions elsewhere. FLUMBITS_FLOAT_CHARCONV picks the path at compile
 * time, both for ShortestText and for the Parse template behind ParseDouble and ParseFloat. A
 * failed parse leaves `out` unchanged.
 */
#include "platform/base/Numbers.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// libc++ before version 17 (emscripten's) has no floating-point from_chars or to_chars.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
#define FLUMBITS_FLOAT_CHARCONV 0
#else
#define FLUMBITS_FLOAT_CHARCONV 1
#endif

namespace Numbers {
namespace {
#if FLUMBITS_FLOAT_CHARCONV
template <class T>
bool Parse(std::string_view text, T& out) {
  T value{};
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars stops at the first character it cannot use, so "1.5x" yields 1.5 with `ptr` at the
  // x and is refused here.
  if (ec != std::errc() || ptr != text.data() + text.size()) return false;
  out = value;
  return true;
}
#else
// What from_chars's general format takes: no leading space or '+', no hexadecimal.
bool LooksGeneral(std::string_view t) {
  if (t.empty()) return false;
  const char c = t[0];
  if (c == '+' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') return false;
  std::string_view digits = t[0] == '-' ? t.substr(1) : t;
  return !(digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'));
}

template <class T>
bool Parse(std::string_view text, T& out) {
  if (!LooksGeneral(text)) return false;
  // strtof and strtod need a terminating null, which a string_view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  // A successful strtod leaves errno alone, so an old ERANGE would refuse a good number.
  errno = 0;
  const T value = std::is_same_v<T, float> ? static_cast<T>(std::strtof(copy.c_str(), &end))
                                           : static_cast<T>(std::strtod(copy.c_str(), &end));
  // from_chars reports a value out of range as an error; strtod as ERANGE.
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  out = value;
  return true;
}
#endif
}  // namespace

bool ParseDouble(std::string_view text, double& out) { return Parse(text, out); }
bool ParseFloat(std::string_view text, float& out) { return Parse(text, out); }

std::string ShortestText(float value) {
  char buffer[64];
#if FLUMBITS_FLOAT_CHARCONV
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
#else
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // Nine significant digits bring any finite float back exactly; 0.1f already stops at one digit.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  return buffer;
#endif
}
}  // namespace Numbers
