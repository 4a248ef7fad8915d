// The layers of the code base and what each may include, checked over every source file.
//
// Lowest first; a file may include headers of its own layer and the layers below it, never of a
// layer above. Folders on one rung are separate (neither includes the other) unless the table
// pairs them. platform/sdl is the desktop backend, platform/web the browser's: only game/ (and each
// backend itself) include them, and neither includes the other.
// Game logic (toolkit, app, shell, inventory, lab, bath, effects) includes no SDL, Box2D, curl or
// pugixml header: those stay behind the platform's own interfaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
  const char* folder;  // relative to the repository root
  int rung;
  bool gameLogic;
};

// Longer folders first where one lies inside another (platform/base before platform).
const Layer kLayers[] = {
    {"platform/base", 0, false},
    {"platform/nrbf", 1, false},
    {"platform/skeleton", 1, false},
    {"platform/sdl", 3, false},
    {"platform/web", 3, false},
    {"platform", 2, false},  // the rest: core, physics, render, ui, net, raster...
    {"toolkit", 4, true},
    {"app", 5, true},
    {"shell", 6, true},
    {"inventory", 7, true},
    {"lab", 8, true},
    {"bath", 8, true},
    {"effects", 8, true},
    {"content", 9, false},
    {"game", 10, false},
};

// Folders of one rung that may include each other.
const std::pair<const char*, const char*> kSiblings[] = {{"bath", "effects"}};

// Header paths of the outside libraries game logic must not see.
const char* const kOutsideLibraries[] = {"SDL", "box2d", "curl", "pugixml"};

bool Under(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

const Layer* LayerOf(const std::string& path) {
  for (const Layer& layer : kLayers)
    if (Under(path, layer.folder)) return &layer;
  return nullptr;
}

bool Siblings(const Layer& a, const Layer& b) {
  for (auto [x, y] : kSiblings)
    if ((a.folder == std::string(x) && b.folder == std::string(y)) ||
        (a.folder == std::string(y) && b.folder == std::string(x)))
      return true;
  return false;
}

std::string Describe(const Layer& layer) {
  return std::string(layer.folder) + " (rung " + std::to_string(layer.rung) + ")";
}

// Why the file at `from` (a path relative to the repository root) may not include `header` (a
// path relative to the root for the project's own headers, as written for an outside library),
// or nothing when it may.
std::optional<std::string> Violation(const std::string& from, const std::string& header, bool outside) {
  const Layer* own = LayerOf(from);
  if (!own) return std::nullopt;
  if (outside) {
    if (!own->gameLogic) return std::nullopt;
    for (const char* library : kOutsideLibraries) {
      std::string lower = header;
      std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
      std::string name = library;
      std::transform(name.begin(), name.end(), name.begin(), ::tolower);
      if (lower.rfind(name, 0) == 0)
        return std::string("game logic (") + own->folder + ") includes no " + library +
               " header; go through the platform's own interface";
    }
    return std::nullopt;
  }
  const Layer* target = LayerOf(header);
  if (!target || target == own) return std::nullopt;
  if (std::string(target->folder) == "platform/sdl" && std::string(own->folder) != "game")
    return "only game/ includes the desktop backend platform/sdl; " + Describe(*own) + " may not";
  if (std::string(target->folder) == "platform/web" && std::string(own->folder) != "game")
    return "only game/ includes the browser backend platform/web; " + Describe(*own) + " may not";
  if (target->rung > own->rung) return Describe(*own) + " may not include the layer above it, " + Describe(*target);
  if (target->rung == own->rung && !Siblings(*own, *target))
    return Describe(*own) + " and " + Describe(*target) + " are separate folders of one rung";
  return std::nullopt;
}

}  // namespace

TEST(Layering, TheRulesAllowAndRefuseWhatTheTableSays) {
  struct Row {
    const char* from;
    const char* header;
    bool outside;
    bool allowed;
  };
  const Row rows[] = {
      {"platform/core/Engine.cpp", "platform/base/Log.h", false, true},
      {"platform/core/Engine.cpp", "platform/core/Engine.h", false, true},
      {"platform/raster/Rows.cpp", "platform/core/Engine.h", false, true},  // a folder made later
      {"platform/base/Log.cpp", "platform/core/Engine.h", false, false},
      {"platform/skeleton/Skeleton.cpp", "platform/nrbf/Reader.h", false, false},
      {"platform/skeleton/Skeleton.cpp", "platform/render/DrawList.h", false, false},
      {"platform/ui/Button.cpp", "toolkit/fades/Fade.h", false, false},
      {"toolkit/a.cpp", "platform/sdl/SdlAudio.h", false, false},
      {"game/main.cpp", "platform/sdl/SdlAudio.h", false, true},
      {"game/WebMain.cpp", "platform/web/WebPlayer.h", false, true},
      {"app/Main.cpp", "platform/web/WebPlayer.h", false, false},
      {"platform/web/WebPlayer.cpp", "platform/sdl/Player.h", false, false},
      {"platform/sdl/SdlAudio.cpp", "platform/sdl/SdlAudio.h", false, true},
      {"app/Main.cpp", "toolkit/fades/Fade.h", false, true},
      {"app/Main.cpp", "shell/Store.h", false, false},
      {"shell/Lobby.cpp", "content/scenes/Lobby.h", false, false},
      {"lab/Maze.cpp", "bath/Bath.h", false, false},
      {"bath/Bath.cpp", "effects/Show.h", false, true},
      {"effects/Show.cpp", "bath/Bath.h", false, true},
      {"effects/Show.cpp", "inventory/Item.h", false, true},
      {"inventory/Item.cpp", "lab/Lab.h", false, false},
      {"content/scenes/Lab.cpp", "lab/Lab.h", false, true},
      {"content/scenes/Lab.cpp", "game/CommandLine.h", false, false},
      {"toolkit/a.cpp", "SDL2/SDL.h", true, false},
      {"bath/a.cpp", "box2d/box2d.h", true, false},
      {"shell/Store.cpp", "curl/curl.h", true, false},
      {"app/a.cpp", "pugixml.hpp", true, false},
      {"platform/physics/World.cpp", "box2d/box2d.h", true, true},
      {"platform/sdl/Sdl.cpp", "SDL2/SDL.h", true, true},
      {"app/a.cpp", "string", true, true},
      {"tests/app/a.cpp", "content/scenes/Lab.h", false, true},  // tests are outside the layers
  };
  for (const Row& row : rows) {
    auto why = Violation(row.from, row.header, row.outside);
    EXPECT_EQ(!why.has_value(), row.allowed) << row.from << " includes " << row.header << (why ? ": " + *why : "");
  }
}

TEST(Layering, NoSourceFileIncludesAboveItsLayer) {
  const fs::path root = FLUMBITS_SOURCE_DIR;
  const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<std::string> failures;
  int files = 0;
  for (const Layer& layer : kLayers) {
    const fs::path folder = root / layer.folder;
    if (!fs::exists(folder)) continue;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
      const std::string ext = item.path().extension().string();
      if (!item.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp")) continue;
      const std::string from = fs::relative(item.path(), root).generic_string();
      if (LayerOf(from) != &layer) continue;  // counted with the deeper folder it lies in
      ++files;
      std::ifstream in(item.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const bool outside = m[1] == "<";
        std::string header = m[2];
        if (!outside && !LayerOf(header)) {
          // A path beside the including file.
          fs::path beside = (item.path().parent_path() / header).lexically_normal();
          if (fs::exists(beside)) header = fs::relative(beside, root).generic_string();
        }
        if (auto why = Violation(from, header, outside))
          failures.push_back(from + ":" + std::to_string(number) + " includes " + (outside ? "<" : "\"") + m[2].str() +
                             (outside ? ">" : "\"") + ": " + *why);
      }
    }
  }
  EXPECT_GT(files, 100) << "the source tree was not found under " << root;
  std::string all;
  for (const std::string& f : failures) all += "\n  " + f;
  EXPECT_TRUE(failures.empty()) << failures.size() << " includes break the layering:" << all;
}

// The bath and its shows may include each other, but the showers stay below the shows: what a
// shower needs of the running show (its resting animation) it asks of the bath's controller, so no
// circle runs Shower -> show -> ShowerManager -> Shower.
TEST(Layering, TheShowersIncludeNothingOfTheShows) {
  const fs::path root = FLUMBITS_SOURCE_DIR;
  const std::regex include(R"re(^\s*#\s*include\s*"(effects/[^"]+)")re");
  std::vector<std::string> found;
  int files = 0;
  for (const char* file : {"bath/Shower.h", "bath/Shower.cpp", "bath/ShowerManager.h", "bath/ShowerManager.cpp"}) {
    std::ifstream in(root / file);
    if (!in) continue;
    ++files;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      if (std::smatch m; std::regex_search(line, m, include))
        found.push_back(std::string(file) + ":" + std::to_string(number) + " " + m[1].str());
  }
  EXPECT_EQ(files, 4);
  std::string all;
  for (const std::string& f : found) all += "\n  " + f;
  EXPECT_TRUE(found.empty()) << "the showers include the shows:" << all;
}
