// The window's two renderers draw the same frames: the demo and the splash played in a window on a
// private X server (Xvfb), once drawn by SDL's GPU renderer and once in software, give screenshots
// that agree within rounding. Skipped where Xvfb is not installed.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/base/PngFile.h"

namespace {
namespace fs = std::filesystem;

std::string FindXvfb() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    const fs::path p = fs::path(dir) / "Xvfb";
    if (fs::exists(p)) return p.string();
  }
  return "";
}

// How far apart two pictures of one size are: the mean difference per channel and the share of
// pixels that differ by more than `far` in some channel.
struct Difference {
  double mean = 0, farShare = 0;
};
Difference Compare(const Picture& a, const Picture& b, int far) {
  Difference d;
  const size_t n = a.pixels().size();
  uint64_t sum = 0, farCount = 0;
  for (size_t i = 0; i < n; ++i) {
    const Rgba8 p = a.pixels()[i], q = b.pixels()[i];
    const int dr = std::abs(p.r - q.r), dg = std::abs(p.g - q.g), db = std::abs(p.b - q.b);
    sum += static_cast<uint64_t>(dr + dg + db);
    farCount += std::max({dr, dg, db}) > far;
  }
  d.mean = n ? static_cast<double>(sum) / (3.0 * static_cast<double>(n)) : 0;
  d.farShare = n ? static_cast<double>(farCount) / static_cast<double>(n) : 0;
  return d;
}

class RendererPixelsTest : public ::testing::Test {
 protected:
  fs::path folder;
  std::string binary;
  pid_t server = -1;
  std::string display;

  void SetUp() override {
    const std::string xvfb = FindXvfb();
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    const char* bin = std::getenv("FLUMBITS_BIN");
    ASSERT_NE(bin, nullptr) << "FLUMBITS_BIN names the folder of the flumbits program";
    binary = (fs::path(bin) / "flumbits").string();
    ASSERT_TRUE(fs::exists(binary)) << binary;
    folder = fs::temp_directory_path() / ("flumbits-renderers-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // A display number of this process's own, well away from a desktop's.
    const int number = 200 + ::getpid() % 5000;
    display = std::string(":").append(std::to_string(number));
    server = ::fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
      ::execl(xvfb.c_str(), "Xvfb", display.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
    for (int i = 0; i < 100 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(socket)) << "Xvfb did not start on " << display;
  }
  void TearDown() override {
    if (server > 0) {
      ::kill(server, SIGTERM);
      ::waitpid(server, nullptr, 0);
    }
    if (!folder.empty()) fs::remove_all(folder);
  }

  // Plays `scene` in a window drawn by `renderer` and returns its screenshot at `time`.
  Picture Shot(const std::string& scene, const std::string& renderer, double time, std::string& log) {
    const fs::path shot = folder / (scene + "-" + renderer + ".png"), err = folder / (renderer + ".log");
    std::ostringstream command;
    // The system's D-Bus library (loaded by SDL's video) keeps an allocation to the end, and the
    // OpenGL drivers of the GPU run a few more in libraries already unloaded (so they cannot be named
    // in suppressions); a leak checking build would report them as the program's. The software run
    // keeps the check for everything else.
    const fs::path suppressions = folder / "lsan.supp";
    std::ofstream(suppressions) << "leak:libdbus-1.so\n";
    const std::string leaks = " LSAN_OPTIONS=print_suppressions=0:suppressions='" + suppressions.string() + "'" +
                              (renderer == "gpu" ? " ASAN_OPTIONS=detect_leaks=0" : "");
    command << "env DISPLAY=" << display << leaks << " SDL_AUDIODRIVER=dummy '" << binary << "' --scene " << scene
            << " --renderer " << renderer << " --dt 0.0166667 --seconds " << time + 0.05 << " --seed 3 --mute"
            << " --log info --screenshot '" << shot.string() << "@" << time << "' --data-dir '"
            << (folder / "data").string() << "' --cache-dir '" << (folder / "cache").string() << "' 2>'"
            << err.string() << "' </dev/null";
    const int status = std::system(command.str().c_str());
    std::ifstream in(err);
    std::stringstream s;
    s << in.rdbuf();
    log = s.str();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    Picture picture;
    EXPECT_TRUE(PngFile::Read(shot.string(), picture)) << log;
    return picture;
  }
};

TEST_F(RendererPixelsTest, GpuAndSoftwareDrawTheDemoAndTheSplashAlike) {
  for (const auto& [scene, time] : {std::pair<const char*, double>{"Demo", 0.5}, {"Splash", 1.0}}) {
    SCOPED_TRACE(scene);
    std::string gpuLog, softwareLog;
    const Picture gpu = Shot(scene, "gpu", time, gpuLog);
    const Picture software = Shot(scene, "software", time, softwareLog);
    EXPECT_EQ(gpuLog.find("Window renderer: software"), std::string::npos) << "no GPU renderer under Xvfb:\n"
                                                                            << gpuLog;
    EXPECT_NE(softwareLog.find("Window renderer: software"), std::string::npos) << softwareLog;
    ASSERT_EQ(gpu.width(), 1280);
    ASSERT_EQ(gpu.height(), 720);
    ASSERT_EQ(software.width(), gpu.width());
    ASSERT_EQ(software.height(), gpu.height());
    const Difference d = Compare(gpu, software, 24);
    EXPECT_LT(d.mean, 1.0);
    EXPECT_LT(d.farShare, 0.005);
    // The scene is really there (not two blank frames).
    int distinct = 0;
    for (int x = 0; x < gpu.width(); x += 64) distinct += !(gpu.at(x, 360) == gpu.at(0, 0));
    EXPECT_GT(distinct, 5);
  }
}

}  // namespace
