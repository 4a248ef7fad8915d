#include "platform/sdl/Player.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/base/PngFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/GpuRenderer.h"

namespace {
// Game time is a sum of float frame times; a moment counts as reached within this much.
constexpr double kTimeTolerance = 1e-6;

bool EnvironmentHas(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// About when the process started: static objects are made before main.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();
std::chrono::steady_clock::time_point ProcessStart() { return kProcessStart; }

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", s);
  return text;
}
}  // namespace

bool DisplayAvailable() {
  return EnvironmentHas("DISPLAY") || EnvironmentHas("WAYLAND_DISPLAY") || EnvironmentHas("SDL_VIDEODRIVER");
}

bool Player::OpenWindow(const PlayerOptions& options) {
  const char* howToRunHeadless =
      "To play without a window, run headless, for example: flumbits --headless --seconds 5 "
      "--screenshot frame.png@4";
  if (!DisplayAvailable()) {
    Log::Error(std::string("No display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set). ") +
               howToRunHeadless);
    return false;
  }
  // Touches come as finger events; mouse clicks must not come back as touches.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Cannot start the display (") + SDL_GetError() + "). " + howToRunHeadless);
    return false;
  }
  videoStarted_ = true;
  // With DISPLAY naming no X server, SDL falls back to a driver that draws nowhere: the game would
  // play invisibly, and without --seconds for ever.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!options.allowInvisibleWindow && (driver == "offscreen" || driver == "dummy" || driver.empty())) {
    Log::Error("Cannot show a window: the video driver '" + driver + "' draws off screen (is an X server or a " +
               "Wayland compositor running behind DISPLAY or WAYLAND_DISPLAY?). " + howToRunHeadless);
    return false;
  }
  std::string error;
  window_ = SdlWindow::Open(options.window, error);
  if (!window_) {
    Log::Error("Cannot open the window: " + error + ". " + howToRunHeadless);
    return false;
  }
  return true;
}

void Player::OpenAudio(Engine& engine, const PlayerOptions& options) {
  if (options.mute) return;
  AudioDevice::QuietDriverMessages();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No sound: the audio system did not start (") + SDL_GetError() + "); playing silent");
    return;
  }
  audioStarted_ = true;
  // The mixer is shared with the audio thread and guards itself; it may outlive the engine.
  AudioSystem& sound = engine.GetSystem<AudioSystem>();
  std::shared_ptr<Mixer> mixer = sound.OpenOutput();
  std::string error;
  std::shared_ptr<MixRecorder> recorder = recorder_;
  auto play = [mixer, recorder](float* out, int frames) {
    mixer->Mix(out, frames);
    if (recorder) recorder->Capture(out, frames);
  };
  if (!audio_.Open(play, error)) {
    // A sound file being written keeps the output open: it is then mixed frame by frame.
    if (!recorder_) sound.CloseOutput();
    Log::Warning("No sound: no audio device (" + error + "); playing silent");
  }
}

void Player::Shutdown() {
  audio_.Close();
  window_.reset();
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  audioStarted_ = videoStarted_ = false;
}

int Player::Run(Engine& engine, const PlayerOptions& options) {
  frames_ = 0;
  const bool windowed = !options.headless;
  recorder_.reset();
  if (!options.audioOut.empty()) {
    recorder_ = std::make_shared<MixRecorder>();
    if (!recorder_->Open(options.audioOut, engine.GetSystem<AudioSystem>().OpenOutput())) {
      recorder_.reset();
      Shutdown();
      return 1;
    }
  }
  if (windowed) {
    if (!OpenWindow(options)) {
      if (recorder_) recorder_->Close();
      Shutdown();
      return 1;
    }
    OpenAudio(engine, options);
  } else {
    Screen::SetSize(options.window.width, options.window.height);
  }
  const float fixedFrameTime =
      options.frameTime > 0 ? options.frameTime : (windowed ? 0.0f : PlayerOptions::kDefaultFrameTime);
  if (!windowed) {
    char text[160];
    std::snprintf(text, sizeof text, "Playing headless: %dx%d, frame time %.4f s, %s", Screen::width(),
                  Screen::height(), fixedFrameTime,
                  options.seconds > 0 ? ("for " + Seconds(options.seconds) + " of game time").c_str() : "until quit");
    Log::Info(text);
  }

  std::vector<Screenshot> shots = options.screenshots;
  std::stable_sort(shots.begin(), shots.end(),
                   [](const Screenshot& a, const Screenshot& b) { return a.time < b.time; });
  size_t nextShot = 0;
  bool shotFailed = false;
  FrameRenderer renderer;
  renderer.renderer().SetBandCount(options.renderThreads);
  Surface screen;
  Picture shotPicture;

  const uint64_t ticksPerSecond = SDL_GetPerformanceFrequency();
  uint64_t lastTicks = SDL_GetPerformanceCounter();
  while (true) {
    if (windowed && !window_->PollEvents()) break;
    const uint64_t frameStart = SDL_GetPerformanceCounter();
    float dt = fixedFrameTime;
    if (dt <= 0)
      dt = std::min(kMaxFrameTime, static_cast<float>(static_cast<double>(frameStart - lastTicks) / ticksPerSecond));
    lastTicks = frameStart;

    engine.Step(dt);
    ++frames_;
    // Without a device, the sound file is mixed here: as long as the frame lasted in real time.
    if (recorder_ && !audio_.isOpen()) recorder_->MixFor(dt);

    const double now = engine.clock().time;
    const bool shotDue = nextShot < shots.size() && now + kTimeTolerance >= shots[nextShot].time;
    // Screenshots show what the window shows: read back from the GPU when it drew the frame.
    GpuRenderer* gpu = windowed ? window_->gpu() : nullptr;
    if (windowed || shotDue) renderer.Render(screen, gpu);
    // A GPU's frame is read back for the screenshots due now before it is presented (it cannot be
    // read after that); a software frame stays in `screen`.
    const bool shotFromGpu = shotDue && gpu && gpu->ReadPixels(shotPicture);
    if (gpu) gpu->Present();
    else if (windowed) window_->Present(screen);
    // The first frame counts as drawn once it is rendered and, in a window, shown: before any
    // screenshot of it is written.
    if (frames_ == 1 && (windowed || shotDue)) {
      char text[96];
      std::snprintf(text, sizeof text, "First frame drawn %.1f ms after start",
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - ProcessStart()).count());
      Log::Info(text);
    }
    // Sounds of the scene that wait for their samples are made from now on, off the frame.
    if (frames_ == 1) engine.GetSystem<AudioSystem>().MakeWaitingClipsInBackground();
    if (shotDue && !shotFromGpu) screen.CopyTo(shotPicture);
    for (; nextShot < shots.size() && now + kTimeTolerance >= shots[nextShot].time; ++nextShot) {
      if (PngFile::Write(shotPicture, shots[nextShot].path))
        Log::Info("Screenshot at " + Seconds(now) + " written to " + shots[nextShot].path);
      else
        shotFailed = true;
    }

    if (engine.quitRequested()) break;
    if (options.seconds > 0 && now + kTimeTolerance >= options.seconds) break;
    if (windowed && !window_->vsync()) {
      // Without a display-paced present, keep to about 60 frames a second.
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
      const double wait = PlayerOptions::kDefaultFrameTime - spent;
      if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
  }

  for (; nextShot < shots.size(); ++nextShot)
    Log::Warning("Screenshot " + shots[nextShot].path + " at " + Seconds(shots[nextShot].time) +
                 " not taken: the run ended at " + Seconds(engine.clock().time));
  if (!windowed)
    Log::Info("Played " + std::to_string(frames_) + " frames, " + Seconds(engine.clock().time) + " of game time");
  const bool recorded = audio_.isOpen() || recorder_;
  audio_.Close();
  const bool soundFailed = recorder_ && !recorder_->Close();
  recorder_.reset();
  if (recorded)
    if (AudioSystem* sound = engine.FindSystem<AudioSystem>()) sound->CloseOutput();
  Shutdown();
  return shotFailed || soundFailed ? 1 : 0;
}
