#pragma once
// The desktop window: passes input to the engine, follows resizes (Screen::SetSize) and toggles
// fullscreen on F11. In fullscreen, Escape leaves fullscreen unless the game wants the back key
// right now (WindowOptions::backKeyWanted: an overlay is open); then, and in a window, it is the
// back key. It shows frames one of two ways:
//   - software: frames drawn by the software renderer are copied onto the window's own surface
//     (no OpenGL is loaded, so no software OpenGL library where there is no GPU);
//   - GPU: SDL's accelerated renderer draws the frame (gpu(): a GpuRenderer), with vsync when the
//     display offers it.
// RendererChoice::Automatic takes the GPU when the machine has one (a DRM render node), else software;
// a GPU renderer that cannot be made falls back to software.

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Picture.h"
#include "platform/raster/Surface.h"
#include "platform/sdl/SdlInput.h"

struct SDL_Window;
struct SDL_Renderer;
class GpuRenderer;

enum class RendererChoice { Automatic, Gpu, Software };

struct WindowOptions {
  std::string title = "Flumbits";
  int width = 1280, height = 720;
  bool fullscreen = false;
  RendererChoice renderer = RendererChoice::Automatic;
  // Shown by the window manager in the title bar and task switcher; none when empty.
  Picture icon;
  // True while the game has a use for the back key; unset, it never has one.
  std::function<bool()> backKeyWanted;
};

// True when the machine has a GPU to draw with (a DRM render node, and no request for software GL).
bool GpuAvailable();

class SdlWindow {
 public:
  // Opens the window (SDL's video must be initialised); null with `error` set when it cannot.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Handles every pending event. Returns false once the window has been asked to close.
  bool PollEvents();
  // Shows a frame drawn in software (scaled if its size differs from the window's).
  void Present(const Surface& frame);
  // The GPU renderer frames are drawn with; null when the window shows software frames.
  GpuRenderer* gpu() { return gpu_.get(); }
  // "software" or the name of SDL's renderer.
  const std::string& rendererName() const { return rendererName_; }
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }

  int width() const { return width_; }
  int height() const { return height_; }
  // True when presenting waits for the display's refresh.
  bool vsync() const { return vsync_; }

 private:
  SdlWindow() = default;
  void UpdateSize();

  bool OpenGpu(std::string& error);
  void SetIcon(const Picture& icon);
  // Leaves fullscreen for an Escape the game does not want; true when the key was taken for that.
  bool EscapeLeavesFullscreen(const SDL_Event& e);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // GPU only
  std::unique_ptr<GpuRenderer> gpu_;
  std::string rendererName_ = "software";
  bool failedOnce_ = false;  // the window surface could not be had (said once)
  int width_ = 0, height_ = 0;
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool swallowEscapeUp_ = false;  // the press left fullscreen: its release is no key either
  std::function<bool()> backKeyWanted_;
  SdlInput input_;
};
