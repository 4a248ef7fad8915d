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

// What ReadRegularFile found at a path.
enum class ReadOutcome {
  Read,            // a regular file of at most the limit; `bytes` holds it
  Missing,         // nothing there (also a link that leads nowhere)
  NotRegularFile,  // a folder, a FIFO, a device, a socket (also behind a link): never opened
  TooLarge,        // a regular file longer than the limit
  Failed,          // something is there but could not be looked at or read (access, input/output)
};
struct FileContent {
  ReadOutcome outcome = ReadOutcome::Missing;
  std::vector<uint8_t> bytes;
  std::string error;  // why it is not Read, in words; empty for Read and Missing
};
// Reads a file that must be regular and at most `maxBytes` long. The size is checked before
// reading and at most maxBytes + 1 bytes are ever read, so a huge or endless file costs nothing.
// Unlike the calls above it does not log: what an outcome means is the caller's to say.
FileContent ReadRegularFile(const std::string& path, size_t maxBytes);

// Removes the temporary files that writes of `path` interrupted by a crash or a kill left beside
// it. A temporary of a process that still runs is left alone: that write may still finish.
// Returns how many were removed.
int RemoveLeftoverTemporaries(const std::string& path);

// The per-installation writable folder and the temporary cache folder of the device.
const std::string& persistentDataPath();
const std::string& temporaryCachePath();
}  // namespace Files
