// The browser build has no PNG library (its screenshots are the canvas's own, and the pictures it
// would decode come from the network feeds, which are off there).

#include "platform/base/Log.h"
#include "platform/base/PngFile.h"

namespace PngFile {
bool Write(const Picture&, const std::string& path) {
  Log::Error("Cannot write " + path + ": no PNG files in the browser build");
  return false;
}

bool Read(const std::string& path, Picture&) {
  Log::Error("Cannot read " + path + ": no PNG files in the browser build");
  return false;
}

bool Decode(const uint8_t*, size_t, Picture&, std::string* error, size_t) {
  if (error) *error = "no PNG decoder in the browser build";
  return false;
}
}  // namespace PngFile
