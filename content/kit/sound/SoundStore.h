#pragma once
// Sounds made by code kept on disk between runs, in "sounds/<build>/" under the platform's
// temporary cache folder (CacheEntry::Folder), so that a second start reads a clip back instead of
// synthesizing it again; and clips that are made only when first used (see AudioClip's recipes).
//
// An entry is known by a 64-bit key: the recipe's identity mixed with the identity of the running
// program (CacheEntry::ContentVersion): a rebuilt program makes every sound afresh. A damaged or
// short entry is made afresh; without a cache folder (or outside a running game) nothing is kept.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/AudioClip.h"

namespace SoundStore {
// The clip kept under `key`, if a whole one is there.
std::optional<AudioClip> Find(uint64_t key);
// Keeps a made clip under `key`; quietly does nothing where the folder cannot be written.
void Keep(uint64_t key, const AudioClip& clip);

// The key of a recipe known by a name (the name of what makes it, unique in the program).
uint64_t KeyOf(std::string_view recipeName);

// A clip that `recipe` makes when it is first used, read back from the store under `key` when an
// earlier run of this program kept it (a key of 0 keeps nothing). `name` is the clip's name if it is
// known before making; else the made clip's own name. The clip is listed for a background maker
// (AudioClip::MakeLater), which may make it ahead of its first use.
AudioClipPtr Lazy(uint64_t key, AudioClip::Recipe recipe, std::string name = {});

// The folder entries go to; empty while there is no cache folder.
std::string Folder();

// Counts since the start, for tests and statistics: found in the store, missed (made), kept.
struct Counts {
  uint64_t found = 0, missed = 0, kept = 0;
};
Counts counts();
}  // namespace SoundStore
