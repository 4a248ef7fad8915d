// The built `flumbits` program, run as a newcomer would: headless with a screenshot, with bad
// options, asking for help, and without a display.

#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/base/PngFile.h"

namespace {
namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out, err;
};

class ExecutableTest : public ::testing::Test {
 protected:
  fs::path folder;
  std::string binary;

  void SetUp() override {
    const char* bin = std::getenv("FLUMBITS_BIN");
    ASSERT_NE(bin, nullptr) << "FLUMBITS_BIN names the folder of the flumbits program";
    binary = fs::absolute(fs::path(bin) / "flumbits").string();
    ASSERT_TRUE(fs::exists(binary)) << binary;
    // The process id keeps two runs of the suite on one machine (debug and sanitizer) apart.
    folder = fs::temp_directory_path() /
             ("flumbits-exe-" + std::to_string(::getpid()) + "-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Runs the program with `args` after the environment changes in `envPrefix` (for `env`).
  Outcome Run(const std::string& args, const std::string& envPrefix = "") {
    const fs::path out = folder / "stdout.txt", err = folder / "stderr.txt";
    const std::string command = "env " + envPrefix + " '" + binary + "' " + args + " >'" + out.string() + "' 2>'" +
                                err.string() + "' </dev/null";
    const int raw = std::system(command.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = Slurp(out);
    o.err = Slurp(err);
    return o;
  }
  // For runs that start SDL's video or audio (an environment assignment for `env`): the system's
  // D-Bus library, which SDL loads there, keeps an allocation to the end that the leak checker of
  // the sanitizer build would report.
  std::string SystemLeaksAllowed() const {
    const fs::path file = folder / "lsan.supp";
    std::ofstream(file) << "leak:libdbus-1.so\n";
    return "LSAN_OPTIONS=print_suppressions=0:suppressions='" + file.string() + "'";
  }
  std::string Folders() const {
    return "--data-dir '" + (folder / "data").string() + "' --cache-dir '" + (folder / "cache").string() + "'";
  }
};

TEST_F(ExecutableTest, HeadlessRunOfTheDemoWritesTheScreenshot) {
  const fs::path shot = folder / "out.png";
  const Outcome o =
      Run("--scene Demo --headless --seconds 1 --seed 7 --screenshot '" + shot.string() + "@0.5' " + Folders());
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.err.find("info: Random seed 7 "), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("info: scene loaded: Demo"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("info: Demo: a ball, a bunny"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("info: Screenshot at 0.50 s written to " + shot.string()), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("info: Played 60 frames, 1.00 s of game time"), std::string::npos) << o.err;
  EXPECT_EQ(o.err.find("error:"), std::string::npos) << o.err;
  EXPECT_TRUE(fs::is_directory(folder / "data"));
  EXPECT_TRUE(fs::is_directory(folder / "cache"));

  Picture picture;
  ASSERT_TRUE(PngFile::Read(shot.string(), picture));
  EXPECT_EQ(picture.width(), 1280);
  EXPECT_EQ(picture.height(), 720);
  // A drawn scene, not a blank frame: many colours, sky at the top and grass at the bottom.
  std::set<uint32_t> colours;
  for (const Rgba8& p : picture.pixels()) colours.insert(p.r | (p.g << 8) | (p.b << 16));
  EXPECT_GT(colours.size(), 500u);
  const Rgba8 top = picture.at(20, 20), bottom = picture.at(640, 700);
  EXPECT_GT(top.b, top.g);
  EXPECT_GT(bottom.g, bottom.b);
}

TEST_F(ExecutableTest, APlainRunStartsTheApplicationAndKeepsTheProfile) {
  const fs::path shot = folder / "splash.png";
  const Outcome first = Run("--headless --seconds 3 --device-language Spanish --device-culture es-MX --screenshot '" +
                            shot.string() + "@2' " + Folders());
  ASSERT_EQ(first.status, 0) << first.err;
  for (const char* line : {"info: ####### MAIN AWAKE #######", "info: Final language: la",
                           "info: First Time User plays", "info: LANGUAGE: la", "info: scene loaded: Splash (single)"})
    EXPECT_NE(first.err.find(line), std::string::npos) << line << "\n" << first.err;
  EXPECT_EQ(first.err.find("error:"), std::string::npos) << first.err;
  EXPECT_TRUE(fs::exists(folder / "data" / "Saves" / "UserInfo_flumbits.binary"));
  Picture picture;
  ASSERT_TRUE(PngFile::Read(shot.string(), picture));
  std::set<uint32_t> colours;
  for (const Rgba8& p : picture.pixels()) colours.insert(p.r | (p.g << 8) | (p.b << 16));
  EXPECT_GT(colours.size(), 200u);  // the maker's panel, not a blank frame

  const Outcome second = Run("--headless --seconds 1 " + Folders());
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_NE(second.err.find("info: User has already played"), std::string::npos) << second.err;
  EXPECT_NE(second.err.find("info: LANGUAGE: la"), std::string::npos) << second.err;
}

TEST_F(ExecutableTest, TheSameSeedPlaysTheSameFrames) {
  auto frameWithSeed = [this](int seed, const char* name) {
    const fs::path file = folder / name;
    const std::string args = "--scene Demo --headless --seconds 2 --window 320x180 --seed " + std::to_string(seed) +
                             " --screenshot '" + file.string() + "@2' " + Folders();
    EXPECT_EQ(Run(args).status, 0);
    Picture p;
    EXPECT_TRUE(PngFile::Read(file.string(), p));
    return p;
  };
  const Picture a = frameWithSeed(42, "a.png"), b = frameWithSeed(42, "b.png"), c = frameWithSeed(43, "c.png");
  EXPECT_EQ(a.width(), 320);
  EXPECT_TRUE(a.pixels() == b.pixels());
  EXPECT_FALSE(a.pixels() == c.pixels());  // the clouds drift at speeds the seed picks
}

// A bad command line gets one line that names the problem and points at the help, and status 2.
TEST_F(ExecutableTest, BadCommandLinesPrintOneLineAndExitWithTwo) {
  const struct {
    const char* args;
    const char* problem;
  } cases[] = {
      {"--bogus", "unknown option --bogus"},
      {"bogus", "unexpected argument 'bogus'"},
      {"--dt zero", "--dt wants a frame time in seconds from 0.0001 to 1, not 'zero'"},
      {"--dt", "--dt needs a value"},
      {"--headless=yes", "--headless takes no value"},
      {"--screenshot frame.png", "--screenshot wants FILE@T"},
      {"--scene Nowhere --headless", "no scene named 'Nowhere' (scenes: Splash, "},
      {"--headless --dt 1e-300 --seconds 1", "--dt wants a frame time"},
  };
  for (const auto& c : cases) {
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.status, 2) << c.args;
    EXPECT_EQ(o.err.rfind(std::string("flumbits: ") + c.problem, 0), 0u) << c.args << "\n" << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one line: " << o.err;
    EXPECT_NE(o.err.find("; see flumbits --help\n"), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty()) << c.args;
  }
}

TEST_F(ExecutableTest, HelpGoesToStandardOutput) {
  const Outcome o = Run("--help");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out.rfind("Usage: flumbits", 0), 0u);
  EXPECT_TRUE(o.err.empty());
}

TEST_F(ExecutableTest, VersionGoesToStandardOutput) {
  const Outcome o = Run("--version");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out.rfind("flumbits ", 0), 0u) << o.out;
  EXPECT_EQ(o.out.find('\n'), o.out.size() - 1) << o.out;
  EXPECT_TRUE(o.err.empty()) << o.err;
}

// A user without HOME and without an entry in the password database: the saves have no home, and
// the program says so instead of writing them into whatever folder it was started from.
TEST_F(ExecutableTest, WithoutAnyHomeFolderItAsksForADataFolder) {
  if (::geteuid() != 0 || std::system("command -v setpriv >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs root and setpriv to run as a user the password database does not know";
  const std::string stranger = "-u HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME setpriv --reuid=54321 --regid=54321 --clear-groups";
  fs::permissions(folder, fs::perms::all);
  const fs::path start = folder / "start";
  fs::create_directories(start);
  fs::permissions(start, fs::perms::all);
  const Outcome refused = Run("--headless --seconds 0.1", "-C '" + start.string() + "' " + stranger);
  EXPECT_EQ(refused.status, 2) << refused.err;
  EXPECT_NE(refused.err.find("flumbits: no home folder to keep the saves in"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("--data-dir"), std::string::npos) << refused.err;
  EXPECT_TRUE(fs::is_empty(start));  // nothing was written where it started

  const fs::path data = folder / "data";
  const Outcome played = Run("--headless --seconds 0.1 --data-dir '" + data.string() + "'", "-C '" + start.string() + "' " + stranger);
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_TRUE(fs::exists(data / "Saves" / "UserInfo_flumbits.binary"));
  EXPECT_TRUE(fs::is_directory(data / "cache"));
  EXPECT_TRUE(fs::is_empty(start));
}

// DISPLAY names no X server (or a driver that draws nowhere is chosen): the video library would
// fall back to drawing off screen and the game would play unseen. It says how to run headless.
TEST_F(ExecutableTest, AWindowNoOneCanSeeIsRefused) {
  for (const char* env : {"-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4711", "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy",
                          "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen"}) {
    const Outcome o = Run("--seconds 1 " + Folders(), std::string(env) + " " + SystemLeaksAllowed());
    EXPECT_EQ(o.status, 1) << env << "\n" << o.err;
    EXPECT_NE(o.err.find("Cannot show a window: the video driver"), std::string::npos) << env << "\n" << o.err;
    EXPECT_NE(o.err.find("flumbits --headless"), std::string::npos) << env << "\n" << o.err;
  }
}

// In a window without a sound card the game says so once, in its own words: the sound libraries
// print nothing of their own (ALSA's eight lines are the usual ones). A device name that exists
// nowhere makes any machine one without a sound card.
TEST_F(ExecutableTest, WithoutASoundCardThereIsOneWarningAndNothingElse) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xvfb-run (scripts/setup)";
  const Outcome o = Run("--seconds 0.5 " + Folders(),
                        "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=alsa AUDIODEV=flumbits-no-such-card " +
                            SystemLeaksAllowed() + " xvfb-run -a");
  ASSERT_EQ(o.status, 0) << o.err;
  std::istringstream lines(o.err);
  int warnings = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(line.rfind("info: ", 0) == 0 || line.rfind("warning: ", 0) == 0 || line.rfind("error: ", 0) == 0)
        << "a line that is not the game's own: " << line;
    warnings += line.rfind("warning: No sound: ", 0) == 0;
  }
  EXPECT_EQ(warnings, 1) << o.err;
}

TEST_F(ExecutableTest, WithoutADisplayItSaysHowToRunHeadless) {
  const Outcome o = Run("--seconds 1 " + Folders(), "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("No display"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("flumbits --headless"), std::string::npos) << o.err;
}

TEST_F(ExecutableTest, TheDeviceLanguageComesFromTheLocaleUnlessGiven) {
  Outcome o = Run("--headless --seconds 0.1 " + Folders(), "-u LC_ALL -u LC_MESSAGES LANG=es_MX.UTF-8");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.err.find("Device language Spanish, culture 'es-MX'"), std::string::npos) << o.err;
  o = Run("--headless --seconds 0.1 --device-language Basque --device-culture '' " + Folders(), "LANG=es_MX.UTF-8");
  EXPECT_NE(o.err.find("Device language Basque, culture ''"), std::string::npos) << o.err;
}
}  // namespace
