#include "content/kit/CacheEntry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "content/kit/KitRandom.h"

namespace CacheEntry {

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

bool Write(const std::string& path, std::initializer_list<std::string_view> parts) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // Named by the process and a count, so two threads or two games never write the same file.
  static std::atomic<uint64_t> written{0};
  const std::string temporary = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++written);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    for (std::string_view part : parts) out.write(part.data(), static_cast<std::streamsize>(part.size()));
    if (!out) {
      out.close();
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace CacheEntry
