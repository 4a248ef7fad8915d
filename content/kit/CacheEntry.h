#pragma once
// Entries of the cache folder where the content kit keeps the pictures and sounds it made, so that
// a later start reads them back instead of making them again. Each entry is named by a key that
// mixes in the identity of the running program, so a rebuilt program never reads what an older one
// made; it is written beside its place and renamed into it, so a reader never sees half an entry,
// and carries a checksum of its content, so a reader believes no damaged one.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/CacheFile.h"

namespace CacheEntry {

// The identity of the running program: the size and time of its file.
uint64_t ContentVersion();

// The folder of this program's entries of one kind ("pictures", "sounds") under the cache folder:
// <cache>/<kind>/<content version>. The first time a process asks for a kind, what other builds of
// the program left beside it is removed, so the cache holds one build's entries and no more.
// Empty for an empty cache folder.
std::string Folder(const std::string& cache, std::string_view kind);

// The writer, the checksum and the bytes of cache files (platform/files/CacheFile.h), which the
// cross-promotion's cache shares.
using CacheFile::Bytes;
using CacheFile::Checksum;
using CacheFile::Write;

}  // namespace CacheEntry
