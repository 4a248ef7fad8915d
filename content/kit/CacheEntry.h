#pragma once
// Entries of the cache folder where the content kit keeps the pictures and sounds it made, so that
// a later start reads them back instead of making them again. Each entry is named by a key that
// mixes in the identity of the running program, so a rebuilt program never reads what an older one
// made; it is written beside its place and renamed into it, so a reader never sees half an entry,
// and carries a checksum of its content, so a reader believes no damaged one.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace CacheEntry {

// The identity of the running program: the size and time of its file.
uint64_t ContentVersion();

// The folder of this program's entries of one kind ("pictures", "sounds") under the cache folder:
// <cache>/<kind>/<content version>. The first time a process asks for a kind, what other builds of
// the program left beside it is removed, so the cache holds one build's entries and no more.
// Empty for an empty cache folder.
std::string Folder(const std::string& cache, std::string_view kind);

// Writes the parts one after another as the file at `path`, making its folder when missing. False
// when it could not (then nothing is left behind). A cache needs no flush to the disk: an entry
// lost in a crash is only made again.
bool Write(const std::string& path, std::initializer_list<std::string_view> parts);

// A checksum of the parts' bytes, stored with an entry so a damaged one (bytes flipped on the disk,
// a torn copy) is known and made again rather than believed.
uint64_t Checksum(std::initializer_list<std::string_view> parts);

// The bytes of a plain value or an array of them, as one part.
template <class T> std::string_view Bytes(const T* data, size_t count) {
  return {reinterpret_cast<const char*>(data), count * sizeof(T)};
}

}  // namespace CacheEntry
