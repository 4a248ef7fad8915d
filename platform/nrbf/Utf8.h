#pragma once
// The UTF-8 text rules of the format: strings and chars are stored as UTF-8.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace nrbf {

// Length of the well-formed UTF-8 sequence at the start of `bytes` (1 to 4) with its code point in
// `codePoint`, or 0 when it is not one: overlong forms, surrogates and values past U+10FFFF are not.
size_t DecodeUtf8(std::span<const uint8_t> bytes, char32_t& codePoint);

// Appends the UTF-8 form of a code point (at most U+10FFFF).
void AppendUtf8(char32_t codePoint, std::string& out);

// The bytes as text, with U+FFFD in place of every byte that starts no well-formed sequence, as the
// .NET decoder does: what comes out is always valid UTF-8.
std::string ToValidUtf8(std::span<const uint8_t> bytes);

}  // namespace nrbf
