// A short soak of the built program: the monkey for a minute of game time on every scene but two
// overlays, and the built-in player from the first scene with the invariants checked. Each run must end
// with status 0 and its summary; a breach prints the monkey's message, which names the seed to replay.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/Scenes.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* kSeconds = "60";
constexpr const char* kSeed = "20261224";

struct Outcome {
  int status = -1;
  std::string out, err;
};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Outcome RunProgram(const std::string& label, const std::string& args, const std::string& seconds = kSeconds,
                   const std::string& logLevel = "warning") {
  const char* bin = std::getenv("FLUMBITS_BIN");
  if (!bin) {
    ADD_FAILURE() << "FLUMBITS_BIN names the folder of the flumbits program";
    return {};
  }
  const fs::path folder = fs::temp_directory_path() / ("flumbits-soak-" + std::to_string(::getpid()) + "-" + label);
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path out = folder / "out.txt", err = folder / "err.txt";
  const std::string command = std::string("'").append((fs::path(bin) / "flumbits").string()) + "' --headless --log " + logLevel +
                              " --seconds " + seconds + " --seed " + kSeed + " --data-dir '" +
                              (folder / "data").string() + "' " + args + " >'" + out.string() + "' 2>'" + err.string() +
                              "' </dev/null";
  const int raw = std::system(command.c_str());
  Outcome o;
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  o.out = Slurp(out);
  o.err = Slurp(err);
  fs::remove_all(folder);
  return o;
}

// Overlays that only open on top of a running game, whose application root (tween runner, sound,
// wallet) they use: started alone they are not a state the game can be in (the shop slides its panel
// away with the root's tween runner when it closes). The other overlays (the parental gate, the test
// overlays) start alone cleanly and are soaked too.
const std::set<std::string> kNotAlone = {"FinishScreen", "Transition", "Shop"};

std::vector<std::string> SoakedScenes() {
  std::vector<std::string> scenes;
  for (const std::string& s : SceneNames())
    if (!kNotAlone.count(s)) scenes.push_back(s);
  return scenes;
}

class SoakTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SoakTest, TheMonkeyPlaysAMinuteWithEveryInvariantKept) {
  const Outcome o = RunProgram(GetParam(), "--monkey --scene " + GetParam());
  EXPECT_EQ(o.status, 0) << o.err.substr(0, 4000);
  EXPECT_NE(o.out.find("monkey: "), std::string::npos) << o.out;
  EXPECT_NE(o.out.find(" 3600 frames, peak objects "), std::string::npos) << o.out;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SoakTest, ::testing::ValuesIn(SoakedScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(AutoplaySoakTest, TheBuiltInPlayerPlaysAMinuteFromTheStartWithEveryInvariantKept) {
  const Outcome o = RunProgram("autoplay", "--autoplay --monkey");
  EXPECT_EQ(o.status, 0) << o.err.substr(0, 4000);
  EXPECT_NE(o.out.find("autoplay: "), std::string::npos) << o.out;
  EXPECT_NE(o.out.find(" 3600 frames, peak objects "), std::string::npos) << o.out;
}

TEST(AutoplaySoakTest, TheBuiltInPlayerPlaysAMinuteOfTheBathWithEveryInvariantKept) {
  // From the bath's own start: its sponges, shampoos and showers, which a run from the splash reaches
  // only after a minute.
  const Outcome o = RunProgram("autoplay-bath", "--autoplay --monkey --scene Washing", kSeconds, "info");
  EXPECT_EQ(o.status, 0) << o.err.substr(0, 4000);
  EXPECT_NE(o.err.find("info: autoplay: scrub the character with sponge "), std::string::npos) << o.err.substr(0, 4000);
  EXPECT_NE(o.err.find("info: autoplay: spray shower "), std::string::npos) << o.err.substr(0, 4000);
  EXPECT_NE(o.out.find(" 3600 frames, peak objects "), std::string::npos) << o.out;
}

// One run of the built-in player: the lines of its log that tell what happened (its actions, the
// scene changes, the shows, the end) and the picture at `shotAt` seconds.
std::pair<std::string, std::string> Played(const std::string& label, const std::string& args, const char* seconds,
                                           const std::string& shotAt) {
  const fs::path shot =
      fs::temp_directory_path() / ("flumbits-replay-" + std::to_string(::getpid()) + "-" + label + ".png");
  const Outcome o = RunProgram(label, "--autoplay " + args + " --screenshot '" + shot.string() + "@" + shotAt + "'",
                               seconds, "info");
  EXPECT_EQ(o.status, 0) << o.err.substr(0, 2000);
  const std::string picture = Slurp(shot);
  fs::remove(shot);
  EXPECT_GT(picture.size(), 1000u);
  std::string lines;
  std::istringstream in(o.err);
  for (std::string line; std::getline(in, line);)
    for (const char* kept : {"info: autoplay: ", "info: scene loaded: ", "info: show started: ", "info: Played "})
      if (line.rfind(kept, 0) == 0) lines += line + "\n";
  return {lines, picture};
}

// With one seed, two runs play the same game: the same actions, scene changes and shows, and the
// same picture in the same frame.
TEST(ReplayTest, TheSameSeedPlaysTheSameGame) {
  // The two runs at once: they share nothing but the program.
  auto other = std::async(std::launch::async, Played, "replay-b", "", "30", "28");
  const auto [firstLog, firstPicture] = Played("replay-a", "", "30", "28");
  const auto [secondLog, secondPicture] = other.get();
  EXPECT_NE(firstLog.find("info: autoplay: pull the lever"), std::string::npos) << firstLog;
  EXPECT_NE(firstLog.find("info: Played 1800 frames"), std::string::npos) << firstLog;
  EXPECT_EQ(firstLog, secondLog);
  EXPECT_TRUE(firstPicture == secondPicture) << "the frames at 28 s differ";
}

// The same in the bath, where the player scrubs and sprays: the picture while a shower sprays.
TEST(ReplayTest, TheSameSeedPlaysTheSameBath) {
  auto other = std::async(std::launch::async, Played, "replay-bath-b", "--scene Washing", "30", "23");
  const auto [firstLog, firstPicture] = Played("replay-bath-a", "--scene Washing", "30", "23");
  const auto [secondLog, secondPicture] = other.get();
  EXPECT_NE(firstLog.find("info: autoplay: scrub the character with sponge "), std::string::npos) << firstLog;
  EXPECT_NE(firstLog.find("info: autoplay: spray shower "), std::string::npos) << firstLog;
  EXPECT_EQ(firstLog, secondLog);
  EXPECT_TRUE(firstPicture == secondPicture) << "the frames at 23 s differ";
}

}  // namespace
