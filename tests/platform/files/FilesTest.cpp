/*
 * Exercises the file helpers against real folders and checks the returned value, the error text
 * and the log together. Each fixture test works below a scratch folder of its own: SetUp makes it,
 * At turns a short name into a path inside it, and TearDown deletes it. Entries lists what a call
 * left behind, which is how leftover temporary files show up, and ErrorMentions searches the
 * errors captured in log. Two tests change state that outlives a call, the process's file size
 * limit and the folder's permissions, and put it back before they check results.
 */
#include "platform/files/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Platform.h"

namespace fs = std::filesystem;

namespace {
// A fresh folder per test, removed afterwards.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart, and the test name keeps
    // the tests of one program apart. The test name therefore becomes part of each path, and of
    // any error text that quotes the path.
    root = (fs::temp_directory_path() / ("flumbits-files-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name()))
               .string();
    // A process id can come round again, so a folder left by an earlier run that crashed is
    // cleared first.
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override {
    std::error_code ec;
    // A test may have taken the write permission from the folder, and without it the entries
    // inside cannot be removed. Both calls take an error code, so a failed clean-up does not
    // throw.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root, ec);
  }
  std::string At(const std::string& name) const { return Files::PathCombine(root, name); }
  // Files in the folder other than the ones named, e.g. temporary files left behind.
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(root)) out.push_back(e.path().filename().string());
    // A directory iterator gives no particular order, so the names are sorted to let tests compare
    // the whole list exactly.
    std::sort(out.begin(), out.end());
    return out;
  }

  // True when some error in the log mentions the text.
  bool ErrorMentions(std::string_view text) const {
    for (const std::string& e : log.texts(LogLevel::Error))
      if (e.find(text) != std::string::npos) return true;
    return false;
  }

  std::string root;
  LogCapture log;
};
}  // namespace

TEST(PathCombineTest, JoinsWithTheSeparator) {
  struct Case {
    const char* a;
    const char* b;
    const char* expected;
  } cases[] = {
      {"data", "Saves", "data/Saves"},
      {"data/", "Saves", "data/Saves"},
      {"/home/u/.local/share/flumbits", "Saves", "/home/u/.local/share/flumbits/Saves"},
      {"data", "", "data"},
      {"", "Saves", "Saves"},
      {"data", "/abs/file", "/abs/file"},
      {"a/b", "c/d.binary", "a/b/c/d.binary"},
  };
  // A second path that is absolute replaces the first one entirely, and a slash already at the end
  // of the first is not doubled.
  for (const Case& c : cases) EXPECT_EQ(Files::PathCombine(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

TEST_F(FilesTest, WriteThenReadBackBytesAndText) {
  // The zeros at the start and in the middle would cut the content short if it were handled as a C
  // string, and 128 and 255 lie outside ASCII.
  std::vector<uint8_t> bytes{0, 1, 2, 255, 0, 128};
  ASSERT_TRUE(Files::WriteAllBytes(At("save.binary"), bytes));
  EXPECT_TRUE(Files::FileExists(At("save.binary")));
  EXPECT_FALSE(Files::DirectoryExists(At("save.binary")));
  auto read = Files::ReadAllBytes(At("save.binary"));
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, bytes);

  ASSERT_TRUE(Files::WriteAllText(At("note.txt"), "héllo\nworld"));
  EXPECT_EQ(Files::ReadAllText(At("note.txt")).value_or(""), "héllo\nworld");

  // An empty file is a file.
  ASSERT_TRUE(Files::WriteAllBytes(At("empty"), {}));
  EXPECT_TRUE(Files::FileExists(At("empty")));
  EXPECT_EQ(Files::ReadAllBytes(At("empty")).value().size(), 0u);
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(FilesTest, ReplacingKeepsOnlyTheNewContentAndNoTemporaryFiles) {
  // The second text is shorter on purpose: writing over the old file without truncating it would
  // leave the tail of the first version behind.
  ASSERT_TRUE(Files::WriteAllText(At("f"), "a much longer first version of the file"));
  ASSERT_TRUE(Files::WriteAllText(At("f"), "short"));
  EXPECT_EQ(Files::ReadAllText(At("f")).value(), "short");
  EXPECT_EQ(Entries(), std::vector<std::string>{"f"});
}

TEST_F(FilesTest, ReplacingKeepsThePermissionsOfTheOldFile) {
  ASSERT_TRUE(Files::WriteAllText(At("f"), "one"));
  // A replacement made as a new file would normally get its permissions from the umask, so the old
  // ones have to be carried over. Without that, a private file could become readable by others
  // after a save.
  fs::permissions(At("f"), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(Files::WriteAllText(At("f"), "two"));
  EXPECT_EQ(fs::status(At("f")).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FilesTest, MissingFileReadGivesAnErrorText) {
  std::string error;
  EXPECT_FALSE(Files::FileExists(At("nothing")));
  auto read = Files::ReadAllBytes(At("nothing"), &error);
  EXPECT_FALSE(read);
  // The text must name both the file and the system's reason, and the same failure must reach the
  // log even though the caller asked for the text.
  EXPECT_NE(error.find("nothing"), std::string::npos) << error;
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  EXPECT_TRUE(ErrorMentions("nothing"));

  // Cleared so that the last check sees the text of the second call and not what the first one
  // left.
  error.clear();
  EXPECT_FALSE(Files::ReadAllText(At("nothing"), &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(FilesTest, ReadingAFolderIsAnError) {
  fs::create_directories(At("dir"));
  std::string error;
  // On Linux a folder can be opened for reading and only the read itself fails, with "Is a
  // directory". The word "folder" therefore has to come from the helper's own message; the capital
  // F in this test's name, which is part of the path, does not match.
  EXPECT_FALSE(Files::ReadAllBytes(At("dir"), &error));
  EXPECT_NE(error.find("folder"), std::string::npos) << error;
  EXPECT_FALSE(Files::FileExists(At("dir")));
}

TEST_F(FilesTest, CreatesNestedDirectories) {
  std::string deep = Files::PathCombine(At("a"), "b/c/d");
  EXPECT_FALSE(Files::DirectoryExists(deep));
  ASSERT_TRUE(Files::CreateDirectory(deep));
  EXPECT_TRUE(Files::DirectoryExists(deep));
  EXPECT_TRUE(Files::DirectoryExists(At("a/b")));
  // Again: it is there already, which is fine.
  EXPECT_TRUE(Files::CreateDirectory(deep));
  EXPECT_TRUE(Files::WriteAllText(Files::PathCombine(deep, "x"), "x"));
}

TEST_F(FilesTest, CreatingADirectoryWhereAFileIsFails) {
  ASSERT_TRUE(Files::WriteAllText(At("blocker"), "I am a file"));
  std::string error;
  EXPECT_FALSE(Files::CreateDirectory(Files::PathCombine(At("blocker"), "sub"), &error));
  EXPECT_FALSE(error.empty());
  // Success for a path that exists already holds only for folders; a file in that place is an
  // error and keeps its content.
  EXPECT_FALSE(Files::CreateDirectory(At("blocker"), &error));
  EXPECT_EQ(Files::ReadAllText(At("blocker")).value(), "I am a file");
  EXPECT_FALSE(Files::CreateDirectory(""));
}

// A name longer than the file system allows makes every look-up fail, not just the creation.
TEST_F(FilesTest, CreatingADirectoryWithAnOverlongNameFailsWithoutThrowing) {
  // Common Linux file systems allow 255 bytes in a name, so 300 is refused with an error other
  // than "not found".
  std::string tooLong = At(std::string(300, 'n'));
  std::string error;
  // Starts as true so that a call which throws before assigning cannot pass the check for false.
  bool created = true;
  EXPECT_NO_THROW(created = Files::CreateDirectory(tooLong, &error));
  EXPECT_FALSE(created);
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(ErrorMentions("cannot create the folder"));
}

TEST_F(FilesTest, DeleteRemovesAFileAndToleratesAMissingOne) {
  ASSERT_TRUE(Files::WriteAllText(At("gone"), "x"));
  EXPECT_TRUE(Files::DeleteFile(At("gone")));
  EXPECT_FALSE(Files::FileExists(At("gone")));
  // Deleting is about the end state: a file that is gone already counts as success and logs no
  // error.
  EXPECT_TRUE(Files::DeleteFile(At("gone")));
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());

  fs::create_directories(At("dir"));
  std::string error;
  // The folder is empty, so the C library's remove would delete it; the helper has to refuse it
  // explicitly.
  EXPECT_FALSE(Files::DeleteFile(At("dir"), &error));
  EXPECT_TRUE(Files::DirectoryExists(At("dir")));
  EXPECT_NE(error.find("folder"), std::string::npos);
}

TEST_F(FilesTest, WriteOntoAFolderFailsAndLeavesItAlone) {
  fs::create_directories(At("target/inner"));
  std::string error;
  EXPECT_FALSE(Files::WriteAllText(At("target"), "new", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(Files::DirectoryExists(At("target/inner")));
  EXPECT_TRUE(ErrorMentions("target"));
  // Whatever the failed write had created next to the target must be gone again.
  EXPECT_EQ(Entries(), std::vector<std::string>{"target"});
}

TEST_F(FilesTest, WriteIntoAMissingFolderFails) {
  std::string error;
  // Writing does not create missing parent folders; callers use CreateDirectory first.
  EXPECT_FALSE(Files::WriteAllText(At("no/such/folder/file"), "x", &error));
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  EXPECT_FALSE(Files::WriteAllText("", "x"));
}

// The write runs out of room halfway (the process may write at most 16 bytes to a file): the temporary
// file is thrown away and the old content is untouched. This works for every user, root included.
TEST_F(FilesTest, WriteThatFailsHalfwayLeavesTheOldContentIntact) {
  const std::string old = "old content";
  ASSERT_TRUE(Files::WriteAllText(At("save"), old));

  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with an error code that the helper can report.
  auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered. An unprivileged process may raise it again up to the unchanged
  // hard limit, which is what makes restoring it possible. The old content has 11 bytes and fits,
  // the 4096 new ones do not.
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  // The outcome is kept and checked after the restore, because the limit applies to every file the
  // process writes, a test report included.
  bool written = Files::WriteAllBytes(At("save"), std::vector<uint8_t>(4096, 'n'), &error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Files::ReadAllText(At("save")).value(), old);
  EXPECT_EQ(Entries(), std::vector<std::string>{"save"});
  EXPECT_TRUE(ErrorMentions("cannot write"));
}

TEST_F(FilesTest, WriteIntoAReadOnlyFolderFailsAndKeepsTheOldContent) {
  if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind root";
  ASSERT_TRUE(Files::WriteAllText(At("save"), "old"));
  // Without write permission no entry can be added or renamed in the folder, while the execute
  // permission still lets files inside be reached. The old file itself stays writable, so writing
  // straight into it would succeed; the expected failure shows that a save needs a new entry.
  fs::permissions(root, fs::perms::owner_read | fs::perms::owner_exec);
  std::string error;
  EXPECT_FALSE(Files::WriteAllText(At("save"), "new", &error));
  fs::permissions(root, fs::perms::owner_all);
  EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
  EXPECT_EQ(Files::ReadAllText(At("save")).value(), "old");
}

TEST(FilesDataFoldersTest, FollowThePlatformSettings) {
  Engine engine;
  Platform::SetDataPaths("/tmp/persist", "/tmp/cachefolder");
  EXPECT_EQ(Files::persistentDataPath(), "/tmp/persist");
  EXPECT_EQ(Files::temporaryCachePath(), "/tmp/cachefolder");
}
