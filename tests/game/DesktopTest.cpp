// The game as a desktop program: installed into a prefix with its desktop entry, icons and AppStream
// metainfo (both validators pass); one game per data folder (a second start leaves it alone, a
// killed game's lock blocks no one); the window carries the icon.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "platform/base/PngFile.h"

namespace {
namespace fs = std::filesystem;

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

class DesktopTest : public ::testing::Test {
 protected:
  fs::path folder, buildDir;
  std::string binary;

  void SetUp() override {
    const char* bin = std::getenv("FLUMBITS_BIN");
    ASSERT_NE(bin, nullptr) << "FLUMBITS_BIN names the folder of the flumbits program";
    binary = fs::absolute(fs::path(bin) / "flumbits").string();
    buildDir = fs::absolute(fs::path(bin)).parent_path();
    folder = fs::temp_directory_path() /
             ("flumbits-desktop-" + std::to_string(::getpid()) + "-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    if (running_ > 0) Stop(SIGKILL);
    fs::remove_all(folder);
  }

  Outcome Shell(const std::string& command) {
    const fs::path out = folder / "stdout.txt", err = folder / "stderr.txt";
    const int raw = std::system(("(" + command + ") >'" + out.string() + "' 2>'" + err.string() + "' </dev/null").c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
  }
  std::string Folders() const {
    return "--data-dir '" + (folder / "data").string() + "' --cache-dir '" + (folder / "cache").string() + "'";
  }

  // Starts a headless game that plays until stopped, and waits until it holds its data folder.
  void StartFirstGame() {
    const fs::path log = folder / "first.txt";
    running_ = ::fork();
    ASSERT_GE(running_, 0);
    if (running_ == 0) {
      const std::string command = "exec '" + binary + "' --headless --dt 0.02 " + Folders() + " 2>'" + log.string() + "'";
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // The profile is loaded (and on a first run saved) before its language is logged.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Slurp(log).find("info: LANGUAGE: ") == std::string::npos) {
      ASSERT_LT(std::chrono::steady_clock::now(), until) << "the first game did not start:\n" << Slurp(log);
      int status = 0;
      ASSERT_EQ(::waitpid(running_, &status, WNOHANG), 0) << "the first game ended:\n" << Slurp(log);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  void Stop(int signal) {
    ::kill(running_, signal);
    int status = 0;
    ::waitpid(running_, &status, 0);
    running_ = -1;
  }

  // Every file and folder under `root` with its size and content.
  static std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string key = fs::relative(entry.path(), root).string();
      files[key] = entry.is_regular_file() ? Slurp(entry.path()) : std::string("<folder>");
    }
    return files;
  }
  static fs::file_time_type NewestChange(const fs::path& root) {
    fs::file_time_type newest = fs::last_write_time(root);
    for (const auto& entry : fs::recursive_directory_iterator(root))
      newest = std::max(newest, fs::last_write_time(entry.path()));
    return newest;
  }

  pid_t running_ = -1;
};

TEST_F(DesktopTest, InstallsTheProgramItsEntryIconsAndMetainfoAndBothValidatorsPass) {
  const fs::path prefix = folder / "prefix";
  const Outcome install = Shell("cmake --install '" + buildDir.string() + "' --prefix '" + prefix.string() + "'");
  ASSERT_EQ(install.status, 0) << install.out << install.err;

  const fs::path program = prefix / "bin" / "flumbits";
  ASSERT_TRUE(fs::exists(program));
  EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_EQ(Shell("'" + program.string() + "' --version").out.rfind("flumbits ", 0), 0u);

  const std::string id = "org.flumbits.Flumbits";
  const fs::path entry = prefix / "share" / "applications" / (id + ".desktop");
  const fs::path metainfo = prefix / "share" / "metainfo" / (id + ".metainfo.xml");
  ASSERT_TRUE(fs::exists(entry));
  ASSERT_TRUE(fs::exists(metainfo));
  const std::string entryText = Slurp(entry);
  EXPECT_NE(entryText.find("\nExec=flumbits\n"), std::string::npos) << entryText;
  EXPECT_NE(entryText.find("\nIcon=" + id + "\n"), std::string::npos) << entryText;

  const Outcome desktop = Shell("desktop-file-validate '" + entry.string() + "'");
  EXPECT_EQ(desktop.status, 0) << "desktop-file-validate (scripts/setup installs it):\n" << desktop.out << desktop.err;
  EXPECT_TRUE(desktop.out.empty()) << desktop.out;  // not even a hint
  const Outcome appstream = Shell("appstreamcli validate --no-net '" + metainfo.string() + "'");
  EXPECT_EQ(appstream.status, 0) << "appstreamcli (scripts/setup installs it):\n" << appstream.out << appstream.err;

  // The icon in every size of the theme, drawn: mostly opaque inside, clear in the corners.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string side = std::to_string(size);
    const fs::path icon = prefix / "share" / "icons" / "hicolor" / (side + "x" + side) / "apps" / (id + ".png");
    Picture picture;
    ASSERT_TRUE(PngFile::Read(icon.string(), picture)) << icon;
    EXPECT_EQ(picture.width(), size);
    EXPECT_EQ(picture.height(), size);
    EXPECT_EQ(picture.at(0, 0).a, 0) << size;
    EXPECT_EQ(picture.at(size / 2, size / 2).a, 255) << size;
    std::set<uint32_t> colours;
    for (const Rgba8& p : picture.pixels()) colours.insert(p.r | (p.g << 8) | (p.b << 16));
    EXPECT_GT(colours.size(), size >= 64 ? 200u : 20u) << size;
  }
}

TEST_F(DesktopTest, ASecondStartOnAFolderInUseSaysSoAndTouchesNothing) {
  StartFirstGame();
  const auto before = Snapshot(folder / "data");
  ASSERT_TRUE(before.count("Saves/UserInfo_flumbits.binary"));
  // The first game writes no save while the splash plays (its cache it may); the second writes
  // nothing at all, not even the cache folder it is given.
  const fs::file_time_type changed = NewestChange(folder / "data");
  const fs::path otherCache = folder / "other-cache";

  const Outcome second = Shell("'" + binary + "' --headless --seconds 2 --data-dir '" + (folder / "data").string() +
                               "' --cache-dir '" + otherCache.string() + "'");
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out, "Flumbits is already running (its data folder " + (folder / "data").string() + " is in use)\n");
  EXPECT_TRUE(second.err.empty()) << second.err;
  EXPECT_EQ(Snapshot(folder / "data"), before);
  EXPECT_FALSE(fs::exists(otherCache));
  EXPECT_EQ(NewestChange(folder / "data"), changed);

  // Once the first game has ended, the folder is free again.
  Stop(SIGTERM);
  const Outcome third = Shell("'" + binary + "' --headless --seconds 0.5 " + Folders());
  EXPECT_EQ(third.status, 0) << third.err;
  EXPECT_NE(third.err.find("User has already played"), std::string::npos) << third.err;
}

TEST_F(DesktopTest, AKilledGamesLockBlocksNoOne) {
  StartFirstGame();
  Stop(SIGKILL);
  ASSERT_TRUE(fs::exists(folder / "data" / "flumbits.lock"));  // left behind
  const Outcome next = Shell("'" + binary + "' --headless --seconds 0.5 " + Folders());
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.out.find("already running"), std::string::npos) << next.out;
  EXPECT_NE(next.err.find("####### MAIN AWAKE #######"), std::string::npos) << next.err;
}

// The window manager's icon property (_NET_WM_ICON) of the game's window, under a virtual X server.
TEST_F(DesktopTest, TheWindowCarriesTheIcon) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xprop >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs xvfb-run and xprop (scripts/setup)";
  const fs::path lsan = folder / "lsan.supp";
  std::ofstream(lsan) << "leak:libdbus-1.so\n";
  // Asks for the property until the window is there (at most 30 s), then lets the game end.
  const fs::path script = folder / "icon.sh";
  std::ofstream(script) << "'" << binary << "' --seconds 3 --mute " << Folders() << " &\n"
                        << "for i in $(seq 300); do\n"
                        << "  if xprop -name Flumbits _NET_WM_ICON 2>/dev/null | head -c 300 | grep -q CARDINAL; then\n"
                        << "    xprop -name Flumbits _NET_WM_ICON | head -c 300; break\n"
                        << "  fi\n"
                        << "  sleep 0.1\n"
                        << "done\n"
                        << "wait\n";
  const Outcome o = Shell("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER LSAN_OPTIONS=suppressions='" + lsan.string() +
                          "' xvfb-run -a sh '" + script.string() + "'");
  EXPECT_EQ(o.status, 0) << o.err;
  // xprop shows the icon the game drew, with its size.
  EXPECT_NE(o.out.find("_NET_WM_ICON(CARDINAL) = \tIcon (64 x 64):"), std::string::npos) << o.out << o.err;
}
}  // namespace
