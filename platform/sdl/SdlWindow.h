#pragma once
// The desktop window: shows frames drawn by the software renderer through a streaming texture,
// passes input to the engine, follows resizes (Screen::SetSize) and toggles fullscreen on F11.

#include <memory>
#include <string>

#include "platform/sdl/SdlInput.h"
#include "platform/raster/Surface.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

struct WindowOptions {
  std::string title = "Flumbits";
  int width = 1280, height = 720;
  bool fullscreen = false;
};

class SdlWindow {
 public:
  // Opens the window (SDL's video must be initialised); null with `error` set when it cannot.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Handles every pending event. Returns false once the window has been asked to close.
  bool PollEvents();
  // Shows a frame (scaled if its size differs from the window's).
  void Present(const Surface& frame);
  void ToggleFullscreen();

  int width() const { return width_; }
  int height() const { return height_; }
  // True when presenting waits for the display's refresh.
  bool vsync() const { return vsync_; }

 private:
  SdlWindow() = default;
  void UpdateSize();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  int failedWidth_ = 0, failedHeight_ = 0;  // the size whose texture could not be made
  int width_ = 0, height_ = 0;
  bool fullscreen_ = false;
  bool vsync_ = false;
  SdlInput input_;
};
