#pragma once
// Plays the current engine on the desktop: in a window with sound, or headless (no window, no sound
// device) at a fixed frame time. Either way frames can be written as PNG screenshots at chosen
// moments of game time: what the window shows (read back from the GPU when it draws the window,
// see WindowOptions::renderer), or headless what the software renderer draws.
//
//   PlayerOptions options;
//   options.headless = true;
//   options.seconds = 3;
//   options.screenshots.push_back({"/tmp/frame.png", 1.5});
//   int status = Player().Run(engine, options);

#include <string>
#include <vector>

#include "platform/audio/MixRecorder.h"
#include "platform/sdl/AudioDevice.h"
#include "platform/sdl/SdlWindow.h"

class Engine;

struct Screenshot {
  std::string path;
  double time = 0;  // game time in seconds
};

struct PlayerOptions {
  static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

  bool headless = false;
  // Fixed frame time in seconds; 0 means kDefaultFrameTime headless and the wall clock in a window.
  float frameTime = 0;
  // The run ends once this much game time has passed; 0 runs until the game quits or the window closes.
  double seconds = 0;
  // Written on the first frame whose game time has reached theirs.
  std::vector<Screenshot> screenshots;
  // Window size and title; headless, the size of the off-screen frame.
  WindowOptions window;
  // No sound device: the engine's sound runs as headless.
  bool mute = false;
  // When set, the mixed sound of the run is written to this WAV file: what the device played, or,
  // without one (headless, muted), the mix of each frame's time, so it follows the game's clock.
  std::string audioOut;
  // Threads each frame is drawn with: 1 draws on the main thread alone; 0 takes one for each
  // hardware thread, up to SoftwareRenderer::kMaxBands.
  int renderThreads = 0;
  // A window on SDL's dummy or offscreen video driver, which no one sees, is refused unless this is
  // set (tests play windowed runs that way).
  bool allowInvisibleWindow = false;
};

class Player {
 public:
  // Longest frame time taken from the wall clock; a longer stall is played as this.
  static constexpr float kMaxFrameTime = 0.1f;

  // Returns the process exit status: 0 when the run ended normally (time up, quit, window closed);
  // 1 when no window could be opened or a screenshot or the sound file could not be written.
  int Run(Engine& engine, const PlayerOptions& options);

  int framesPlayed() const { return frames_; }

 private:
  bool OpenWindow(const PlayerOptions& options);
  void OpenAudio(Engine& engine, const PlayerOptions& options);
  void Shutdown();

  std::unique_ptr<SdlWindow> window_;
  AudioDevice audio_;
  std::shared_ptr<MixRecorder> recorder_;
  bool videoStarted_ = false, audioStarted_ = false;
  int frames_ = 0;
};

// True when a graphical session is there to open a window in (an X11 or Wayland display, or a
// video driver chosen through SDL_VIDEODRIVER).
bool DisplayAvailable();
