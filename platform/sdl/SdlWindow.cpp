/*
 * Opens an SDL window, picks how frames reach it, and feeds its events to the game. Open tries the
 * accelerated renderer when asked for or detected and settles for the window's own surface if that
 * fails; from then on gpu_ being null or not decides the path Present takes. Size changes, from
 * events or a fullscreen toggle, go through UpdateSize, which keeps the cached size and Screen in
 * step.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/core/Screen.h"
#include "platform/sdl/GpuRenderer.h"

bool GpuAvailable() {
#if defined(__ANDROID__) || defined(__APPLE__)
  return true;
#else
  const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  // Any non-empty value except "0" counts as a request for software drawing.
  if (soft && *soft && std::string(soft) != "0") return false;
  std::error_code ec;
  // With the error code, a missing directory gives an empty loop instead of an exception. Only
  // names starting with "renderD" count: renderD128 does, card0 does not.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
#endif
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  const bool gpu = options.renderer == RendererChoice::Gpu ||
                   (options.renderer == RendererChoice::Automatic && GpuAvailable());
  // The window's own surface must not go through OpenGL (SDL would otherwise try it on Linux).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL reads this hint when a texture is created, so it is set before any exists.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->fullscreen_ = options.fullscreen;
  w->backKeyWanted_ = options.backKeyWanted;
  if (options.icon.width() > 0) w->SetIcon(options.icon);
  if (gpu) {
    std::string gpuError;
    if (!w->OpenGpu(gpuError)) Log::Warning("No GPU renderer (" + gpuError + "); drawing in software");
  }
  // Asked for only without a GPU renderer, since SDL does not let a window use both its surface
  // and a renderer. On failure, w's destructor closes the window.
  if (!w->gpu_ && !SDL_GetWindowSurface(w->window_)) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  Log::Info("Window renderer: " + w->rendererName_);
  w->UpdateSize();
  return w;
}

bool SdlWindow::OpenGpu(std::string& error) {
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // A renderer without vsync is still accepted; vsync_ then stays false and the caller has to pace
  // the frames.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) {
    error = SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) {
    error = "the renderer found draws in software";
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return false;
  }
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  rendererName_ = info.name ? info.name : "gpu";
  gpu_ = std::make_unique<GpuRenderer>(renderer_);
  return true;
}

void SdlWindow::SetIcon(const Picture& icon) {
  // Rgba8 is four bytes in memory order, which SDL calls ABGR8888 on little-endian machines (RGBA32).
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Rgba8*>(icon.pixels().data()), icon.width(), icon.height(), 32,
      icon.width() * static_cast<int>(sizeof(Rgba8)), SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Warning(std::string("Cannot set the window's icon: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
  SDL_FreeSurface(surface);
}

// Runs before the input handler sees a key. The press that leaves fullscreen sets
// swallowEscapeUp_, so its repeats and its release are swallowed too; the release clears the flag,
// and the next Escape reaches the game as usual.
bool SdlWindow::EscapeLeavesFullscreen(const SDL_Event& e) {
  if (e.key.keysym.sym != SDLK_ESCAPE) return false;
  if (e.type == SDL_KEYUP) {
    const bool swallow = swallowEscapeUp_;
    swallowEscapeUp_ = false;
    return swallow;
  }
  if (e.key.repeat) return swallowEscapeUp_;
  if (!fullscreen_ || (backKeyWanted_ && backKeyWanted_())) return false;
  ToggleFullscreen();
  swallowEscapeUp_ = true;
  return true;
}

SdlWindow::~SdlWindow() {
  // Order matters: the GpuRenderer uses renderer_ without owning it, and the renderer belongs to
  // the window.
  gpu_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void SdlWindow::UpdateSize() {
  int w = 0, h = 0;
  // The renderer's output size is in pixels, which can differ from the window size on high-density
  // displays; the window size is the fallback.
  if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0)
    SDL_GetWindowSize(window_, &w, &h);
  width_ = std::max(1, w);
  height_ = std::max(1, h);
  Screen::SetSize(width_, height_);
}

bool SdlWindow::PollEvents() {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Leaves the switch only; the loop goes on to the next event.
        if (EscapeLeavesFullscreen(e)) break;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
        input_.Handle(e, width_, height_);
        break;
      default: input_.Handle(e, width_, height_); break;
    }
  }
  return open;
}

void SdlWindow::ToggleFullscreen() {
  // Flipped first because the call below reads the new state, and flipped back if SDL refuses.
  fullscreen_ = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
    fullscreen_ = !fullscreen_;
  }
  UpdateSize();
}

void SdlWindow::Present(const Surface& frame) {
  if (frame.width() <= 0 || frame.height() <= 0) return;
  if (gpu_) {
    gpu_->ShowSoftware(frame);
    gpu_->Present();
    return;
  }
  // The surface is made again after a resize; asking each frame keeps it current.
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  // Wraps the frame's pixels without copying them, so the frame must stay alive until this surface
  // is freed below.
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame.data()), frame.width(),
                                                           frame.height(), 32, frame.pitchBytes(),
                                                           SDL_PIXELFORMAT_RGBA32);
  if (!target || !source) {
    if (!failedOnce_) Log::Error(std::string("Cannot show the frame in the window: ") + SDL_GetError());
    failedOnce_ = true;
    if (source) SDL_FreeSurface(source);
    return;
  }
  // Surfaces with an alpha channel blend by default, which would mix the frame with what the
  // window showed before; this copies it outright.
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  if (target->w == frame.width() && target->h == frame.height()) SDL_BlitSurface(source, nullptr, target, nullptr);
  else SDL_BlitScaled(source, nullptr, target, nullptr);
  SDL_FreeSurface(source);
  SDL_UpdateWindowSurface(window_);
}
