// The whole game headless under the built-in player: from a fresh data folder through the splash,
// the lobby, the laboratory (lever, maze, balloon) and the bath with its shows, 150 s of game time at
// 60 frames a second, without drawing and with drawing at 1280 x 720; and the bath from its own
// start for as long (bath:1), where the player scrubs with each sponge and shampoo it picks and sprays
// with each shower head, shows a run from the splash reaches only late.
//
// Counters, per part of the game (a scene, or a show of the bath from its "show started: " line to
// the next): `<part>_avg_ms` and `<part>_max_ms`, the process CPU time of its average and heaviest
// frame (drawing included in the drawn run; frames in which a scene was built are left out and given
// as `load_max_ms`); `game_s_per_cpu_s`, game seconds played per second of CPU; `show_max_ms`, the
// heaviest frame of any show. Without drawing a frame's time is the whole engine step: the game's
// behaviours with the engine's animation, particles, physics and sound under them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <string>

#include "game/Scenes.h"
#include "game/autoplay/Autoplay.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Platform.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/raster/Surface.h"
#include "platform/sdl/FrameRenderer.h"

namespace {
constexpr double kGameSeconds = 150;
constexpr float kFrame = 1.0f / 60;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Part {
  double total = 0, max = 0;
  int frames = 0;
};

void BM_WholeGameUnderAutoplay(benchmark::State& state) {
  const bool drawing = state.range(0) != 0;
  const bool bath = state.range(1) != 0;
  std::map<std::string, Part> parts;
  double loadMax = 0, cpu = 0, played = 0;
  for (auto _ : state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("flumbits-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    Engine engine;
    Screen::SetSize(1280, 720);
    Platform::SetDataPaths(folder.string(), (folder / "cache").string());
    RegisterScenes();
    std::string show;
    bool loadedThisFrame = false;
    const int sink = Log::AddSink([&](const LogMessage& m) {
      if (m.text.rfind("show started: ", 0) == 0) show = m.text.substr(14);
    });
    SceneManager::AddSceneLoadedListener([&](Scene, LoadSceneMode) { loadedThisFrame = true; });
    engine.GetSystem<Autoplay>().Begin(1);
    SceneManager::LoadSceneAsync(bath ? "Washing" : FirstScene());
    FrameRenderer renderer;
    Surface screen;
    std::string scene;
    const double start = CpuSeconds();
    while (engine.clock().time < kGameSeconds) {
      const double before = CpuSeconds();
      loadedThisFrame = false;
      engine.Step(kFrame);
      if (drawing) renderer.Render(screen);
      const double ms = (CpuSeconds() - before) * 1000;
      const std::string now = SceneManager::GetActiveScene().name;
      if (now != scene) {
        scene = now;
        show.clear();
      }
      if (loadedThisFrame) {
        loadMax = std::max(loadMax, ms);
        continue;
      }
      Part& p = parts[show.empty() ? scene : "show_" + show];
      p.total += ms;
      p.max = std::max(p.max, ms);
      ++p.frames;
    }
    cpu = CpuSeconds() - start;
    played = engine.clock().time;
    Log::RemoveSink(sink);
    std::filesystem::remove_all(folder);
  }
  double showMax = 0;
  for (const auto& [name, p] : parts) {
    if (p.frames == 0) continue;
    state.counters[name + "_avg_ms"] = p.total / p.frames;
    state.counters[name + "_max_ms"] = p.max;
    if (name.rfind("show_", 0) == 0) showMax = std::max(showMax, p.max);
  }
  state.counters["show_max_ms"] = showMax;
  state.counters["load_max_ms"] = loadMax;
  state.counters["game_s_per_cpu_s"] = cpu > 0 ? played / cpu : 0;
}
BENCHMARK(BM_WholeGameUnderAutoplay)
    ->ArgNames({"drawing", "bath"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
