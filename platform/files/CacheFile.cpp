#include "platform/files/CacheFile.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace CacheFile {

uint64_t Checksum(std::initializer_list<std::string_view> parts) {
  // Eight bytes at a time, each word mixed in with a multiply and shifts: cheap on a picture of
  // millions of pixels, and any changed bit changes the sum.
  uint64_t sum = 0x9e3779b97f4a7c15ull;
  auto mix = [&sum](uint64_t word) {
    sum ^= word + 0x632be59bd9b4e019ull + (sum << 6) + (sum >> 2);
    sum *= 0xff51afd7ed558ccdull;
    sum ^= sum >> 33;
  };
  for (std::string_view part : parts) {
    size_t i = 0;
    for (; i + 8 <= part.size(); i += 8) {
      uint64_t word;
      std::memcpy(&word, part.data() + i, 8);
      mix(word);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, part.data() + i, part.size() - i);
    mix(tail ^ (static_cast<uint64_t>(part.size()) << 56));
  }
  return sum;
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

}  // namespace CacheFile
