// flumbits-icons DIR: writes the program's icon into DIR as an icon theme's folders
// (DIR/16x16/apps/NAME.png up to DIR/512x512/apps/NAME.png), for the build to install.

#include <cstdio>
#include <filesystem>
#include <string>

#include "content/art/AppIcon.h"
#include "platform/base/PngFile.h"

#ifndef FLUMBITS_APP_ID
#error "FLUMBITS_APP_ID names the icon (set by game/CMakeLists.txt)"
#endif

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: flumbits-icons DIR\n", stderr);
    return 2;
  }
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string side = std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string file = (folder / (std::string(FLUMBITS_APP_ID) + ".png")).string();
    if (ec || !PngFile::Write(AppIcon::Draw(size), file)) {
      std::fprintf(stderr, "flumbits-icons: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
