// Reading a file that must be regular and short, and removing what interrupted writes left.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/base/Log.h"
#include "platform/files/Files.h"

namespace fs = std::filesystem;

namespace {
class BoundedReadTest : public ::testing::Test {
 protected:
  fs::path root;
  LogCapture log;
  void SetUp() override {
    root = fs::temp_directory_path() / ("flumbits-bounded-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  std::string Make(const char* name, size_t size) {
    const fs::path p = root / name;
    std::ofstream(p, std::ios::binary) << std::string(size, 'a');
    return p.string();
  }
};
}  // namespace

TEST_F(BoundedReadTest, OutcomesByWhatIsThere) {
  using Files::ReadOutcome;
  ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0644), 0);
  fs::create_symlink(root / "nowhere", root / "dangling");
  fs::create_symlink("/dev/null", root / "device");
  struct Row {
    std::string path;
    size_t limit;
    ReadOutcome outcome;
    size_t bytes;
  };
  const Row rows[] = {
      {Make("exact", 10), 10, ReadOutcome::Read, 10},
      {Make("empty", 0), 10, ReadOutcome::Read, 0},
      {Make("over", 11), 10, ReadOutcome::TooLarge, 0},
      {(root / "missing").string(), 10, ReadOutcome::Missing, 0},
      {(root / "dangling").string(), 10, ReadOutcome::Missing, 0},
      {(root / "fifo").string(), 10, ReadOutcome::NotRegularFile, 0},  // opening it would wait for a writer
      {(root / "device").string(), 10, ReadOutcome::NotRegularFile, 0},
      {root.string(), 10, ReadOutcome::NotRegularFile, 0},
      {(root / "exact" / "below").string(), 10, ReadOutcome::Failed, 0},  // a file is in the way
      // A file that says it is empty and is not: the read itself stops one byte past the limit.
      {"/proc/self/maps", 16, ReadOutcome::TooLarge, 0},
  };
  for (const Row& row : rows) {
    const Files::FileContent c = Files::ReadRegularFile(row.path, row.limit);
    EXPECT_EQ(c.outcome, row.outcome) << row.path;
    EXPECT_EQ(c.bytes.size(), row.bytes) << row.path;
    EXPECT_EQ(c.error.empty(), row.outcome == ReadOutcome::Read || row.outcome == ReadOutcome::Missing)
        << row.path << ": " << c.error;
  }
  EXPECT_TRUE(log.messages().empty());  // the caller says what each outcome means
}

TEST_F(BoundedReadTest, LeftoverTemporariesOfOneTargetAreRemoved) {
  const std::string target = (root / "save.bin").string();
  ASSERT_TRUE(Files::WriteAllText(target, "whole"));
  // A write of this process leaves nothing behind.
  EXPECT_EQ(Files::RemoveLeftoverTemporaries(target), 0);
  Make("save.bin.tmp-4194305-0", 3);                                          // a process that is gone
  Make(("save.bin.tmp-" + std::to_string(::getpid()) + "-99").c_str(), 3);    // an earlier write of ours
  Make(("save.bin.tmp-" + std::to_string(::getppid()) + "-1").c_str(), 3);    // a process that runs
  Make("save.bin.tmp-4194305", 3);
  Make("save.bin.tmp-x-1", 3);
  Make("other.bin.tmp-4194305-0", 3);
  EXPECT_EQ(Files::RemoveLeftoverTemporaries(target), 2);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(root)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  std::vector<std::string> kept = {"other.bin.tmp-4194305-0", "save.bin",
                                   "save.bin.tmp-" + std::to_string(::getppid()) + "-1", "save.bin.tmp-4194305",
                                   "save.bin.tmp-x-1"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(left, kept);
}
