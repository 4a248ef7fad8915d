// The main of every test program: each test gets a folder of its own under the temporary folder,
// with "data" and "cache" in it, which every engine made during the test keeps its saves and its
// cache in; the folder goes when the test ends. So a test never sees what another left, and a run
// leaves nothing behind in the folder it was started from.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TestFolders.h"
#include "platform/core/Engine.h"

namespace {
std::filesystem::path current;

class FolderPerTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    static int count = 0;
    current = std::filesystem::temp_directory_path() /
              ("flumbits-test-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    std::error_code ec;
    std::filesystem::remove_all(current, ec);
    std::filesystem::create_directories(current / "data", ec);
    std::filesystem::create_directories(current / "cache", ec);
    savedData_ = Engine::DeviceSettings::defaultDataPath;
    savedCache_ = Engine::DeviceSettings::defaultCachePath;
    Engine::DeviceSettings::defaultDataPath = (current / "data").string();
    Engine::DeviceSettings::defaultCachePath = (current / "cache").string();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    Engine::DeviceSettings::defaultDataPath = savedData_;
    Engine::DeviceSettings::defaultCachePath = savedCache_;
    std::error_code ec;
    std::filesystem::remove_all(current, ec);
    current.clear();
  }

 private:
  std::string savedData_, savedCache_;
};
}  // namespace

namespace TestFolders {
const std::filesystem::path& Current() { return current; }
}  // namespace TestFolders

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FolderPerTest);
  return RUN_ALL_TESTS();
}
