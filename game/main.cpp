// flumbits: plays the game in a window, or headless (see --help).

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/ManagerScenes.h"
#include "content/art/AppIcon.h"
#include "game/CommandLine.h"
#include "game/autoplay/Drivers.h"
#include "game/DeviceLocale.h"
#include "game/Scenes.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/Platform.h"
#include "platform/core/SceneManager.h"
#include "platform/files/InstanceLock.h"
#include "platform/sdl/Player.h"
#include "shell/MoreAppsButton.h"

namespace {
// Gives back the status 2 after printing, so main can return the call's result directly. A bad
// argument and an unknown scene name both end this way.
int UsageError(const std::string& message) {
  std::fputs(UsageErrorText(message).c_str(), stderr);
  return 2;
}


// A folder that already exists counts as success. A failure is only logged and the run goes on, so
// callers can't take it that the folder is there afterwards.
void EnsureFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) Log::Warning("Cannot create the folder " + path + ": " + ec.message());
}
}  // namespace

int main(int argc, char** argv) {
  const CommandLineResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.action == CommandLineResult::Action::Help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (parsed.action == CommandLineResult::Action::Version) {
    std::fputs(VersionText().c_str(), stdout);
    return 0;
  }
  if (parsed.action == CommandLineResult::Action::Error) return UsageError(parsed.error);
  const CommandLine& options = parsed.options;
  // Set up ahead of the steps below that log, so that their warnings and the seed line reach
  // stderr.
  Log::EnableStderr(options.EffectiveLogLevel());

  Engine engine;
  // The scenes have to be registered before the name is checked against them. The check comes
  // before any folder is made or lock taken, so a mistyped scene name leaves nothing on disk.
  RegisterScenes();
  const std::string scene = options.scene.empty() ? FirstScene() : options.scene;
  if (!SceneManager::IsRegistered(scene)) {
    std::string known;
    for (const std::string& name : SceneNames()) known += (known.empty() ? "" : ", ") + name;
    return UsageError("no scene named '" + scene + "' (scenes: " + known + ")");
  }

  const Environment env = ProcessEnvironment();
  const DataFolders defaults = DefaultDataFolders(env);
  const std::string dataDir = options.dataDir.empty() ? defaults.data : options.dataDir;
  if (dataDir.empty()) {
    // Never the working folder: saves would land wherever the program happened to be started.
    std::fputs("flumbits: no home folder to keep the saves in (HOME is not set and the password database names "
               "none); give a folder with --data-dir DIR\n",
               stderr);
    return 2;
  }
  // The first that is set wins: the option, the default cache folder, then a folder inside
  // dataDir, which is known not to be empty here.
  const std::string cacheDir =
      !options.cacheDir.empty() ? options.cacheDir : (!defaults.cache.empty() ? defaults.cache : dataDir + "/cache");
  // The lock file lies in this folder, so the folder has to come first.
  EnsureFolder(dataDir);
  // One game per data folder: a second start leaves the running game's saves alone.
  InstanceLock lock;
  std::string lockError;
  // The lock is a local of main, so it lives until the run is over. A folder in use ends this
  // start with status 0, as no error; a lock that can't be taken at all only costs a warning.
  switch (lock.Acquire(dataDir + "/flumbits.lock", &lockError)) {
    case InstanceLock::Outcome::Acquired: break;
    case InstanceLock::Outcome::InUse:
      std::fputs(("Flumbits is already running (its data folder " + dataDir + " is in use)\n").c_str(), stdout);
      return 0;
    case InstanceLock::Outcome::Failed:
      Log::Warning("Playing without the one-game-per-folder lock: " + lockError);
      break;
  }
  // Without a given seed, two 32-bit draws fill the high and the low half: draws of 1 and 2 give
  // 4294967298. The cast comes before the shift, which would otherwise overflow 32 bits. A given
  // seed of 0 is used as it is.
  const uint64_t seed =
      options.seed ? *options.seed : (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  Random::InitState(seed);
  Log::Info("Random seed " + std::to_string(seed) + " (replay with --seed " + std::to_string(seed) + ")");

  EnsureFolder(cacheDir);
  Platform::SetDataPaths(dataDir, cacheDir);

  const DeviceLocale locale = LocaleFromEnvironment(env);
  // Language and culture are overridden separately: giving one still takes the other from the
  // environment.
  Platform::SetDeviceLanguage(options.deviceLanguage.value_or(locale.language),
                              options.deviceCulture.value_or(locale.culture));
  Log::Info("Device language " + Platform::systemLanguage() + ", culture '" + Platform::cultureName() + "'");

  // The panel option has an effect only together with the button option.
  if (!options.feedButton.empty()) MoreAppsButton::SetFeedOverride(options.feedButton, options.feedPanel);

  PlayerOptions play;
  play.headless = options.headless;
  play.frameTime = options.dt;
  play.seconds = options.seconds;
  for (const ScreenshotRequest& shot : options.screenshots) play.screenshots.push_back({shot.path, shot.time});
  play.window.width = options.windowWidth;
  play.window.height = options.windowHeight;
  play.window.fullscreen = options.fullscreen;
  if (!options.headless) play.window.icon = AppIcon::Draw(64);
  // The function itself is handed over, not its result now, so the answer can change as overlays
  // open and close.
  play.window.backKeyWanted = ManagerScenes::AnyOverlayOpen;
  play.mute = options.mute;
  play.audioOut = options.audioOut;
  play.renderThreads = options.renderThreads;
  // Any other value leaves the window's default renderer choice in place.
  if (options.renderer == "gpu") play.window.renderer = RendererChoice::Gpu;
  if (options.renderer == "software") play.window.renderer = RendererChoice::Software;

  Drivers drivers;
  // Gets the same seed as the game's own generator, so one number replays both.
  drivers.Start(engine, options.monkey, options.autoplay, seed, scene);
  SceneManager::LoadSceneAsync(scene);
  // Finish takes the player's status and can turn it into 1 when the monkey found a breach.
  return drivers.Finish(Player().Run(engine, play));
}
