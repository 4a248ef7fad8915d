#include "content/kit/sound/SoundStore.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "content/kit/CacheEntry.h"
#include "content/kit/KitRandom.h"
#include "platform/core/Engine.h"
#include "platform/core/Platform.h"

namespace SoundStore {
namespace {
// An entry: the header (with a checksum of the name and the samples), the name, the samples.
constexpr char kMagic[8] = {'F', 'L', 'B', 'S', 'N', 'D', '0', '2'};
// Longer entries are not believed (an hour of stereo at 48 kHz is far beyond any made sound).
constexpr uint64_t kMostSamples = 48000ull * 3600 * 2;
constexpr uint32_t kLongestName = 4096;

// Atomic because clips are looked up and kept on a maker's thread as well as by direct callers.
std::atomic<uint64_t> found{0}, missed{0}, kept{0};

std::string PathOf(const std::string& folder, uint64_t key) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.snd", static_cast<unsigned long long>(key));
  return folder + "/" + name;
}

struct Header {
  char magic[8];
  int32_t sampleRate;
  int32_t channels;
  uint64_t samples;
  uint32_t nameBytes;
  uint32_t unused;
  uint64_t checksum;
};
}  // namespace

std::string Folder() {
  if (!Engine::currentOrNull()) return {};  // sounds made outside a running game are not kept
  const std::string& cache = Platform::temporaryCachePath();
  return CacheEntry::Folder(cache, "sounds");
}

uint64_t KeyOf(std::string_view recipeName) {
  return KitRandom::Combine(KitRandom::Hash("flumbits sounds 1"), KitRandom::Hash(recipeName));
}

namespace {
std::optional<AudioClip> FindIn(const std::string& folder, uint64_t key) {
  if (folder.empty() || key == 0) return std::nullopt;
  const uint64_t stored = KitRandom::Combine(CacheEntry::ContentVersion(), key);
  std::ifstream in(PathOf(folder, stored), std::ios::binary);
  Header header{};
  if (in && in.read(reinterpret_cast<char*>(&header), sizeof header) &&
      std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.sampleRate > 0 && header.channels > 0 &&
      header.samples <= kMostSamples && header.samples % static_cast<uint64_t>(header.channels) == 0 &&
      header.nameBytes <= kLongestName) {
    std::string name(header.nameBytes, '\0');
    std::vector<float> samples(header.samples);
    const auto sampleBytes = static_cast<std::streamsize>(samples.size() * sizeof(float));
    if (in.read(name.data(), static_cast<std::streamsize>(name.size())) &&
        in.read(reinterpret_cast<char*>(samples.data()), sampleBytes) && in.gcount() == sampleBytes &&
        in.peek() == std::char_traits<char>::eof() &&
        CacheEntry::Checksum({name, CacheEntry::Bytes(samples.data(), samples.size())}) == header.checksum &&
        std::all_of(samples.begin(), samples.end(), [](float v) { return std::isfinite(v); })) {
      ++found;
      return AudioClip(std::move(name), std::move(samples), header.sampleRate, header.channels);
    }
  }
  ++missed;
  return std::nullopt;
}

void KeepIn(const std::string& folder, uint64_t key, const AudioClip& clip) {
  if (folder.empty() || key == 0 || clip.name().size() > kLongestName) return;
  const std::string path = PathOf(folder, KitRandom::Combine(CacheEntry::ContentVersion(), key));
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.sampleRate = clip.sampleRate();
  header.channels = clip.channels();
  header.samples = clip.samples().size();
  header.nameBytes = static_cast<uint32_t>(clip.name().size());
  const std::string_view samples = CacheEntry::Bytes(clip.samples().data(), clip.samples().size());
  header.checksum = CacheEntry::Checksum({clip.name(), samples});
  if (CacheEntry::Write(path, {CacheEntry::Bytes(&header, 1), clip.name(), samples}))
    ++kept;
}

// On a background maker's thread: the folder of the clip being made there (a recipe may make
// more clips that wait), since game state is not read on that thread.
thread_local const std::string* makingIn = nullptr;

std::string FolderHere() {
  if (!AudioClip::onMakerThread()) return Folder();
  return makingIn ? *makingIn : std::string();
}
}  // namespace

std::optional<AudioClip> Find(uint64_t key) { return FindIn(Folder(), key); }
void Keep(uint64_t key, const AudioClip& clip) { KeepIn(Folder(), key, clip); }

AudioClipPtr Lazy(uint64_t key, AudioClip::Recipe recipe, std::string name) {
  if (!recipe) return std::make_shared<AudioClip>(std::move(name), std::vector<float>{});
  // A background maker reads no game state: it uses the folder of the game that made the clip.
  std::string madeIn = FolderHere();
  auto clip = std::make_shared<AudioClip>(
      [key, recipe = std::move(recipe), madeIn = std::move(madeIn)]() -> AudioClip {
        const std::string folder = AudioClip::onMakerThread() ? madeIn : Folder();
        if (std::optional<AudioClip> stored = FindIn(folder, key)) return std::move(*stored);
        const std::string* outer = makingIn;
        // Lazy calls made by the recipe on a maker thread find their folder through this pointer.
        // `restore` is destroyed before `folder` and puts the outer pointer back even if the
        // recipe throws, so nested recipes unwind in order.
        makingIn = &folder;
        struct Restore {
          const std::string* outer;
          ~Restore() { makingIn = outer; }
        } restore{outer};
        AudioClip made = recipe();
        // Make comes before KeepIn reads the clip, and while makingIn still points at this folder.
        made.Make();
        KeepIn(folder, key, made);
        return made;
      },
      std::move(name));
  AudioClip::MakeLater(clip);
  return clip;
}

Counts counts() { return {found.load(), missed.load(), kept.load()}; }
}  // namespace SoundStore
