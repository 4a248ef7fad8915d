// The window on SDL's dummy video driver: its size is the engine's screen size, resizes follow,
// F11 toggles fullscreen, pointer events arrive flipped, and closing ends it.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/sdl/SdlWindow.h"

namespace {
class SdlWindowTest : public ::testing::Test {
 protected:
  Engine engine;
  std::unique_ptr<SdlWindow> window;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    WindowOptions options;
    options.width = 300;
    options.height = 200;
    std::string error;
    window = SdlWindow::Open(options, error);
    ASSERT_NE(window, nullptr) << error;
  }
  void TearDown() override {
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    unsetenv("SDL_VIDEODRIVER");
  }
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
  EXPECT_TRUE(window->PollEvents());
}

TEST_F(SdlWindowTest, ResizingTheWindowResizesTheScreen) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  SDL_Window* w = SDL_GetWindowFromID(1);
  ASSERT_NE(w, nullptr);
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
  engine.Step(0.02f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(30, 149, 0));
}

TEST_F(SdlWindowTest, F11TogglesFullscreenAndIsStillAKey) {
  SDL_Window* w = SDL_GetWindowFromID(1);
  ASSERT_NE(w, nullptr);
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

TEST_F(SdlWindowTest, ClosingTheWindowEndsIt) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  EXPECT_FALSE(window->PollEvents());
}
}  // namespace
