// The window on SDL's dummy video driver: its size is the engine's screen size, resizes follow,
// F11 toggles fullscreen, pointer events arrive flipped, and closing ends it.

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/sdl/SdlWindow.h"

namespace {
// Each test gets a fresh 300 x 200 window on a freshly started SDL video subsystem, opened in
// SetUp and closed in TearDown. A test pushes made-up SDL events into SDL's queue, lets PollEvents
// on the window take them out, and steps the engine where it wants to see them as input. Results
// are then read from the engine's Screen and Input or from SDL's own view of the window.
class SdlWindowTest : public ::testing::Test {
 protected:
  Engine engine;
  std::unique_ptr<SdlWindow> window;

  void SetUp() override {
    // SDL picks its video driver when the video subsystem starts, so the variable has to be set
    // before that call.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    WindowOptions options;
    options.width = 300;
    options.height = 200;
    std::string error;
    window = SdlWindow::Open(options, error);
    // A failure here skips the test body, but TearDown still runs; resetting an empty pointer is
    // harmless there.
    ASSERT_NE(window, nullptr) << error;
  }
  void TearDown() override {
    // The window has to go while the video subsystem it lives on is still running.
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    unsetenv("SDL_VIDEODRIVER");
  }
  // A failed assertion returns only from this helper, so the calling test is marked failed but
  // carries on.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
};

TEST_F(SdlWindowTest, TheWindowSizeIsTheScreenSize) {
  EXPECT_EQ(window->width(), 300);
  EXPECT_EQ(window->height(), 200);
  EXPECT_EQ(Screen::width(), 300);
  EXPECT_EQ(Screen::height(), 200);
  Surface frame(300, 200);
  frame.Clear(Color::red());
  window->Present(frame);  // a frame of another size is scaled to fit
  Surface small(30, 20);
  small.Clear(Color::white());
  window->Present(small);
  // With no closing event queued, PollEvents returns true.
  EXPECT_TRUE(window->PollEvents());
}

TEST_F(SdlWindowTest, ResizingTheWindowResizesTheScreen) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  // SDL numbers windows from 1, and the test relies on the fixture's window being the first.
  SDL_Window* w = SDL_GetWindowFromID(1);
  ASSERT_NE(w, nullptr);
  // The window is really resized to the size the event carries, so both agree on 640 x 360.
  SDL_SetWindowSize(w, 640, 360);
  e.window.windowID = SDL_GetWindowID(w);
  e.window.data1 = 640;
  e.window.data2 = 360;
  Push(e);
  EXPECT_TRUE(window->PollEvents());
  EXPECT_EQ(Screen::width(), 640);
  EXPECT_EQ(Screen::height(), 360);
}

TEST_F(SdlWindowTest, PointerEventsReachTheEngineFlipped) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 30;
  e.button.y = 50;
  Push(e);
  EXPECT_TRUE(window->PollEvents());
  // Polling only hands the press over; the step starts the frame in which GetMouseButtonDown
  // reports it.
  engine.Step(0.02f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // SDL counts y down from the top, the engine up from the bottom: 200 - 1 - 50 = 149.
  EXPECT_EQ(Input::mousePosition(), Vector3(30, 149, 0));
}

TEST_F(SdlWindowTest, F11TogglesFullscreenAndIsStillAKey) {
  SDL_Window* w = SDL_GetWindowFromID(1);
  ASSERT_NE(w, nullptr);
  // The desktop fullscreen flag is made of more than one bit, so the whole mask is compared
  // instead of testing for nonzero.
  const bool before = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F11;
  Push(e);
  EXPECT_TRUE(window->PollEvents());
  engine.Step(0.02f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::F11));
  const bool after = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  EXPECT_NE(before, after);
}

// Escape in fullscreen leaves fullscreen unless the game wants the back key (an overlay is open);
// in a window, and while the game wants it, it is the back key. Its release follows its press.
TEST(SdlWindowEscapeTest, EscapeLeavesFullscreenOnlyWhenTheGameDoesNotWantTheBackKey) {
  struct Case {
    bool fullscreen, wanted;
    bool leavesFullscreen;
  };
  for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false},
                       Case{false, true, false}}) {
    SCOPED_TRACE(testing::Message() << "fullscreen " << c.fullscreen << ", back key wanted " << c.wanted);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
      Engine engine;
      WindowOptions options;
      options.fullscreen = c.fullscreen;
      int asked = 0;
      // Counts how often the window asks, and captures locals by reference that are declared
      // before the window and so outlive it.
      options.backKeyWanted = [&] {
        ++asked;
        return c.wanted;
      };
      std::string error;
      auto window = SdlWindow::Open(options, error);
      ASSERT_NE(window, nullptr) << error;
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.keysym.sym = SDLK_ESCAPE;
      ASSERT_EQ(SDL_PushEvent(&e), 1);
      EXPECT_TRUE(window->PollEvents());
      engine.Step(0.02f);
      // Only the first case changes mode: fullscreen with the key unwanted ends in a window, while
      // fullscreen with it wanted stays as it was.
      EXPECT_EQ(window->fullscreen(), c.fullscreen && !c.leavesFullscreen);
      EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), !c.leavesFullscreen);
      // The question matters only in fullscreen, so a windowed Escape must not ask at all.
      EXPECT_EQ(asked, c.fullscreen ? 1 : 0);
      e.type = SDL_KEYUP;
      ASSERT_EQ(SDL_PushEvent(&e), 1);
      EXPECT_TRUE(window->PollEvents());
      engine.Step(0.02f);
      // When the press was spent on leaving fullscreen, its release must be swallowed too, or the
      // game would see a key go up that never went down.
      EXPECT_EQ(Input::GetKeyUp(KeyCode::Escape), !c.leavesFullscreen);
      EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
      // A second Escape, now in a window, is the back key.
      e.type = SDL_KEYDOWN;
      ASSERT_EQ(SDL_PushEvent(&e), 1);
      EXPECT_TRUE(window->PollEvents());
      engine.Step(0.02f);
      // Only the case that left fullscreen has changed mode since the first press, so only it is
      // checked again.
      if (c.leavesFullscreen) {
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
        EXPECT_FALSE(window->fullscreen());
      }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    unsetenv("SDL_VIDEODRIVER");
  }
}

TEST_F(SdlWindowTest, ClosingTheWindowEndsIt) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  EXPECT_FALSE(window->PollEvents());
}
}  // namespace

namespace {
// The colour of a pixel of the window's own surface.
SDL_Color WindowPixel(SDL_Window* w, int x, int y) {
  // The surface belongs to the window, so it is not freed here.
  SDL_Surface* s = SDL_GetWindowSurface(w);
  SDL_Color c{};
  // On failure the colour stays all zero, which matches none of the blue, red or green expected
  // below.
  if (!s || SDL_LockSurface(s) != 0) return c;
  // The pitch is the length of a row in bytes and may include padding, so it is used instead of
  // width times pixel size.
  const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
  Uint32 value = 0;
  // Copying bytes avoids a misaligned read and takes no more than the pixel's own size.
  std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  // This fills in red, green and blue only; alpha stays 0, so the tests leave it out of their
  // comparisons.
  SDL_GetRGB(value, s->format, &c.r, &c.g, &c.b);
  SDL_UnlockSurface(s);
  return c;
}

TEST_F(SdlWindowTest, SoftwareFramesLandOnTheWindowsOwnSurfaceScaledToFit) {
  ASSERT_EQ(window->gpu(), nullptr);  // the dummy driver has no GPU renderer
  EXPECT_EQ(window->rendererName(), "software");
  SDL_Window* w = SDL_GetWindowFromID(1);
  ASSERT_NE(w, nullptr);
  Surface frame(300, 200);
  frame.Clear(Color(0, 0, 1, 1));
  for (int y = 0; y < 200; ++y) frame.row(y)[299] = PixelWord::Pack(255, 0, 0, 255);  // a red last column
  window->Present(frame);
  // Frame and window have the same size, so column 299 must arrive at x 299, unshifted and
  // unblended.
  SDL_Color left = WindowPixel(w, 10, 100), right = WindowPixel(w, 299, 100);
  EXPECT_EQ((std::array<int, 3>{left.r, left.g, left.b}), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ((std::array<int, 3>{right.r, right.g, right.b}), (std::array<int, 3>{255, 0, 0}));

  Surface half(150, 100);  // drawn at half size: every pixel covers four
  half.Clear(Color(0, 1, 0, 1));
  window->Present(half);
  // The far corner comes from the frame's pixel (149, 99). Without scaling it would lie outside
  // the 150 x 100 frame and could still show the red column of the previous one.
  SDL_Color c = WindowPixel(w, 299, 199);
  EXPECT_EQ((std::array<int, 3>{c.r, c.g, c.b}), (std::array<int, 3>{0, 255, 0}));
}

TEST(SdlWindowChoiceTest, AskingForTheGpuWhereThereIsNoneFallsBackToSoftware) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
  {
    Engine engine;
    // The capture has to exist before Open, which is where the warning is logged.
    LogCapture log;
    WindowOptions options;
    options.renderer = RendererChoice::Gpu;
    std::string error;
    auto window = SdlWindow::Open(options, error);
    ASSERT_NE(window, nullptr) << error;
    EXPECT_EQ(window->gpu(), nullptr);
    EXPECT_EQ(window->rendererName(), "software");
    const auto warnings = log.texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix; the
    // reason between the brackets is left open.
    EXPECT_EQ(warnings[0].rfind("No GPU renderer (", 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find("); drawing in software"), std::string::npos) << warnings[0];
    Surface frame(1280, 720);
    frame.Clear(Color::white());
    window->Present(frame);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  unsetenv("SDL_VIDEODRIVER");
}
}  // namespace
