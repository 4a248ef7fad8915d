#include "content/kit/CacheEntry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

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

namespace {
// Removes everything in `kindFolder` but the folder `keep`: entries of other builds (and loose
// entries of the days before entries had a folder per build). Failures are left for next time.
void RemoveOthers(const std::filesystem::path& kindFolder, const std::string& keep) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(kindFolder, ec)) {
    if (entry.path().filename() == keep) continue;
    std::error_code ignored;
    std::filesystem::remove_all(entry.path(), ignored);
  }
}
}  // namespace

std::string Folder(const std::string& cache, std::string_view kind) {
  if (cache.empty()) return {};
  char version[24];
  std::snprintf(version, sizeof version, "%016llx", static_cast<unsigned long long>(ContentVersion()));
  const std::string kindFolder = cache + "/" + std::string(kind);
  static std::mutex mutex;
  static std::set<std::string> tidied;
  {
    std::lock_guard lock(mutex);
    if (tidied.insert(kindFolder).second) RemoveOthers(kindFolder, version);
  }
  return kindFolder + "/" + version;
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
