#pragma once
// Files of a cache, which may lose an entry (it is only made or fetched again) but must never
// believe a damaged one: each is written beside its place and renamed into it, so a reader never
// sees half of one, and carries a checksum of its content, so a reader knows a damaged one (bytes
// flipped on the disk, a torn copy) and makes or fetches it again.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace CacheFile {

// Writes the parts one after another as the file at `path`, making its folder when missing. False
// when it could not (then nothing is left behind). A cache needs no flush to the disk: an entry
// lost in a crash is only made again. The temporary is named "<path>.tmp<pid>-<count>", so the
// temporaries of a process that is gone can be told and removed.
bool Write(const std::string& path, std::initializer_list<std::string_view> parts);

// A checksum of the parts' bytes, stored with an entry so a damaged one is known.
uint64_t Checksum(std::initializer_list<std::string_view> parts);

// The bytes of a plain value or an array of them, as one part.
template <class T> std::string_view Bytes(const T* data, size_t count) {
  return {reinterpret_cast<const char*>(data), count * sizeof(T)};
}

}  // namespace CacheFile
