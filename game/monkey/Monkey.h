#pragma once
// The monkey: random input on any scene with the invariants a long play must keep checked.
//
// Through FingerScript (the desktop backend's finger path) it plays taps, drags, long presses,
// quick double taps, a second finger while one rests on the edge, and the back key, at random
// places, with pauses whose mean changes every few seconds. All its draws come from its own
// generator seeded with the run's seed, so a seed replays a run frame for frame.
//
// Every kCheckEvery seconds of game time it checks:
//   "live objects"      at most kMaxObjects, and not growing without end
//   "sound channels"    at most kMaxChannels, and not growing without end
//   "routines"          at most kMaxRoutines, and not growing without end
//   "no error logged"   nothing was written to the log at the error level
//   "save readable"     the profile's save, once there, reads back as a profile
// "Growing without end" is a minimum over each kWindow seconds that rose in each of the last
// kGrowingWindows windows, to more than half again the first of them. The first breach asks the
// engine to quit; breach() then names the invariant and the seed to replay it.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/autoplay/FingerScript.h"
#include "platform/core/EngineSystem.h"

class Monkey final : public EngineSystem {
 public:
  static constexpr size_t kMaxObjects = 20000;
  static constexpr size_t kMaxRoutines = 20000;
  static constexpr size_t kMaxChannels = 128;
  static constexpr double kCheckEvery = 1.0;
  static constexpr double kWindow = 10.0;
  static constexpr int kGrowingWindows = 6;

  Monkey();
  ~Monkey() override;
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  // Starts the monkey with the run's seed; `scene` is named in the replay hint. Without `plays` it
  // only checks the invariants (while the built-in player plays).
  void Begin(uint64_t seed, std::string scene, bool plays = true);

  void OnLateFrame() override;
  int Order() const override { return 5000; }

  bool breached() const { return !breach_.empty(); }
  // "monkey: invariant '...' broken at T s: ... (replay: --monkey --seed N --scene S)".
  const std::string& breach() const { return breach_; }
  // "monkey: E events, F frames, peak objects O, peak routines R, peak channels C, peak memory M MB".
  std::string Summary() const;

  size_t events() const { return script_.fed(); }
  int frames() const { return frames_; }

 private:
  struct Counter {
    Counter(const char* n, size_t l) : name(n), limit(l) {}
    const char* name;
    size_t limit;
    size_t peak = 0;
    size_t windowMin = SIZE_MAX;
    std::vector<size_t> minima;  // one per finished window
  };

  double Uniform(double a, double b);
  Vector2 RandomPoint();
  Vector2 Near(Vector2 p, float radius);
  void PlanGesture(double now);
  void Check(double now);
  void Breach(const std::string& invariant, const std::string& detail, double now);
  void CheckCounter(Counter& c, size_t value, double now);

  bool running_ = false;
  bool plays_ = true;
  uint64_t seed_ = 0;
  std::string scene_;
  std::mt19937_64 rng_;
  FingerScript script_;
  double nextGesture_ = 0;
  double meanPause_ = 0.4;
  double nextRateChange_ = 0;
  double nextCheck_ = 0;
  double windowEnd_ = 0;
  int frames_ = 0;
  Counter objects_{"live objects", kMaxObjects};
  Counter routines_{"routines", kMaxRoutines};
  Counter channels_{"sound channels", kMaxChannels};
  int logSink_ = -1;
  std::string firstError_;
  std::string breach_;
};

// Peak resident memory of this process in megabytes (0 where unknown).
double PeakMemoryMegabytes();
