/*
 * Plays seeded random gestures and watches the engine's counts, the log and the save file for
 * broken rules. Begin arms it; on each late frame it plans a gesture if the script has run dry,
 * feeds the events that are due and runs Check when its time has come. A failed check ends in
 * Breach, which keeps the first failure, lifts what is held and asks the engine to quit. Once
 * breach_ holds text, OnLateFrame does nothing more.
 */
#include "game/monkey/Monkey.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/ManagerUser.h"
#include "app/UserRecord.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/files/Files.h"
#include "platform/nrbf/Reader.h"

namespace {
std::string Seconds(double t) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", t);
  return text;
}
}  // namespace

// Linux gives this high-water mark in kB, so 204800 becomes 200 MB. Where the file can't be opened
// the loop body never runs and the result is 0.
double PeakMemoryMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// The sink listens from construction, so an error logged before Begin also counts and surfaces at
// the first check. An empty message is stored as "(empty)" because an empty firstError_ means that
// nothing was logged.
Monkey::Monkey() {
  logSink_ = Log::AddSink([this](const LogMessage& m) {
    if (m.level == LogLevel::Error && firstError_.empty()) firstError_ = m.text.empty() ? "(empty)" : m.text;
  });
}

// The sink captures this, so it must not outlive the object.
Monkey::~Monkey() { Log::RemoveSink(logSink_); }

void Monkey::Begin(uint64_t seed, std::string scene, bool plays) {
  running_ = true;
  plays_ = plays;
  seed_ = seed;
  scene_ = std::move(scene);
  rng_.seed(seed ^ 0x6d6f6e6b65790000ull);
  const double now = Engine::current().clock().unscaledTime;
  nextGesture_ = now + 0.5;
  // Due at once, so the first gesture draws its own mean pause instead of using the field's
  // initial value.
  nextRateChange_ = now;
  nextCheck_ = now + kCheckEvery;
  windowEnd_ = now + kWindow;
}

double Monkey::Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }

Vector2 Monkey::RandomPoint() {
  return {static_cast<float>(Uniform(0, Screen::width() - 1)), static_cast<float>(Uniform(0, Screen::height() - 1))};
}

// Picks from a square of half-width radius, not a circle, and clamps to the screen so that a
// wobble at the edge stays on it.
Vector2 Monkey::Near(Vector2 p, float radius) {
  Vector2 q{p.x + static_cast<float>(Uniform(-radius, radius)), p.y + static_cast<float>(Uniform(-radius, radius))};
  q.x = std::clamp(q.x, 0.0f, static_cast<float>(Screen::width() - 1));
  q.y = std::clamp(q.y, 0.0f, static_cast<float>(Screen::height() - 1));
  return q;
}

void Monkey::PlanGesture(double now) {
  if (now >= nextRateChange_) {
    // From a frantic child to a dreamy one.
    const double means[] = {0.05, 0.2, 0.5, 1.2};
    meanPause_ = means[std::uniform_int_distribution<int>(0, 3)(rng_)];
    nextRateChange_ = now + Uniform(3, 12);
  }
  // The distribution takes a rate, the inverse of the mean: a mean pause of 0.5 s is a rate of 2
  // per second. Short gaps are common and long ones rare.
  const double at = now + std::exponential_distribution<double>(1.0 / meanPause_)(rng_);
  // The limits below are cumulative: 40% taps, 25% drags, 10% long presses, 10% double taps, 10%
  // resting thumbs and 5% back key.
  const double pick = Uniform(0, 1);
  const Vector2 p = RandomPoint();
  double end = at;
  if (pick < 0.40) {  // a tap, a little wobbly
    const int64_t f = script_.NewFinger();
    const double hold = Uniform(0.03, 0.25);
    script_.Add({at, FingerScript::Kind::Down, f, p});
    script_.Add({at + hold / 2, FingerScript::Kind::Move, f, Near(p, 6)});
    end = at + hold;
    script_.Add({end, FingerScript::Kind::Up, f, Near(p, 6)});
  } else if (pick < 0.65) {  // a drag along a bent path
    std::vector<Vector2> path{p, RandomPoint(), RandomPoint()};
    // Half the time the third point is dropped, which leaves a straight stroke.
    path.resize(std::uniform_int_distribution<int>(2, 3)(rng_));
    end = script_.Drag(at, path, Uniform(0.2, 2.0));
  } else if (pick < 0.75) {  // a long press
    end = script_.Tap(at, p, Uniform(0.8, 3.0));
  } else if (pick < 0.85) {  // a quick double tap
    const double first = script_.Tap(at, p, Uniform(0.03, 0.1));
    end = script_.Tap(first + Uniform(0.03, 0.2), Near(p, 10), Uniform(0.03, 0.1));
  } else if (pick < 0.95) {  // a thumb rests on an edge while the other hand taps and drags
    const float w = static_cast<float>(Screen::width() - 1), h = static_cast<float>(Screen::height() - 1);
    const Vector2 edges[] = {{5, static_cast<float>(Uniform(0, h))},
                             {w - 5, static_cast<float>(Uniform(0, h))},
                             {static_cast<float>(Uniform(0, w)), 5},
                             {static_cast<float>(Uniform(0, w)), h - 5}};
    const Vector2 thumb = edges[std::uniform_int_distribution<int>(0, 3)(rng_)];
    const double until = at + Uniform(1.0, 4.0);
    script_.Rest(at, thumb, until);
    double t = at + Uniform(0.1, 0.9);
    // A gesture starts more than 0.2 s before the thumb lifts but may outlast it: a drag of 0.8 s
    // begun near that limit ends about 0.6 s later. The next plan still waits for it, as it needs
    // an idle script.
    while (t < until - 0.2) {
      if (Uniform(0, 1) < 0.6)
        t = script_.Tap(t, RandomPoint(), Uniform(0.04, 0.2));
      else
        t = script_.Drag(t, {RandomPoint(), RandomPoint()}, Uniform(0.2, 0.8));
      t += Uniform(0.1, 0.6);
    }
    end = until;
  } else {  // the back key
    end = script_.Key(at, KeyCode::Escape, Uniform(0.03, 0.15));
  }
  nextGesture_ = end;
}

void Monkey::OnLateFrame() {
  if (!running_ || breached()) return;
  Engine& engine = Engine::current();
  ++frames_;
  const double now = engine.clock().unscaledTime;
  if (plays_ && script_.idle() && now >= nextGesture_) PlanGesture(now);
  script_.FeedDue(now);
  // The tolerance keeps clock rounding from pushing a check to the next frame. Stepping from the
  // last due time, not from now, holds an even beat; after a long frame the missed checks run one
  // per frame.
  if (now + 1e-9 >= nextCheck_) {
    nextCheck_ += kCheckEvery;
    Check(now);
  }
}

void Monkey::CheckCounter(Counter& c, size_t value, double now) {
  // Updated before the limit test, so the summary's peak includes the value that broke the limit.
  c.peak = std::max(c.peak, value);
  c.windowMin = std::min(c.windowMin, value);
  if (value > c.limit) {
    Breach(c.name, std::to_string(value) + " (at most " + std::to_string(c.limit) + ")", now);
    return;
  }
  if (now + 1e-9 < windowEnd_) return;
  c.minima.push_back(c.windowMin);
  c.windowMin = SIZE_MAX;
  const size_t n = c.minima.size();
  if (n < static_cast<size_t>(kGrowingWindows)) return;
  const size_t first = c.minima[n - kGrowingWindows];
  for (size_t i = n - kGrowingWindows + 1; i < n; ++i)
    if (c.minima[i] <= c.minima[i - 1]) return;
  // More than half again, in whole numbers: minima of 100, 110, 120, 130, 140, 151 breach because
  // 302 > 300, while a last value of 150 would pass. A single flat or falling window has already
  // returned above.
  if (c.minima.back() * 2 > first * 3)
    Breach(c.name, "grows without end: its least in each " + std::to_string(static_cast<int>(kWindow)) +
                       " s rose from " + std::to_string(first) + " to " + std::to_string(c.minima.back()),
           now);
}

void Monkey::Check(double now) {
  Engine& engine = Engine::current();
  size_t sources = 0;
  if (AudioSystem* sound = engine.FindSystem<AudioSystem>()) sources = sound->sources().size();
  CheckCounter(objects_, engine.AllObjects().size(), now);
  if (!breached()) CheckCounter(routines_, engine.routineCount(), now);
  if (!breached()) CheckCounter(channels_, sources, now);
  // Moved only after the three counters have compared against it, so that they close their windows
  // on the same check.
  if (now + 1e-9 >= windowEnd_) windowEnd_ += kWindow;
  if (breached()) return;
  if (!firstError_.empty()) {
    Breach("no error logged", firstError_, now);
    return;
  }
  const Files::FileContent save = Files::ReadRegularFile(ManagerUser::SaveFile(), nrbf::kMaxStreamSize);
  if (save.outcome != Files::ReadOutcome::Missing) {
    User user;
    // Starts as the read error because a failed read skips Deserialize, which would otherwise give
    // the reason.
    std::string why = save.error;
    if (save.outcome != Files::ReadOutcome::Read || !UserRecord::Deserialize(save.bytes, user, why))
      Breach("save readable", ManagerUser::SaveFile() + ": " + why, now);
  }
}

void Monkey::Breach(const std::string& invariant, const std::string& detail, double now) {
  if (breached()) return;
  breach_ = "monkey: invariant '" + invariant + "' broken at " + Seconds(now) + ": " + detail + " (replay: " +
            (plays_ ? "--monkey" : "--autoplay --monkey") + " --seed " + std::to_string(seed_) +
            (scene_.empty() ? "" : " --scene " + scene_) + ")";
  script_.LiftAll();
  Engine::current().Quit();
}

std::string Monkey::Summary() const {
  char text[256];
  std::snprintf(text, sizeof text,
                "monkey: %zu events, %d frames, peak objects %zu, peak routines %zu, peak channels %zu, peak memory "
                "%.0f MB",
                script_.fed(), frames_, objects_.peak, routines_.peak, channels_.peak, PeakMemoryMegabytes());
  return text;
}
