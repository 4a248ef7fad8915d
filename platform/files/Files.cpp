#include "platform/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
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

// A new file beside the target that no one else uses; -1 when none could be made.
int OpenTemporaryBeside(const std::string& target, std::string& tempPath, int& err) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 16; ++attempt) {
    tempPath = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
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

const std::string& persistentDataPath() { return Platform::persistentDataPath(); }
const std::string& temporaryCachePath() { return Platform::temporaryCachePath(); }
}  // namespace Files
