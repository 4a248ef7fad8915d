// The cost of the engine's own frame: stepping many behaviours and routines.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

namespace {
class Spinner : public Behaviour {
  COMPONENT(Spinner)
 public:
  float angle = 0;
  void Update() override { angle += 1.0f; }
  Routine Tick() {
    while (true) {
      angle += 0.5f;
      co_await NextFrame();
    }
  }
  Routine Sleep() {
    while (true) co_await Wait(0.25f);
  }
};

void BM_Frame_Behaviours_And_Routines(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  std::vector<Spinner*> spinners;
  for (int i = 0; i < n; ++i) {
    auto* s = GameObject::Create("s")->AddComponent<Spinner>();
    s->StartRoutine(state.range(1) ? s->Sleep() : s->Tick());
    spinners.push_back(s);
  }
  engine.Step(1 / 60.0f);
  for (auto _ : state) engine.Step(1 / 60.0f);
  state.counters["behaviours"] = n;
  state.counters["ns_per_behaviour_and_routine"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
}  // namespace

// 10,000 behaviours with Update plus 10,000 routines resumed every frame (second argument 0),
// or waiting on game time (second argument 1).
BENCHMARK(BM_Frame_Behaviours_And_Routines)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);
