#include "content/kit/CacheEntry.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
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
// The process that writes the temporary `name` ("<entry>.tmp<pid>-<count>", as CacheFile::Write
// names it), or 0 when it is none.
long TemporaryOwner(const std::string& name) {
  const size_t mark = name.rfind(".tmp");
  if (mark == std::string::npos) return 0;
  const size_t dash = name.find('-', mark);
  if (dash == std::string::npos || dash == mark + 4 || dash + 1 == name.size()) return 0;
  long pid = 0;
  for (size_t i = mark + 4; i < name.size(); ++i) {
    if (i == dash) continue;
    if (name[i] < '0' || name[i] > '9') return 0;
    if (i < dash) {
      if (pid > 100000000) return 0;
      pid = pid * 10 + (name[i] - '0');
    }
  }
  return pid;
}

// Removes the temporaries that writes of processes now gone left in `folder` (a killed game's); a
// live process may still be writing its own.
void RemoveDeadTemporaries(const std::filesystem::path& folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const long owner = TemporaryOwner(entry.path().filename().string());
    if (owner <= 0) continue;
    if (owner != ::getpid() && (::kill(static_cast<pid_t>(owner), 0) == 0 || errno == EPERM)) continue;
    std::error_code ignored;
    if (entry.is_regular_file(ignored)) std::filesystem::remove(entry.path(), ignored);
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
    if (tidied.insert(kindFolder).second) {
      RemoveOthers(kindFolder, version);
      RemoveDeadTemporaries(kindFolder + "/" + version);
    }
  }
  return kindFolder + "/" + version;
}

}  // namespace CacheEntry
