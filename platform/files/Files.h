#pragma once
// Plain file and folder access for saves and caches. Paths are std::string; nothing here throws.
// Every failure returns false (or no value), hands its reason back through `error` when asked,
// and writes a clear error to the log.
//
// Writes replace a file as a whole: the bytes go to a temporary file in the same folder, which is
// flushed to the disk and then renamed over the target, so a crash or a full disk never leaves
// half a file behind; the old content stays until the new one is complete.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Files {
// Joins two parts with the platform's separator. An absolute `b` replaces `a`, an empty one adds nothing.
std::string PathCombine(std::string_view a, std::string_view b);

bool DirectoryExists(const std::string& path);
// Creates the folder and every missing folder above it; true when it exists afterwards.
bool CreateDirectory(const std::string& path, std::string* error = nullptr);
// True for a regular file (not a folder).
bool FileExists(const std::string& path);

std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path, std::string* error = nullptr);
std::optional<std::string> ReadAllText(const std::string& path, std::string* error = nullptr);
// Replaces the file (see above). The folder must exist.
bool WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr);
bool WriteAllText(const std::string& path, std::string_view text, std::string* error = nullptr);
// Removes a file; true when no file is there afterwards (a missing file is not an error).
bool DeleteFile(const std::string& path, std::string* error = nullptr);

// The per-installation writable folder and the temporary cache folder of the device.
const std::string& persistentDataPath();
const std::string& temporaryCachePath();
}  // namespace Files
