#pragma once
// The wire form of primitive values: fixed-size little-endian numbers, a Char as its UTF-8 bytes and a
// Decimal as its invariant text in a LengthPrefixedString.

#include "platform/nrbf/ByteReader.h"
#include "platform/nrbf/ByteWriter.h"
#include "platform/nrbf/Value.h"

namespace nrbf {

// Writes the value of a primitive; a string or null writes nothing (they are records, not primitives).
// A Char that is half of a surrogate pair has no UTF-8 form and is written as U+FFFD.
void WritePrimitive(ByteWriter& out, const Value& value);

// Reads a value of the given type (which must satisfy IsValuePrimitive; anything else fails).
bool ReadPrimitive(ByteReader& in, PrimitiveType type, Value& out);

// True for the text .NET gives a decimal: an optional '-', digits, and optionally '.' and digits.
bool IsDecimalText(std::string_view text);

}  // namespace nrbf
