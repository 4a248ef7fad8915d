// Cache entries: written whole from their parts, into a folder made when missing, and nothing left
// behind when the entry cannot take its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "content/kit/CacheEntry.h"

namespace {
namespace fs = std::filesystem;

class CacheEntryTest : public ::testing::Test {
 protected:
  fs::path folder = fs::temp_directory_path() / ("flumbits-cache-entry-" + std::to_string(::getpid()));
  void TearDown() override { fs::remove_all(folder); }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  int FilesIn(const fs::path& p) const {
    int n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(p)) ++n;
    return n;
  }
};

TEST_F(CacheEntryTest, PartsAreWrittenOneAfterAnotherIntoAFolderMadeForThem) {
  const fs::path path = folder / "sounds" / "entry.snd";
  const int numbers[2] = {7, -1};
  ASSERT_TRUE(CacheEntry::Write(path.string(), {"head", CacheEntry::Bytes(numbers, 2), std::string_view("", 0), "tail"}));
  std::string expected = "head";
  expected.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
  expected += "tail";
  EXPECT_EQ(Read(path), expected);
  // Written again, the entry is replaced as a whole and no temporary file stays beside it.
  ASSERT_TRUE(CacheEntry::Write(path.string(), {"new"}));
  EXPECT_EQ(Read(path), "new");
  EXPECT_EQ(FilesIn(path.parent_path()), 1);
}

TEST_F(CacheEntryTest, AnEntryThatCannotTakeItsPlaceLeavesNothing) {
  // A folder stands where the entry would go.
  const fs::path path = folder / "pictures" / "entry.pic";
  fs::create_directories(path / "inside");
  EXPECT_FALSE(CacheEntry::Write(path.string(), {"pixels"}));
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(FilesIn(path.parent_path()), 1);
}

}  // namespace
