// The player loop: headless runs at a fixed frame time, screenshots at moments of game time, the
// end of a run, a window on SDL's dummy video driver, and what happens without a display.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/base/PngFile.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/Player.h"
#include "platform/raster/RenderTestSupport.h"

using namespace rendertest;

namespace {
// Sets (or clears, for null) an environment variable for the life of the object.
class ScopedEnv {
 public:
  // Copies the old value into a string before changing anything, because the pointer from getenv
  // may no longer be valid after setenv or unsetenv.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // Puts the old value back, or removes the variable if there was none, so that later tests in the
  // same process see the environment they would have had.
  ~ScopedEnv() { old_ ? setenv(name_.c_str(), old_->c_str(), 1) : unsetenv(name_.c_str()); }

 private:
  std::string name_;
  // Empty when the variable was not set at all, which differs from being set to an empty string.
  std::optional<std::string> old_;
};

// Turns red when a second of game time has passed; quits on request; notes what it saw.
class Watcher : public Behaviour {
  COMPONENT(Watcher)

 public:
  // Game time in seconds at which to ask for the end of the run; a negative value means never.
  float quitAt = -1;
  int updates = 0;
  // Stays true once set, so a test can read it after the run, when the audio output has already
  // been released.
  bool sawOutput = false;
  void Update() override {
    ++updates;
    // The tolerance covers rounding: game time summed from many small float steps can land just
    // below 1. The white sprite tinted red then shows plain red.
    if (Time::time() >= 1.0f - 1e-4f) GetComponent<SpriteRenderer>()->color = Color::red();
    if (Engine::current().GetSystem<AudioSystem>().output()) sawOutput = true;
    if (quitAt >= 0 && Time::time() >= quitAt) Application::Quit();
  }
};

// SetUp builds a scene in the engine member: a blue background with a one-unit square in the
// middle of the view. The tests run a Player on it and judge the result by return code, clock, log
// and written pictures. Tests that need a second run make another Engine, so that its clock starts
// afresh.
class PlayerTest : public ::testing::Test {
 protected:
  Engine engine;
  LogCapture log;
  Watcher* watcher = nullptr;
  std::filesystem::path folder;

  void SetUp() override {
    // The process id and the test's name keep the folders of parallel test processes and of
    // different tests apart.
    folder = std::filesystem::temp_directory_path() /
             ("flumbits-player-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = Color(0, 0, 1, 1);
    GameObject* go = GameObject::Create("Square");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->sprite = Solid(100, 100, kWhite);  // one unit, white until a second has passed
    watcher = go->AddComponent<Watcher>();
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string File(const char* name) const { return (folder / name).string(); }

  // Options for a 160x90 run without a window. With seconds at 0 the run has no time limit and
  // something else must end it, as the watcher does in QuittingEndsTheRunEarly.
  PlayerOptions Headless(double seconds) const {
    PlayerOptions o;
    o.headless = true;
    o.seconds = seconds;
    o.window.width = 160;
    o.window.height = 90;
    return o;
  }
};

TEST_F(PlayerTest, HeadlessRunEndsAfterItsGameTimeAtTheFixedFrameTime) {
  Player player;
  PlayerOptions o = Headless(0.5);
  EXPECT_EQ(player.Run(engine, o), 0);
  // The default frame time is a sixtieth of a second: 0.5 * 60 = 30 frames.
  EXPECT_EQ(player.framesPlayed(), 30);
  EXPECT_NEAR(engine.clock().time, 0.5, 1e-6);
  EXPECT_EQ(Screen::width(), 160);
  EXPECT_EQ(Screen::height(), 90);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Playing headless: 160x90, frame time 0.0167 s, for 0.50 s of game time"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Played 30 frames, 0.50 s of game time"));

  Engine other;  // a chosen frame time
  o.frameTime = 0.1f;
  EXPECT_EQ(player.Run(other, o), 0);
  // 0.5 / 0.1 = 5 frames. The same Player is used again, so this also shows that the count starts
  // over with each run.
  EXPECT_EQ(player.framesPlayed(), 5);
}

TEST_F(PlayerTest, ScreenshotsAreTheFramesAtTheirGameTimes) {
  PlayerOptions o = Headless(1.5);
  // Listed latest first, so the moments must be matched by time and not by position in the list.
  // They lie on either side of the second at which the square changes colour.
  o.screenshots = {{File("late.png"), 1.25}, {File("early.png"), 0.5}};
  EXPECT_EQ(Player().Run(engine, o), 0);
  Picture early, late;
  ASSERT_TRUE(PngFile::Read(File("early.png"), early));
  ASSERT_TRUE(PngFile::Read(File("late.png"), late));
  ASSERT_EQ(early.width(), 160);
  ASSERT_EQ(early.height(), 90);
  // The square in the middle is white before a second of game time and red after it.
  EXPECT_TRUE(Near(early.at(80, 45), kWhite, 0));
  EXPECT_TRUE(Near(late.at(80, 45), kRed, 0));
  // A pixel near the corner is outside the square and shows the camera's background.
  EXPECT_TRUE(Near(early.at(2, 2), kBlue, 0));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Screenshot at 0.50 s written to " + File("early.png")));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Screenshot at 1.25 s written to " + File("late.png")));
}

// The first frame is reported once, as soon as it is rendered (and in a window shown): before its
// screenshot is written.
// Headless, a run whose first frame is not drawn (no screenshot of it) reports none.
TEST_F(PlayerTest, TheFirstFrameIsReportedBeforeItsScreenshotIsWritten) {
  PlayerOptions o = Headless(0.25);
  // The picture at time 0 makes the headless run draw its first frame, which it would otherwise
  // skip.
  o.screenshots = {{File("first.png"), 0}, {File("later.png"), 0.2}};
  EXPECT_EQ(Player().Run(engine, o), 0);
  // Gives the positions of the Info messages that begin with the text. Searching backwards from
  // position 0 can match nowhere but at the start.
  auto startingWith = [&](const std::string& start) {
    std::vector<int> found;
    const std::vector<std::string> texts = log.texts(LogLevel::Info);
    for (size_t i = 0; i < texts.size(); ++i)
      if (texts[i].rfind(start, 0) == 0) found.push_back(static_cast<int>(i));
    return found;
  };
  const std::vector<std::string> texts = log.texts(LogLevel::Info);
  auto indexOf = [&](const std::string& start) {
    const std::vector<int> found = startingWith(start);
    return found.empty() ? -1 : found.front();
  };
  const int firstFrame = indexOf("First frame drawn ");
  const int shot = indexOf("Screenshot at ");
  // A missing message gives -1, so these checks must stop the test before the value is used as an
  // index below.
  ASSERT_GE(firstFrame, 0);
  ASSERT_GE(shot, 0);
  EXPECT_LT(firstFrame, shot);
  EXPECT_NE(texts[firstFrame].find(" ms after start"), std::string::npos) << texts[firstFrame];
  EXPECT_EQ(startingWith("First frame drawn ").size(), 1u);

  // Drops the first run's messages, which would otherwise be found when looking for a first-frame
  // report from the second.
  log.Clear();
  Engine other;
  PlayerOptions late = Headless(0.25);
  late.screenshots = {{File("late.png"), 0.2}};
  EXPECT_EQ(Player().Run(other, late), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Screenshot at 0.20 s written to " + File("late.png")));
  EXPECT_TRUE(startingWith("First frame drawn ").empty());
}

TEST_F(PlayerTest, ScreenshotsBeyondTheEndAreReportedAndBadPathsFailTheRun) {
  PlayerOptions o = Headless(0.25);
  o.screenshots = {{File("never.png"), 3}};
  // A picture that was never reached is worth a warning but does not fail the run.
  EXPECT_EQ(Player().Run(engine, o), 0);
  EXPECT_FALSE(std::filesystem::exists(File("never.png")));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Screenshot " + File("never.png") + " at 3.00 s not taken: the run ended at 0.25 s"));

  Engine other;
  // The folder does not exist, so writing fails; time 0 makes sure the run gets to this picture.
  o.screenshots = {{File("no/such/folder/x.png"), 0}};
  EXPECT_EQ(Player().Run(other, o), 1);
  EXPECT_FALSE(log.texts(LogLevel::Error).empty());
}

TEST_F(PlayerTest, QuittingEndsTheRunEarly) {
  watcher->quitAt = 0.2f;
  Player player;
  EXPECT_EQ(player.Run(engine, Headless(0)), 0);
  // Quitting takes effect at a frame boundary, so the clock may be off by about one frame of
  // 0.0167 s.
  EXPECT_NEAR(engine.clock().time, 0.2, 0.02);
}

TEST_F(PlayerTest, WithoutADisplayAWindowedRunExplainsHowToRunHeadless) {
  // All three are cleared, since a developer's desktop session or a chosen SDL driver could
  // otherwise provide a display.
  ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
  EXPECT_FALSE(DisplayAvailable());
  PlayerOptions o;
  o.seconds = 1;
  EXPECT_EQ(Player().Run(engine, o), 1);
  ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u);
  EXPECT_NE(log.texts(LogLevel::Error)[0].find("flumbits --headless"), std::string::npos);
  // The run gives up before the first engine step, so no game code has run.
  EXPECT_EQ(watcher->updates, 0);
}

TEST_F(PlayerTest, WindowedRunOnTheDummyDriverPresentsFramesAndPlaysSound) {
  // SDL's dummy drivers open a window and an audio device without any hardware, so the windowed
  // path can run on a build machine.
  ScopedEnv driver("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "dummy");
  PlayerOptions o;
  o.allowInvisibleWindow = true;
  // Ten frames of 0.05 s make up the half second, and the screenshot falls halfway, while the
  // square is still white.
  o.frameTime = 0.05f;
  o.seconds = 0.5;
  o.window.width = 320;
  o.window.height = 200;
  o.screenshots = {{File("window.png"), 0.25}};
  EXPECT_EQ(Player().Run(engine, o), 0) << ::testing::PrintToString(log.texts());
  EXPECT_EQ(Screen::width(), 320);
  EXPECT_EQ(Screen::height(), 200);
  EXPECT_TRUE(watcher->sawOutput);                               // the mixer fed the device while the run lasted
  EXPECT_EQ(engine.GetSystem<AudioSystem>().output(), nullptr);  // and was let go at the end
  Picture shot;
  ASSERT_TRUE(PngFile::Read(File("window.png"), shot));
  EXPECT_EQ(shot.width(), 320);
  EXPECT_TRUE(Near(shot.at(160, 100), kWhite, 0));
}

TEST_F(PlayerTest, MutedOrWithoutAnAudioDeviceTheRunIsSilent) {
  ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
  {
    // Set in an inner block so that it is undone before the second half chooses its own audio
    // driver.
    ScopedEnv audio("SDL_AUDIODRIVER", "no-such-driver");
    PlayerOptions o;
    o.allowInvisibleWindow = true;
    o.frameTime = 0.05f;
    o.seconds = 0.1;
    // A missing audio device does not fail the run: it goes on silently after a single warning.
    EXPECT_EQ(Player().Run(engine, o), 0);
    EXPECT_FALSE(watcher->sawOutput);
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.texts(LogLevel::Warning)[0].rfind("No sound: ", 0) == 0);
  }
  log.Clear();
  Engine other;
  // No run length is set below, so this request to quit is what ends the run.
  GameObject::Create("Watcher")->AddComponent<Watcher>()->quitAt = 0.1f;
  // Watcher::Update colours the SpriteRenderer beside it once a second has passed, so its object
  // should have one.
  GameObject::Find("Watcher")->AddComponent<SpriteRenderer>();
  // A working audio device is on offer here, so the silence must come from the mute option.
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  PlayerOptions o;
  o.allowInvisibleWindow = true;
  o.frameTime = 0.05f;
  o.mute = true;
  EXPECT_EQ(Player().Run(other, o), 0);
  EXPECT_FALSE(GameObject::Find("Watcher")->GetComponent<Watcher>()->sawOutput);
  // Silence that was asked for is not reported, unlike the missing device above.
  EXPECT_TRUE(log.texts(LogLevel::Warning).empty());
}
}  // namespace
