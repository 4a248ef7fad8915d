#pragma once
// The folder of the test now running (see TestMain.cpp): made empty when the test starts, with
// "data" and "cache" in it, and removed when the test ends. Engines made during the test keep their
// saves and their cache there; a test that writes files of its own may write them there too.

#include <filesystem>

namespace TestFolders {
const std::filesystem::path& Current();
}  // namespace TestFolders
