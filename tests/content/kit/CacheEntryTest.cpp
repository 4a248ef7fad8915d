// Cache entries: written whole from their parts, into a folder made when missing, and nothing left
// behind when the entry cannot take its place.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "content/kit/CacheEntry.h"

namespace {
namespace fs = std::filesystem;

class CacheEntryTest : public ::testing::Test {
 protected:
  // A folder of its own for every test: a cache folder is tidied on the process's first look only,
  // so a repeated run of the suite in one process needs fresh ones.
  inline static int tests = 0;
  fs::path folder = fs::temp_directory_path() /
                    ("flumbits-cache-entry-" + std::to_string(::getpid()) + "-" + std::to_string(tests++));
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

TEST_F(CacheEntryTest, TheFirstLookAtAKindRemovesWhatOtherBuildsLeft) {
  const std::string cache = (folder / "cache").string();
  const fs::path kind = folder / "cache" / "pictures";
  fs::create_directories(kind / "00000000000000ff");  // another build's entries
  std::ofstream(kind / "00000000000000ff" / "a.pic") << "old";
  std::ofstream(kind / "b.pic") << "loose";  // from before entries had a folder per build
  fs::create_directories(folder / "cache" / "sounds" / "00000000000000ff");

  const fs::path mine = CacheEntry::Folder(cache, "pictures");
  EXPECT_EQ(mine.parent_path(), kind);
  EXPECT_FALSE(fs::exists(kind / "00000000000000ff"));
  EXPECT_FALSE(fs::exists(kind / "b.pic"));
  EXPECT_TRUE(fs::exists(folder / "cache" / "sounds" / "00000000000000ff"));  // another kind: not yet

  // This build's entries stay, also when asked again.
  ASSERT_TRUE(CacheEntry::Write((mine / "c.pic").string(), {"mine"}));
  EXPECT_EQ(CacheEntry::Folder(cache, "pictures"), mine.string());
  EXPECT_EQ(Read(mine / "c.pic"), "mine");
  EXPECT_EQ(CacheEntry::Folder("", "pictures"), "");
}

// A write killed half way leaves its temporary file: the first look at the folder of this build
// removes those of processes that are gone, and leaves those of a live one (it may be writing) and
// every entry.
TEST_F(CacheEntryTest, TheFirstLookRemovesTemporariesOfWritesThatDied) {
  const std::string cache = (folder / "cache").string();
  char version[24];
  std::snprintf(version, sizeof version, "%016llx", static_cast<unsigned long long>(CacheEntry::ContentVersion()));
  const fs::path mine = folder / "cache" / "sounds" / version;
  fs::create_directories(mine);
  // A process that has ended: a child that exits at once.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = "a.snd.tmp" + std::to_string(gone) + "-3";
  const std::string live = "b.snd.tmp" + std::to_string(::getppid()) + "-1";
  std::ofstream(mine / dead) << "half";
  std::ofstream(mine / live) << "being written";
  std::ofstream(mine / "c.snd") << "entry";
  std::ofstream(mine / "d.snd.tmpx-1") << "not ours";

  EXPECT_EQ(CacheEntry::Folder(cache, "sounds"), mine.string());
  EXPECT_FALSE(fs::exists(mine / dead));
  EXPECT_TRUE(fs::exists(mine / live));
  EXPECT_TRUE(fs::exists(mine / "c.snd"));
  EXPECT_TRUE(fs::exists(mine / "d.snd.tmpx-1"));
}
}  // namespace
