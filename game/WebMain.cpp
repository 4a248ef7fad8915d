// flumbits in a web page: the same game and the same options as the desktop program (the page turns
// its address's query, "?autoplay&seconds=60&seed=11", into them), played by the browser backend.

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/CommandLine.h"
#include "game/DeviceLocale.h"
#include "game/Scenes.h"
#include "game/autoplay/Drivers.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/Platform.h"
#include "platform/core/SceneManager.h"
#include "platform/web/WebPlayer.h"

namespace {
// Mounted on IndexedDB by the page before the program starts; the cache lives with the page only.
constexpr const char* kDataFolder = "/flumbits";
constexpr const char* kCacheFolder = "/tmp/flumbits-cache";

int Refuse(const std::string& problem) {
  const std::string text = UsageErrorText(problem);
  std::fputs(text.c_str(), stderr);
  EM_ASM({ if (Module.onBadAddress) Module.onBadAddress(UTF8ToString($0)); }, text.c_str());
  return 2;
}

// The browser's language tag ("es-MX") as the desktop's locale would give it.
DeviceLocale BrowserLocale() {
  char tag[64] = {};
  EM_ASM({ stringToUTF8(navigator.language || "en-US", $0, 64); }, tag);
  std::string name(tag);
  std::replace(name.begin(), name.end(), '-', '_');
  return LocaleFromName(name);
}
}  // namespace

int main(int argc, char** argv) {
  const CommandLineResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.action == CommandLineResult::Action::Error) return Refuse(parsed.error);
  if (parsed.action != CommandLineResult::Action::Run) return Refuse("the page plays the game: no help or version");
  const CommandLine& options = parsed.options;
  // Everything the log says reaches the page (Module.printErr), which keeps it for whoever asks.
  Log::EnableStderr(options.logLevel.value_or(LogLevel::Info));

  auto engine = std::make_unique<Engine>();
  RegisterScenes();
  const std::string scene = options.scene.empty() ? FirstScene() : options.scene;
  if (!SceneManager::IsRegistered(scene)) return Refuse("no scene named '" + scene + "'");

  const uint64_t seed =
      options.seed ? *options.seed : (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  Random::InitState(seed);
  Log::Info("Random seed " + std::to_string(seed) + " (replay with seed=" + std::to_string(seed) + ")");

  std::error_code ec;
  std::filesystem::create_directories(kDataFolder, ec);
  std::filesystem::create_directories(kCacheFolder, ec);
  Platform::SetDataPaths(kDataFolder, kCacheFolder);
  const DeviceLocale locale = BrowserLocale();
  Platform::SetDeviceLanguage(options.deviceLanguage.value_or(locale.language),
                              options.deviceCulture.value_or(locale.culture));
  Log::Info("Device language " + Platform::systemLanguage() + ", culture '" + Platform::cultureName() + "'");

  WebPlayOptions play;
  // A seed replays a run: frames then advance by a fixed time, as headless, whatever the display's rate.
  play.frameTime = options.dt > 0 ? options.dt : (options.seed ? 1.0f / 60.0f : 0.0f);
  play.seconds = options.seconds;
  for (const ScreenshotRequest& shot : options.screenshots) play.shots.push_back(shot.time);
  std::sort(play.shots.begin(), play.shots.end());
  // --window fixes the frame's size (scaled to the page); by default the frame is the page's size.
  const bool sized = std::find(argv + 1, argv + argc, std::string("--window")) != argv + argc ||
                     std::any_of(argv + 1, argv + argc, [](const char* a) { return std::string(a).rfind("--window=", 0) == 0; });
  if (sized) {
    play.width = options.windowWidth;
    play.height = options.windowHeight;
  }
  play.mute = options.mute;
  play.saveFolder = kDataFolder;

  static Drivers drivers;  // lives with the page, like the engine
  drivers.Start(*engine, options.monkey, options.autoplay, seed, scene);
  play.onEnd = [](int status) { drivers.Finish(status); };
  SceneManager::LoadSceneAsync(scene);
  WebPlayer::Start(std::move(engine), play);
  return 0;
}
