#pragma once
// Reads and writes pictures as PNG files (8-bit RGBA). Row 0 of a picture is the top row of the file.
// Failures (an unwritable path, a missing or broken file) log an error and return false.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/Picture.h"

namespace PngFile {
// No limit beyond the 16384-pixel side every picture keeps to.
inline constexpr size_t kAnyPixels = static_cast<size_t>(16384) * 16384;
// Writes the picture's pixels; an empty picture cannot be written.
bool Write(const Picture& picture, const std::string& path);
// Reads any PNG (palette, grey, 16-bit and interlaced files are converted to RGBA8) into `out`.
// Keeps the picture's pixelsPerUnit, pivot and name. On failure `out` is left as it was.
bool Read(const std::string& path, Picture& out);
// Decodes a PNG held in memory (a download, a cached file). Logs nothing: a bad picture from outside
// is the caller's to judge; the reason comes back through `error`. On failure `out` is left as it was.
// A picture of more than `maxPixels` pixels is refused from its header, before anything is allocated.
bool Decode(const uint8_t* data, size_t size, Picture& out, std::string* error = nullptr,
            size_t maxPixels = kAnyPixels);
}  // namespace PngFile
