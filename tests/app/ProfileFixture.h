#pragma once
// An engine whose persistent data folder is the test's own fresh folder.

#include <filesystem>
#include <fstream>
#include <iterator>

#include "TestFolders.h"
#include "app/ManagerUser.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/Platform.h"

class ProfileTest : public EngineTest {
 protected:
  std::filesystem::path dir;

  // The test's own folder, removed after the engine has gone (and with it any write of the cache
  // still under way away from the frame).
  void SetUp() override {
    dir = TestFolders::Current();
    Platform::SetDataPaths(dir.string(), (dir / "cache").string());
    ManagerUser::UserInfo.reset();
  }
  void TearDown() override { ManagerUser::UserInfo.reset(); }
  std::filesystem::path saveFile() const { return dir / "Saves" / "UserInfo_flumbits.binary"; }
  std::vector<uint8_t> ReadSave() const {
    std::ifstream in(saveFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void WriteSave(const std::vector<uint8_t>& bytes) const {
    std::filesystem::create_directories(saveFile().parent_path());
    std::ofstream out(saveFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};
