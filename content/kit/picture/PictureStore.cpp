#include "content/kit/picture/PictureStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "content/kit/KitRandom.h"
#include "platform/core/Engine.h"
#include "platform/core/Platform.h"

namespace PictureStore {
namespace {
constexpr char kMagic[8] = {'F', 'L', 'B', 'P', 'I', 'C', '0', '1'};

std::atomic<uint64_t> found{0}, missed{0}, kept{0};

std::string PathOf(uint64_t key) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.pic", static_cast<unsigned long long>(key));
  return Folder() + "/" + name;
}
}  // namespace

uint64_t ContentVersion() {
  static const uint64_t version = [] {
    uint64_t v = KitRandom::Hash("flumbits pictures 1");
    struct stat info {};
    if (::stat("/proc/self/exe", &info) == 0) {
      v = KitRandom::Combine(v, static_cast<uint64_t>(info.st_size));
      v = KitRandom::Combine(v, static_cast<uint64_t>(info.st_mtim.tv_sec));
      v = KitRandom::Combine(v, static_cast<uint64_t>(info.st_mtim.tv_nsec));
    } else {
      v = KitRandom::Combine(v, KitRandom::Hash(__DATE__ " " __TIME__));
    }
    return v;
  }();
  return version;
}

std::string Folder() {
  if (!Engine::currentOrNull()) return {};  // drawing outside a running game keeps nothing
  const std::string& cache = Platform::temporaryCachePath();
  return cache.empty() ? std::string() : cache + "/pictures";
}

std::optional<Picture> Find(uint64_t key, int width, int height) {
  if (Folder().empty() || width <= 0 || height <= 0) return std::nullopt;
  std::ifstream in(PathOf(key), std::ios::binary);
  char magic[8];
  int32_t size[2];
  Picture picture;
  if (in && in.read(magic, sizeof magic) && std::memcmp(magic, kMagic, sizeof magic) == 0 &&
      in.read(reinterpret_cast<char*>(size), sizeof size) && size[0] == width && size[1] == height) {
    picture.Reset(width, height);
    const std::streamsize bytes = static_cast<std::streamsize>(picture.pixels().size() * sizeof(Rgba8));
    if (in.read(reinterpret_cast<char*>(picture.pixels().data()), bytes) && in.gcount() == bytes) {
      ++found;
      return picture;
    }
  }
  ++missed;
  return std::nullopt;
}

void Keep(uint64_t key, const Picture& picture) {
  const std::string folder = Folder();
  if (folder.empty() || picture.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string path = PathOf(key);
  // Written beside and renamed into place, so a reader never sees half an entry.
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    const int32_t size[2] = {picture.width(), picture.height()};
    out.write(kMagic, sizeof kMagic);
    out.write(reinterpret_cast<const char*>(size), sizeof size);
    out.write(reinterpret_cast<const char*>(picture.pixels().data()),
              static_cast<std::streamsize>(picture.pixels().size() * sizeof(Rgba8)));
    if (!out) {
      out.close();
      std::filesystem::remove(temporary, ec);
      return;
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) std::filesystem::remove(temporary, ec);
  else ++kept;
}

Counts counts() { return {found.load(), missed.load(), kept.load()}; }
}  // namespace PictureStore
