// How long the game takes from being started to its first frame, and how much memory it takes at
// most, measured on the real executable (FLUMBITS_EXE in the environment picks another build).
//
// Each iteration starts `flumbits` with a screenshot at game time 0 and stops the clock when the
// program reports that frame as rendered and, in a window, presented ("First frame drawn", logged
// before the screenshot is written, so the time spent encoding the PNG file is not counted). A cold start has
// an empty cache folder; a warm start reuses the folder a first run filled. The window variants need
// a display (run the benchmark under xvfb-run); without one they are skipped. peak_MB is the
// largest resident size the program reached (its whole run of 0.2 s of game time).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string Executable() {
  const char* override = std::getenv("FLUMBITS_EXE");
  return override && *override ? override : FLUMBITS_EXE;
}

struct Run {
  double firstFrameMs = -1;
  double peakMb = 0;
  bool ok = false;
};

// Starts the game once and waits for it to end.
Run StartOnce(bool headless, const std::string& folder, const std::string& renderer) {
  std::vector<std::string> args = {Executable(),  "--seconds", "0.2", "--screenshot", folder + "/first.png@0",
                                   "--data-dir", folder + "/data", "--cache-dir", folder + "/cache", "--mute",
                                   "--seed",     "1",           "--log", "info"};
  if (headless) args.push_back("--headless");
  else args.insert(args.end(), {"--dt", "0.0166667"});
  if (!renderer.empty()) args.insert(args.end(), {"--renderer", renderer});
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    dup2(pipeFds[1], 2);
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 1);
    close(pipeFds[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  Run run;
  std::string pending;
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
    if (run.firstFrameMs >= 0) continue;  // keep draining so the program never blocks on its log
    pending.append(buffer, static_cast<size_t>(n));
    if (pending.find("First frame drawn") != std::string::npos)
      run.firstFrameMs =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.peakMb = usage.ru_maxrss / 1024.0;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.firstFrameMs >= 0;
  return run;
}

void FirstFrame(benchmark::State& state, bool headless, bool warm, const std::string& renderer) {
  if (!headless && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run for the window figures");
    return;
  }
  const std::string base = std::filesystem::temp_directory_path() / ("flumbits-startup-" + std::to_string(getpid()));
  double peak = 0;
  int iteration = 0;
  for (auto _ : state) {
    const std::string folder = base + "/" + std::to_string(iteration++);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (warm) StartOnce(headless, folder, renderer);  // fills the cache folder
    Run run = StartOnce(headless, folder, renderer);
    if (!run.ok) {
      state.SkipWithError("the game did not start and draw its first frame");
      break;
    }
    state.SetIterationTime(run.firstFrameMs / 1000.0);
    peak = std::max(peak, run.peakMb);
  }
  std::filesystem::remove_all(base);
  state.counters["peak_MB"] = peak;
}

void BM_FirstFrame_Headless_Cold(benchmark::State& s) { FirstFrame(s, true, false, ""); }
void BM_FirstFrame_Headless_Warm(benchmark::State& s) { FirstFrame(s, true, true, ""); }
void BM_FirstFrame_Window_Cold(benchmark::State& s) { FirstFrame(s, false, false, ""); }
void BM_FirstFrame_Window_Warm(benchmark::State& s) { FirstFrame(s, false, true, ""); }
void BM_FirstFrame_Window_Gpu_Warm(benchmark::State& s) { FirstFrame(s, false, true, "gpu"); }

}  // namespace

BENCHMARK(BM_FirstFrame_Headless_Cold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstFrame_Headless_Warm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstFrame_Window_Cold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstFrame_Window_Warm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstFrame_Window_Gpu_Warm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
