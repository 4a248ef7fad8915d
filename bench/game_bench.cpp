// The game headless under the built-in player, at 60 frames a second with the window 1280 x 720, in
// three ways: without drawing, drawn on the renderer's automatic thread count, and drawn on one
// drawing thread (the software renderer's band count 1, a phone's budget).
//
// BM_WholeGameUnderAutoplay: from a fresh data folder through the splash, the lobby, the laboratory
// (lever, maze, balloon) and the bath with its shows, 150 s of game time; and the bath from its own
// start for as long (bath:1), where the player scrubs with each sponge and shampoo it picks and
// sprays with each shower head, shows a run from the splash reaches only late.
//
// BM_Show/<product>: one show of the show registry (all of them, each family's rows in order). The
// bath starts from its own scene and the built-in player picks only that product (Autoplay::
// PickOnly): it opens the category, finds the product in the list and taps it, so the show starts
// as in the game, 0.4 s after the pick, and is scrubbed and sprayed as the player does; the run
// plays 16 s after the first pick (the player picks it again when its show is over).
//
// As in the player, the background makers start after the first frame and make what waits (sounds,
// pictures) ahead of its first use. Frames follow one another at once, so the makers have a
// fraction of the time a child's 60 frames a second give them; the paced runs (`paced:1`, without
// drawing) make each frame last 1/60 s of wall time as a window's vsync does, so what is made
// ahead (a scene's content while it loads, a show's in the 0.4 s after its pick) is measured as it
// plays.
//
// How it measures. Content made in a process stays made (pictures painted at first use, sounds,
// the templates of the shows), so every run is played in a process of its own, forked before any
// engine exists, with a fresh data and cache folder: each run, and so each show, starts cold as
// in the game. The child reports its figures through a pipe as "name value" lines; a child that
// fails (a crash, no pick) fails its benchmark.
//
// Counters, per part of the run: a scene ("Splash", "Lobby", "Lab", "Washing") or a show. A show
// is `show_<class>` from its "show started: " line to the next part in the whole-game runs, and
// `show` from the pick on in a show run (the 0.4 s between a pick and its show belong to it; its
// class is the run's label). For each part: `<part>_max_ms` and `<part>_avg_ms`, the process CPU
// time of its heaviest and average frame (all drawing threads included); `<part>_wall_max_ms` and
// `<part>_wall_avg_ms`, the same in wall time (what a child sees when drawing runs on several
// threads). Drawn, `<part>_raster_max_ms` is the heaviest drawing of a frame (wall) without the
// pictures made as they were first drawn (painted at first use and converted), and
// `<part>_pictures_max_ms` the most time a frame spent making them. Frames in which a scene was
// built are left out and given as `load_max_ms` and `load_wall_max_ms`; `show_max_ms` and
// `show_wall_max_ms` are the heaviest frame of any show; `game_s_per_cpu_s` is game seconds played
// per second of CPU. Without drawing a frame's time is
// the whole engine step: the game's behaviours with animation, particles, physics and sound.
//
// bench/game_table.py turns the JSON output (--benchmark_format=json, or --benchmark_out) into
// markdown tables, the median of repetitions, and puts two files side by side (before, after).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>
#include <tuple>
#include <string>
#include <vector>

#include "content/effects/ShowRegistry.h"
#include "content/items/ProductTable.h"
#include "game/Scenes.h"
#include "game/autoplay/Autoplay.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Platform.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/raster/Surface.h"
#include "platform/sdl/FrameRenderer.h"

namespace {
constexpr double kGameSeconds = 150;
// A show run: how long the player may take to pick, and how long the run plays after the pick.
constexpr double kPickWithin = 30;
constexpr double kAfterPick = 16;
constexpr float kFrame = 1.0f / 60;
constexpr uint64_t kSeed = 1;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Part {
  double cpuTotal = 0, cpuMax = 0, wallTotal = 0, wallMax = 0, rasterMax = 0, picturesMax = 0;
  int frames = 0;
  void Add(double cpu, double wall, double raster, double pictures) {
    cpuTotal += cpu;
    cpuMax = std::max(cpuMax, cpu);
    wallTotal += wall;
    wallMax = std::max(wallMax, wall);
    rasterMax = std::max(rasterMax, raster);
    picturesMax = std::max(picturesMax, pictures);
    ++frames;
  }
};

// What one run plays.
struct Run {
  bool drawing = false;
  int bands = 0;               // 0: the renderer's automatic count
  std::string scene;           // the scene it starts from
  std::string only;            // a show run: the one product picked
  bool paced = false;          // each frame lasts 1/60 s of wall time, as a window's vsync makes it
};

// Plays one run in this process and returns its figures as "name value" lines (a line "error ..."
// when it failed) and, for a show run, "label <class>".
std::string Play(const Run& run) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("flumbits-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::map<std::string, Part> parts;
  Part load;
  std::ostringstream out;
  {
    Engine engine;
    Screen::SetSize(1280, 720);
    Platform::SetDataPaths(folder.string(), (folder / "cache").string());
    RegisterScenes();
    std::string show, showClass;
    bool loadedThisFrame = false, picked = false;
    double pickedAt = 0;
    const int sink = Log::AddSink([&](const LogMessage& m) {
      if (m.text.rfind("show started: ", 0) == 0) {
        show = m.text.substr(14);
        if (showClass.empty()) showClass = show;
      }
      if (m.text.rfind("autoplay: pick ", 0) == 0) picked = true;
    });
    SceneManager::AddSceneLoadedListener([&](Scene, LoadSceneMode) { loadedThisFrame = true; });
    Autoplay& player = engine.GetSystem<Autoplay>();
    player.Begin(kSeed);
    if (!run.only.empty()) player.PickOnly(run.only);
    SceneManager::LoadSceneAsync(run.scene);
    FrameRenderer renderer;
    renderer.renderer().SetBandCount(run.bands);
    Surface screen;
    std::string scene;
    const double cpuStart = CpuSeconds();
    while (true) {
      const double time = engine.clock().time;
      if (run.only.empty() ? time >= kGameSeconds : picked ? time >= pickedAt + kAfterPick : time >= kPickWithin) break;
      const double cpuBefore = CpuSeconds(), wallBefore = WallSeconds();
      loadedThisFrame = false;
      const bool pickedBefore = picked;
      engine.Step(kFrame);
      const double drawStart = WallSeconds(), picturesBefore = renderer.renderer().pictures().conversionSeconds();
      if (run.drawing) renderer.Render(screen);
      const double cpu = (CpuSeconds() - cpuBefore) * 1000, wall = (WallSeconds() - wallBefore) * 1000;
      // As the player does: what waits to be made is made in the background from the first frame on.
      if (engine.clock().frameCount == 1) engine.GetSystem<AudioSystem>().MakeWaitingClipsInBackground();
      if (run.paced && wall < 1000.0 * kFrame)
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(1000.0 * kFrame - wall));
      // Pictures made as they were first drawn (painted, converted), and the drawing without them.
      const double pictures = (renderer.renderer().pictures().conversionSeconds() - picturesBefore) * 1000;
      const double raster = (WallSeconds() - drawStart) * 1000 - pictures;
      if (picked && !pickedBefore) pickedAt = engine.clock().time;
      const std::string now = SceneManager::GetActiveScene().name;
      if (now != scene) {
        scene = now;
        show.clear();
      }
      if (loadedThisFrame) {
        load.Add(cpu, wall, raster, pictures);
        continue;
      }
      std::string part = scene;
      if (!run.only.empty())
        part = picked ? "show" : scene;
      else if (!show.empty())
        part = "show_" + show;
      parts[part].Add(cpu, wall, raster, pictures);
    }
    const double cpu = CpuSeconds() - cpuStart;
    out << "game_s_per_cpu_s " << (cpu > 0 ? engine.clock().time / cpu : 0) << "\n";
    if (!run.only.empty()) {
      if (!picked)
        out << "error the player did not pick " << run.only << "\n";
      else if (showClass.empty())
        out << "error no show started after the pick of " << run.only << "\n";
      else
        out << "label " << showClass << "\n";
    }
    Log::RemoveSink(sink);
  }
  std::filesystem::remove_all(folder);
  double showMax = 0, showWallMax = 0;
  for (const auto& [name, p] : parts) {
    if (p.frames == 0) continue;
    out << name << "_avg_ms " << p.cpuTotal / p.frames << "\n";
    out << name << "_max_ms " << p.cpuMax << "\n";
    out << name << "_wall_avg_ms " << p.wallTotal / p.frames << "\n";
    out << name << "_wall_max_ms " << p.wallMax << "\n";
    if (run.drawing) {
      out << name << "_raster_max_ms " << p.rasterMax << "\n";
      out << name << "_pictures_max_ms " << p.picturesMax << "\n";
    }
    if (name.rfind("show", 0) == 0) {
      showMax = std::max(showMax, p.cpuMax);
      showWallMax = std::max(showWallMax, p.wallMax);
    }
  }
  out << "show_max_ms " << showMax << "\n";
  out << "show_wall_max_ms " << showWallMax << "\n";
  out << "load_max_ms " << load.cpuMax << "\n";
  out << "load_wall_max_ms " << load.wallMax << "\n";
  return out.str();
}

// Plays the run in a child process (forked here, where no engine exists yet) and puts its figures
// on the benchmark.
void PlayInChild(benchmark::State& state, const Run& run) {
  std::string text;
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("pipe failed");
      return;
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
      state.SkipWithError("fork failed");
      return;
    }
    if (pid == 0) {
      close(fds[0]);
      std::string report;
      try {
        report = Play(run);
      } catch (...) {
        report = "error the run threw\n";
      }
      for (size_t done = 0; done < report.size();) {
        const ssize_t n = write(fds[1], report.data() + done, report.size() - done);
        if (n <= 0 && errno != EINTR) break;
        if (n > 0) done += static_cast<size_t>(n);
      }
      close(fds[1]);
      std::fflush(nullptr);
      _exit(0);
    }
    close(fds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) != 0) {
      if (n > 0) text.append(buffer, static_cast<size_t>(n));
      else if (errno != EINTR) break;
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the run's process failed");
      return;
    }
  }
  std::istringstream lines(text);
  std::string name;
  while (lines >> name) {
    std::string rest;
    std::getline(lines, rest);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    if (name == "error") {
      state.SkipWithError(rest.c_str());
      return;
    }
    if (name == "label")
      state.SetLabel(rest);
    else
      state.counters[name] = std::stod(rest);
  }
}

void BM_WholeGameUnderAutoplay(benchmark::State& state) {
  Run run;
  run.drawing = state.range(0) != 0;
  run.scene = state.range(1) != 0 ? "Washing" : FirstScene();
  run.bands = static_cast<int>(state.range(2));
  run.paced = state.range(3) != 0;
  PlayInChild(state, run);
}
BENCHMARK(BM_WholeGameUnderAutoplay)
    ->ArgNames({"drawing", "bath", "bands", "paced"})
    ->Args({0, 0, 0, 0})
    ->Args({1, 0, 0, 0})
    ->Args({1, 0, 1, 0})
    ->Args({0, 1, 0, 0})
    ->Args({1, 1, 0, 0})
    ->Args({1, 1, 1, 0})
    ->Args({0, 0, 0, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// One benchmark per show of the registry and way of drawing: BM_Show/BathSalt_Blue/drawing:1/bands:1.
int RegisterShows() {
  const struct {
    Item::ItemType kind;
    std::span<const ShowRegistry::Row> rows;
  } families[] = {{Item::ItemType::WASHING_BATHSALT, ShowRegistry::BathSaltRows()},
                  {Item::ItemType::WASHING_SPONGE, ShowRegistry::SpongeRows()},
                  {Item::ItemType::WASHING_SHAMPOO, ShowRegistry::ShampooRows()}};
  int count = 0;
  for (const auto& family : families)
    for (const ShowRegistry::Row& row : family.rows) {
      const std::string product = ProductTable::ItemName({family.kind, row.colour, nullptr});
      for (const auto& [drawing, bands, paced] : {std::tuple{0, 0, 0}, std::tuple{1, 0, 0}, std::tuple{1, 1, 0},
                                                   std::tuple{0, 0, 1}}) {
        const std::string name = "BM_Show/" + product + "/drawing:" + std::to_string(drawing) +
                                 "/bands:" + std::to_string(bands) + (paced ? "/paced:1" : "");
        benchmark::RegisterBenchmark(name.c_str(),
                                     [product, drawing, bands, paced](benchmark::State& state) {
                                       Run run;
                                       run.drawing = drawing != 0;
                                       run.bands = bands;
                                       run.paced = paced != 0;
                                       run.scene = "Washing";
                                       run.only = product;
                                       PlayInChild(state, run);
                                     })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
        ++count;
      }
    }
  return count;
}
const int kShows = RegisterShows();

}  // namespace
