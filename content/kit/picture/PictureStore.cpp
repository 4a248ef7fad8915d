/*
 * Stores each picture as one file and gives it back only when the header, size, length and
 * checksum all agree, so a damaged or foreign file ends as a miss. Find and Keep look up the
 * folder through the engine on each call and pass it on; FindIn and KeepIn do the file work
 * without asking the engine. The counters are the only state shared between calls, atomic so that
 * threads can update them together.
 */
#include "content/kit/picture/PictureStore.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "content/kit/CacheEntry.h"
#include "content/kit/KitRandom.h"
#include "platform/core/Engine.h"
#include "platform/core/Platform.h"

namespace PictureStore {
namespace {
// An entry: the magic, width and height, a checksum of the pixels, the pixels.
constexpr char kMagic[8] = {'F', 'L', 'B', 'P', 'I', 'C', '0', '2'};

std::atomic<uint64_t> found{0}, missed{0}, kept{0};

// Pads the key to 16 hex digits, so 0xAB becomes 00000000000000ab.pic.
std::string PathOf(const std::string& folder, uint64_t key) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.pic", static_cast<unsigned long long>(key));
  return folder + "/" + name;
}
}  // namespace

std::string Folder() {
  if (!Engine::currentOrNull()) return {};  // drawing outside a running game keeps nothing
  const std::string& cache = Platform::temporaryCachePath();
  return CacheEntry::Folder(cache, "pictures");
}

std::optional<Picture> Find(uint64_t key, int width, int height) { return FindIn(Folder(), key, width, height); }
void Keep(uint64_t key, const Picture& picture) { KeepIn(Folder(), key, picture); }

std::optional<Picture> FindIn(const std::string& folder, uint64_t key, int width, int height) {
  // Leaves before the counters: an unused store adds no misses.
  if (folder.empty() || width <= 0 || height <= 0) return std::nullopt;
  std::ifstream in(PathOf(folder, key), std::ios::binary);
  char magic[8];
  int32_t size[2];
  uint64_t checksum = 0;
  Picture picture;
  // The size is checked before Reset, so a wrong header never decides how much memory is taken.
  if (in && in.read(magic, sizeof magic) && std::memcmp(magic, kMagic, sizeof magic) == 0 &&
      in.read(reinterpret_cast<char*>(size), sizeof size) && size[0] == width && size[1] == height &&
      in.read(reinterpret_cast<char*>(&checksum), sizeof checksum)) {
    picture.Reset(width, height);
    const std::streamsize bytes = static_cast<std::streamsize>(picture.pixels().size() * sizeof(Rgba8));
    // The peek rejects a file with bytes left over after the pixels.
    if (in.read(reinterpret_cast<char*>(picture.pixels().data()), bytes) && in.gcount() == bytes &&
        in.peek() == std::char_traits<char>::eof() &&
        CacheEntry::Checksum({CacheEntry::Bytes(picture.pixels().data(), picture.pixels().size())}) == checksum) {
      ++found;
      return picture;
    }
  }
  ++missed;
  return std::nullopt;
}

void KeepIn(const std::string& folder, uint64_t key, const Picture& picture) {
  if (folder.empty() || picture.empty()) return;
  // Fields are written as they lie in memory, in the order FindIn reads them; a change to either
  // side needs a new kMagic.
  const int32_t size[2] = {picture.width(), picture.height()};
  const std::string_view pixels = CacheEntry::Bytes(picture.pixels().data(), picture.pixels().size());
  const uint64_t checksum = CacheEntry::Checksum({pixels});
  if (CacheEntry::Write(PathOf(folder, key), {CacheEntry::Bytes(kMagic, sizeof kMagic), CacheEntry::Bytes(size, 2),
                                      CacheEntry::Bytes(&checksum, 1), pixels}))
    ++kept;
}

Counts counts() { return {found.load(), missed.load(), kept.load()}; }
}  // namespace PictureStore
