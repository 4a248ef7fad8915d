/*
 * Switches on the requested players before the run and turns what they found into the exit status
 * afterwards. A null monkey_ or autoplay_ means that player was not asked for, so Finish relies on
 * Start having run on the same object first.
 */
#include "game/autoplay/Drivers.h"

#include <cstdio>

#include "game/autoplay/Autoplay.h"
#include "game/monkey/Monkey.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"

void Drivers::Start(Engine& engine, bool monkey, bool autoplay, uint64_t seed, const std::string& scene) {
  if (monkey) {
    monkey_ = &engine.GetSystem<Monkey>();
    // With the built-in player the monkey only watches the invariants.
    monkey_->Begin(seed, scene, !autoplay);
    Log::Info(autoplay ? "monkey: checking the invariants while the built-in player plays"
                       : "monkey: playing at random on " + scene);
  }
  if (autoplay) {
    autoplay_ = &engine.GetSystem<Autoplay>();
    autoplay_->Begin(seed);
    Log::Info("autoplay: start");
  }
}

int Drivers::Finish(int status) const {
  if (autoplay_)
    std::printf("autoplay: %zu actions, %zu input events, %d frames, peak memory %.0f MB\n", autoplay_->actions(),
                autoplay_->events(), autoplay_->frames(), PeakMemoryMegabytes());
  if (!monkey_) return status;
  std::printf("%s\n", monkey_->Summary().c_str());
  // Flushed first so that the summary comes before the breach when stdout and stderr go to the
  // same place.
  std::fflush(stdout);
  if (monkey_->breached()) {
    std::fprintf(stderr, "%s\n", monkey_->breach().c_str());
    return 1;
  }
  return status;
}
