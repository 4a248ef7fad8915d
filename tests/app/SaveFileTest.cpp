// The save file at the edges of the file system: huge files, things that are not files, files out
// of reach, and the temporary files of writes that never finished.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "ProfileFixture.h"
#include "app/UserRecord.h"
#include "platform/nrbf/Reader.h"

namespace {
namespace fs = std::filesystem;

class SaveFileTest : public ProfileTest {
 protected:
  const std::string kNotSaved =
      "The profile is not saved: the save file that could not be read is left as it is for this run";

  std::string base() const { return saveFile().string(); }
  std::vector<uint8_t> StoredProfile() const {
    User u;
    u.Language = "fr";
    u.FirstTime = false;
    u.coins = 12;
    return UserRecord::Serialize(u);
  }
  // Every file beside the save whose name starts with the save's.
  std::vector<std::string> Beside() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(saveFile().parent_path()))
      if (entry.path().filename().string().rfind(saveFile().filename().string(), 0) == 0)
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Loads, then asks for every kind of save the game makes; the profile is a new one in memory.
  void LoadAndTryToSave() {
    auto user = ManagerUser::DataLoad();
    ASSERT_TRUE(user);
    EXPECT_TRUE(user->FirstTime);
    EXPECT_EQ(user->Language, "en");
    EXPECT_TRUE(ManagerUser::SavesHeld());
    user->coins = 3;
    ManagerUser::DataSave();
    ManagerUser::ChangeLanguage("de");
  }
};
}  // namespace

TEST_F(SaveFileTest, AHugeSaveIsDamageAndIsNotReadWhole) {
  // 2 GB that take no room on the disk: moved aside by its size alone, never read into memory.
  fs::create_directories(saveFile().parent_path());
  std::ofstream(saveFile()) << "x";
  fs::resize_file(saveFile(), 2ull << 30);
  auto user = ManagerUser::DataLoad();
  ASSERT_TRUE(user);
  EXPECT_TRUE(user->FirstTime);
  EXPECT_FALSE(ManagerUser::SavesHeld());
  ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u);
  EXPECT_NE(log.texts(LogLevel::Error)[0].find("holds 2147483648 bytes"), std::string::npos)
      << log.texts(LogLevel::Error)[0];
  EXPECT_EQ(fs::file_size(base() + ".damaged"), 2ull << 30);
  User stored;
  std::string error;
  EXPECT_TRUE(UserRecord::Deserialize(ReadSave(), stored, error)) << error;

  // One byte over what the reader takes is damage too; exactly the limit is read (and here refused
  // by the reader for its content, not for its size).
  for (size_t size : {nrbf::kMaxStreamSize + 1, nrbf::kMaxStreamSize}) {
    fs::remove_all(saveFile().parent_path());
    WriteSave(std::vector<uint8_t>(size, 0));
    log.Clear();
    ManagerUser::DataLoad();
    ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u) << size;
    const bool bySize = log.texts(LogLevel::Error)[0].find("more than 262144") != std::string::npos;
    EXPECT_EQ(bySize, size > nrbf::kMaxStreamSize) << log.texts(LogLevel::Error)[0];
    EXPECT_EQ(fs::file_size(base() + ".damaged"), size);
  }
}

TEST_F(SaveFileTest, ASavePathThatIsNotARegularFileIsNeverOpenedNorReplaced) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    fs::file_type type;
  };
  const Case cases[] = {
      // Opening a FIFO for reading would wait for a writer for ever.
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, fs::file_type::fifo},
      {"link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, fs::file_type::symlink},
      {"folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, fs::file_type::directory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(saveFile().parent_path());
    fs::create_directories(saveFile().parent_path());
    c.make(saveFile());
    ManagerUser::UserInfo.reset();
    log.Clear();
    LoadAndTryToSave();
    ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.texts(LogLevel::Error)[0].find("is not a regular file"), std::string::npos)
        << log.texts(LogLevel::Error)[0];
    EXPECT_EQ(log.Count(kNotSaved), 2);
    EXPECT_EQ(fs::symlink_status(saveFile()).type(), c.type);
    EXPECT_EQ(Beside(), std::vector<std::string>{saveFile().filename().string()});
  }
}

// Permission denied (or an input/output error) is not damage: the file may be whole. Run as a user
// who may not read it (the test drops to "nobody" in a child when it runs as root, whom no
// permission stops); the folder stays writable, so moving or replacing the file would succeed.
TEST_F(SaveFileTest, ASaveThatCannotBeReadIsNeitherMovedNorWrittenOver) {
  const std::vector<uint8_t> stored = StoredProfile();
  WriteSave(stored);
  fs::permissions(saveFile().parent_path(), fs::perms::all);
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(saveFile(), fs::perms::none);

  auto check = [this]() -> int {
    int failures = 0;
    LoadAndTryToSave();
    if (::testing::Test::HasFailure()) failures |= 1;
    auto errors = log.texts(LogLevel::Error);
    if (errors.size() != 1 || errors[0].find("Permission denied") == std::string::npos ||
        errors[0].find("leaves the file as it is") == std::string::npos)
      failures |= 2;
    if (log.Count(kNotSaved) != 2) failures |= 4;
    return failures;
  };
  int failures = 0;
  if (::geteuid() != 0) {
    failures = check();
  } else {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
      ::_exit(check());
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    failures = WEXITSTATUS(status);
  }
  EXPECT_EQ(failures, 0) << "1: the profile, 2: the error, 4: the saves refused";
  fs::permissions(saveFile(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadSave(), stored);
  EXPECT_EQ(Beside(), std::vector<std::string>{saveFile().filename().string()});
}

TEST_F(SaveFileTest, TemporariesOfInterruptedWritesAreRemovedAtTheNextStart) {
  WriteSave(StoredProfile());
  const std::string name = saveFile().filename().string();
  // 4194305 is above the largest process id Linux gives; the parent of the test runs.
  const std::string dead = name + ".tmp-4194305-3", dead2 = name + ".tmp-4194305-12";
  const std::string live = name + ".tmp-" + std::to_string(::getppid()) + "-0";
  const std::vector<std::string> others = {name + ".tmp-notes", name + ".tmp-12", name + ".tmp--1", "Other.binary.tmp-4194305-1"};
  for (const std::string& file : {dead, dead2, live})
    std::ofstream(saveFile().parent_path() / file) << "half a save";
  for (const std::string& file : others) std::ofstream(saveFile().parent_path() / file) << "not ours";

  auto user = ManagerUser::DataLoad();
  EXPECT_FALSE(user->FirstTime);
  EXPECT_EQ(user->coins, 12);
  for (const std::string& file : {dead, dead2}) EXPECT_FALSE(fs::exists(saveFile().parent_path() / file)) << file;
  EXPECT_TRUE(fs::exists(saveFile().parent_path() / live));
  for (const std::string& file : others) EXPECT_TRUE(fs::exists(saveFile().parent_path() / file)) << file;
  EXPECT_EQ(log.Count("Removed " + (saveFile().parent_path() / dead).string() + ", left by a write that did not finish"), 1);
  EXPECT_EQ(ReadSave(), StoredProfile());
}
