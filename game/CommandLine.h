#pragma once
// The command line of `flumbits`: what the options mean, how they are read, and the help text.
// Reading never exits or prints: it returns what to do, so every rule can be tested.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Log.h"

struct ScreenshotRequest {
  std::string path;
  double time = 0;  // game time in seconds
  bool operator==(const ScreenshotRequest&) const = default;
};

struct CommandLine {
  bool headless = false;
  float dt = 0;        // fixed frame time; 0: 1/60 s headless, the wall clock in a window
  double seconds = 0;  // end after this much game time; 0: play until quit
  std::optional<uint64_t> seed;
  std::string dataDir, cacheDir;  // empty: the per-user defaults
  std::optional<std::string> deviceLanguage, deviceCulture;
  std::optional<LogLevel> logLevel;
  int windowWidth = 1280, windowHeight = 720;
  bool fullscreen = false;
  bool mute = false;
  // Threads that draw a frame: 0 picks one per core (up to 8), 1 draws on the main thread only.
  int renderThreads = 0;
  std::string renderer;  // "gpu" or "software"; empty: the GPU when the machine has one
  std::string scene;  // empty: the first scene
  bool monkey = false;    // random input with the invariants checked
  bool autoplay = false;  // the built-in player
  std::vector<ScreenshotRequest> screenshots;
  std::string audioOut;  // a WAV file for the mixed sound of the run
  // Cross-promotion feeds to load instead of the scene's (empty) ones.
  std::string feedButton, feedPanel;

  // The log level in effect: the one asked for, else information headless and warnings in a window.
  LogLevel EffectiveLogLevel() const { return logLevel.value_or(headless ? LogLevel::Info : LogLevel::Warning); }
};

struct CommandLineResult {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  CommandLine options;
  std::string error;  // for Error: what was wrong, in one line
};

// Reads the arguments after the program name. Options take their value as the next argument or
// after '=' ("--dt 0.02" or "--dt=0.02").
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

// "FILE@T": the file and the game time; false when the '@', the file or the time is missing or bad.
bool ParseScreenshot(const std::string& text, ScreenshotRequest& out);
// "WxH" with both sides in 1..16384.
bool ParseWindowSize(const std::string& text, int& width, int& height);

// The help text, ending in a newline.
std::string UsageText();
// What a bad command line prints: one line naming the problem and where the help is.
std::string UsageErrorText(const std::string& problem);
// "flumbits" and the version, one line ending in a newline.
std::string VersionText();

// The range --dt accepts, in seconds.
inline constexpr float kMinFrameTime = 0.0001f;
inline constexpr float kMaxFrameTime = 1.0f;
