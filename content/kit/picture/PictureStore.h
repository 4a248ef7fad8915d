#pragma once
// Pictures drawn by PictureCanvas kept on disk between runs, in "pictures/<build>/" under the
// platform's temporary cache folder (CacheEntry::Folder), so that a second start reads what the
// first one drew instead of drawing it again.
//
// An entry is known by a 64-bit key: the drawing's fingerprint (every operation with its shape,
// paint, style and canvas state, see PictureCanvas) mixed with the content version, which is the
// identity of the running program itself (CacheEntry::ContentVersion): a rebuilt program draws
// everything afresh. The game's
// random seed plays no part: pictures come from KitRandom's fixed seeds.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Picture.h"

namespace PictureStore {
// The picture kept under `key` (size, pixels; not its name, pivot or scale), if there is one of
// that size.
std::optional<Picture> Find(uint64_t key, int width, int height);
// Keeps a drawn picture under `key`; quietly does nothing where the folder cannot be written.
void Keep(uint64_t key, const Picture& picture);

// The same in a folder given (one read earlier from Folder(), for a thread that reads no game
// state); an empty folder keeps nothing.
std::optional<Picture> FindIn(const std::string& folder, uint64_t key, int width, int height);
void KeepIn(const std::string& folder, uint64_t key, const Picture& picture);

// The folder entries go to; empty while there is no cache folder (the store is then unused).
std::string Folder();

// Counts since the start, for tests and statistics.
struct Counts {
  uint64_t found = 0, missed = 0, kept = 0;
};
Counts counts();
}  // namespace PictureStore
