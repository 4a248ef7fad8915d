#include "platform/files/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/core/Platform.h"

namespace fs = std::filesystem;

namespace {
// Hands the reason back when asked and always logs it.
bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  Log::Error(text);
  return false;
}

std::string ErrnoText(int code) { return std::generic_category().message(code); }

// Writes every byte, going on after short writes and interrupted calls.
bool WriteFully(int fd, const uint8_t* data, size_t size, int& err) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Temporary files are named <target><kTemporaryMark><process id>-<counter>.
constexpr std::string_view kTemporaryMark = ".tmp-";

// The process id in a temporary's name after the target's name, or 0 when it is not one of ours.
long TemporaryOwner(std::string_view name, std::string_view targetName) {
  if (name.size() <= targetName.size() + kTemporaryMark.size() || name.substr(0, targetName.size()) != targetName ||
      name.substr(targetName.size(), kTemporaryMark.size()) != kTemporaryMark)
    return 0;
  std::string_view rest = name.substr(targetName.size() + kTemporaryMark.size());
  const size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return 0;
  long pid = 0;
  for (size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (i == dash) continue;
    if (c < '0' || c > '9') return 0;
    if (i < dash) {
      if (pid > 100000000) return 0;
      pid = pid * 10 + (c - '0');
    }
  }
  return pid;
}

// A new file beside the target that no one else uses; -1 when none could be made.
int OpenTemporaryBeside(const std::string& target, std::string& tempPath, int& err) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 16; ++attempt) {
    tempPath = target + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    err = errno;
    if (err != EEXIST) return -1;
  }
  return -1;
}

// The rename is only durable once the folder's own entry list reaches the disk.
void SyncFolderOf(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  if (parent.empty()) parent = ".";
  int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

namespace Files {
std::string PathCombine(std::string_view a, std::string_view b) {
  if (b.empty()) return std::string(a);
  if (a.empty()) return std::string(b);
  return (fs::path(a) / fs::path(b)).string();
}

bool DirectoryExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

bool CreateDirectory(const std::string& path, std::string* error) {
  if (path.empty()) return Fail(error, "cannot create a folder with an empty path");
  std::error_code ec;
  fs::create_directories(path, ec);
  // The look-up must not throw either: it fails the same way the creation did (too long a name, no access).
  std::error_code lookup;
  if (fs::is_directory(path, lookup)) return true;
  return Fail(error, "cannot create the folder " + path + ": " + (ec ? ec.message() : "a file is in the way"));
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path, std::string* error) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    Fail(error, "cannot read " + path + ": it is a folder");
    return std::nullopt;
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Fail(error, "cannot read " + path + ": " + ErrnoText(errno));
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  uint8_t buffer[64 * 1024];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      Fail(error, "cannot read " + path + ": " + ErrnoText(err));
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

std::optional<std::string> ReadAllText(const std::string& path, std::string* error) {
  auto bytes = ReadAllBytes(path, error);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  if (path.empty()) return Fail(error, "cannot write a file with an empty path");
  std::error_code ec;
  if (fs::is_directory(path, ec)) return Fail(error, "cannot write " + path + ": a folder of that name is there");
  std::string temp;
  int err = 0;
  int fd = OpenTemporaryBeside(path, temp, err);
  if (fd < 0) return Fail(error, "cannot write " + path + ": " + ErrnoText(err));
  // Keep the permissions of the file being replaced.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);

  // The bytes must be on the disk before the rename makes them the file.
  bool ok = WriteFully(fd, bytes.data(), bytes.size(), err);
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    err = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return Fail(error, "cannot write " + path + ": " + ErrnoText(err));
  }
  SyncFolderOf(path);
  return true;
}

bool WriteAllText(const std::string& path, std::string_view text, std::string* error) {
  return WriteAllBytes(path, std::vector<uint8_t>(text.begin(), text.end()), error);
}

bool DeleteFile(const std::string& path, std::string* error) {
  std::error_code ec;
  auto status = fs::symlink_status(path, ec);
  if (status.type() == fs::file_type::not_found) return true;
  if (ec) return Fail(error, "cannot delete " + path + ": " + ec.message());
  if (status.type() == fs::file_type::directory) return Fail(error, "cannot delete " + path + ": it is a folder");
  if (!fs::remove(path, ec) && ec) return Fail(error, "cannot delete " + path + ": " + ec.message());
  return true;
}

FileContent ReadRegularFile(const std::string& path, size_t maxBytes) {
  FileContent result;
  auto fail = [&](ReadOutcome outcome, std::string why) {
    result.outcome = outcome;
    result.error = std::move(why);
    result.bytes.clear();
    return result;
  };
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return result;
    return fail(ReadOutcome::Failed, "cannot look at " + path + ": " + ErrnoText(errno));
  }
  if (!S_ISREG(info.st_mode))
    return fail(ReadOutcome::NotRegularFile, path + " is not a regular file" + (S_ISDIR(info.st_mode) ? " but a folder" : ""));
  if (static_cast<unsigned long long>(info.st_size) > maxBytes)
    return fail(ReadOutcome::TooLarge,
                path + " holds " + std::to_string(info.st_size) + " bytes, more than " + std::to_string(maxBytes));
  // Opened without waiting, and looked at again once open: what was swapped in after the look
  // above (a FIFO, a device) is refused before a byte is read.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return fail(ReadOutcome::Failed, "cannot read " + path + ": " + ErrnoText(errno));
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return fail(ReadOutcome::NotRegularFile, path + " is not a regular file");
  }
  // At most one byte past the limit: enough to tell that the file is too long.
  result.bytes.resize(maxBytes + 1);
  size_t have = 0;
  while (have < result.bytes.size()) {
    ssize_t n = ::read(fd, result.bytes.data() + have, result.bytes.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return fail(ReadOutcome::Failed, "cannot read " + path + ": " + ErrnoText(err));
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  ::close(fd);
  if (have > maxBytes) return fail(ReadOutcome::TooLarge, path + " holds more than " + std::to_string(maxBytes) + " bytes");
  result.bytes.resize(have);
  result.outcome = ReadOutcome::Read;
  return result;
}

int RemoveLeftoverTemporaries(const std::string& path) {
  const fs::path target(path);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::string targetName = target.filename().string();
  std::error_code ec;
  fs::directory_iterator it(folder, ec), end;
  int removed = 0;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const long owner = TemporaryOwner(name, targetName);
    if (owner <= 0) continue;
    std::error_code typeError;
    if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
    // Another process that still runs may be in the middle of that write.
    if (owner != ::getpid() && (::kill(static_cast<pid_t>(owner), 0) == 0 || errno == EPERM)) continue;
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) {
      ++removed;
      Log::Info("Removed " + it->path().string() + ", left by a write that did not finish");
    }
  }
  return removed;
}

const std::string& persistentDataPath() { return Platform::persistentDataPath(); }
const std::string& temporaryCachePath() { return Platform::temporaryCachePath(); }
}  // namespace Files
