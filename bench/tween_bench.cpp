// The cost of the tween runner: many concurrent position-and-scale tweens stepped frame by frame,
// against the bare interpolation the tweens perform and against routines that only wait a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "toolkit/tween/CodeAnimation.h"
#include "toolkit/tween/Curves.h"

namespace {
using CurveType = CodeAnimation::CurveType;
constexpr int kFrames = 600;
constexpr float kFrameTime = 1 / 60.0f;
// Longer than the frames stepped, so every step is an interpolation step.
constexpr float kTweenTime = 20.0f;

void SetItemsPerStep(benchmark::State& state, int tweens) {
  state.counters["tweens"] = tweens;
  state.counters["frames"] = kFrames;
  state.counters["time_per_tween_step"] = benchmark::Counter(
      static_cast<double>(tweens) * kFrames,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Engine frames with n tweens of local x, y, x scale and y scale running on the shared runner.
void BM_TweenRunner_PositionAndScale(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      Engine engine;
      GameObject::Create("Tweens")->AddComponent<CodeAnimation>();
      for (int i = 0; i < n; ++i) {
        Transform* t = GameObject::Create("t")->transform();
        t->SetLocalPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
        CodeAnimation::Animate(t, kTweenTime, CurveType::OUT_QUAD,
                               {.xScale = 2, .yScale = 0.5f, .x = 5, .y = -5});
      }
      state.ResumeTiming();
      for (int f = 0; f < kFrames; ++f) engine.Step(kFrameTime);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  SetItemsPerStep(state, n);
}

// Engine frames with n routines that only wait for the next frame, the way a tween waits: the
// scheduler's share of a tween step.
struct BareFrameWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait.kind = WaitKind::NextFrame; }
  void await_resume() const noexcept {}
};

class FrameWaiter : public Behaviour {
  COMPONENT(FrameWaiter)
 public:
  FrameWaiter() { receivesUpdates_ = false; }
  Routine Tick() {
    while (true) co_await BareFrameWait{};
  }
};

void BM_EmptyRoutines(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      Engine engine;
      auto* owner = GameObject::Create("Owner")->AddComponent<FrameWaiter>();
      for (int i = 0; i < n; ++i) owner->StartRoutine(owner->Tick());
      state.ResumeTiming();
      for (int f = 0; f < kFrames; ++f) engine.Step(kFrameTime);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  SetItemsPerStep(state, n);
}

// The same interpolation on plain arrays: advance t, evaluate the curve, blend four components.
struct Item {
  Vector3 position, scale;
};
struct BareTween {
  Vector3 startPosition, startScale;
  float animationTime = kTweenTime;
  float t = 0;
};

void BM_BareInterpolation(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<Item> items(static_cast<size_t>(n));
  std::vector<BareTween> tweens(static_cast<size_t>(n));
  const CurveFunction curve = Curves::Get(static_cast<int>(CurveType::OUT_QUAD));
  for (int i = 0; i < n; ++i) {
    items[i].position = {static_cast<float>(i % 100), static_cast<float>(i / 100), 0};
    items[i].scale = {1, 1, 1};
  }
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) tweens[i] = {items[i].position, items[i].scale, kTweenTime, 0};
    for (int f = 0; f < kFrames; ++f) {
      for (int i = 0; i < n; ++i) {
        BareTween& w = tweens[i];
        Item& it = items[i];
        w.t += kFrameTime / w.animationTime;
        const float p = w.t >= 1 ? 1.0f : curve(w.t);
        it.position.x = w.startPosition.x + (5 - w.startPosition.x) * p;
        it.position.y = w.startPosition.y + (-5 - w.startPosition.y) * p;
        it.scale.x = w.startScale.x + (2 - w.startScale.x) * p;
        it.scale.y = w.startScale.y + (0.5f - w.startScale.y) * p;
      }
      benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(items.data());
  }
  SetItemsPerStep(state, n);
}

// The same interpolation writing the engine's own transforms through plain pointers: the bare
// work plus the access to each transform, which a tween step cannot avoid.
void BM_BareInterpolation_OnTransforms(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine engine;
  std::vector<Transform*> items(static_cast<size_t>(n));
  std::vector<BareTween> tweens(static_cast<size_t>(n));
  const CurveFunction curve = Curves::Get(static_cast<int>(CurveType::OUT_QUAD));
  for (int i = 0; i < n; ++i) {
    items[i] = GameObject::Create("t")->transform();
    items[i]->SetLocalPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
  }
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) tweens[i] = {items[i]->localPosition, items[i]->localScale, kTweenTime, 0};
    for (int f = 0; f < kFrames; ++f) {
      for (int i = 0; i < n; ++i) {
        BareTween& w = tweens[i];
        Transform& it = *items[i];
        w.t += kFrameTime / w.animationTime;
        const float p = w.t >= 1 ? 1.0f : curve(w.t);
        it.SetLocalPosition({w.startPosition.x + (5 - w.startPosition.x) * p, w.startPosition.y + (-5 - w.startPosition.y) * p,
                             it.localPosition.z});
        it.SetLocalScale({w.startScale.x + (2 - w.startScale.x) * p, w.startScale.y + (0.5f - w.startScale.y) * p,
                          it.localScale.z});
      }
      benchmark::ClobberMemory();
    }
  }
  SetItemsPerStep(state, n);
}
}  // namespace

BENCHMARK(BM_TweenRunner_PositionAndScale)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EmptyRoutines)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareInterpolation)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareInterpolation_OnTransforms)->Arg(10000)->Unit(benchmark::kMillisecond);
