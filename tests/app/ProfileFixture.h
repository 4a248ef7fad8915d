/*
 * Gives each test its own save folder and access to the raw bytes of the save, so a test can plant
 * a file before DataLoad and check what was written afterwards.
 */
#pragma once
// An engine whose persistent data folder is a fresh temporary folder.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "app/ManagerUser.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/Platform.h"

class ProfileTest : public EngineTest {
 protected:
  std::filesystem::path dir;

  void SetUp() override {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("flumbits-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    Platform::SetDataPaths(dir.string(), (dir / "cache").string());
    // UserInfo is static and outlives a test; without this reset and the one in TearDown, one
    // test's profile would reach the next.
    ManagerUser::UserInfo.reset();
  }
  void TearDown() override {
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    ManagerUser::UserInfo.reset();
  }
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
