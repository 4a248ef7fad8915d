// Cost of particles per frame: 2,000 live particles moved, the steady stream of an emitter that
// keeps 2,000 alive (births and deaths included), and the draw items of 2,000 particles.
// "per_particle" is the time of one particle's share of the frame.

#include <benchmark/benchmark.h>

#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/DrawList.h"

namespace {
constexpr int kParticles = 2000;
constexpr float kFrame = 1.0f / 60;

ParticleSystem* MakeEmitter(float rate, float lifetime, ParticleSystemSimulationSpace space) {
  GameObject* go = GameObject::Create("Bench");
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.maxParticles = kParticles;
  ps->main.startLifetime = lifetime;
  ps->main.startSpeed = {1, 3};
  ps->main.startSize = {0.1f, 0.3f};
  ps->main.gravityModifier = 0.3f;
  ps->main.simulationSpace = space;
  ps->main.startColor = {Color::white(), Color::red(), Color(0.2f, 0.6f, 1, 1)};
  ps->shape.shapeType = ParticleSystemShapeType::Circle;
  ps->emission.rateOverTime = rate;
  ps->colorOverLifetime = {true, Color::white(), Color(1, 1, 1, 0)};
  go->SetActive(true);
  return ps;
}

void PerParticle(benchmark::State& state) {
  state.counters["per_particle"] = benchmark::Counter(static_cast<double>(state.iterations()) * kParticles,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
}  // namespace

// Moving 2,000 particles that live for ever: the bare cost of a step.
static void BM_ParticleStep(benchmark::State& state) {
  Engine engine;
  Random::InitState(1);
  ParticleSystem* ps = MakeEmitter(0, 1e9f, ParticleSystemSimulationSpace::World);
  ps->Emit(kParticles);
  for (auto _ : state) {
    ps->Simulate(kFrame);
    benchmark::DoNotOptimize(ps->particleCount());
  }
  if (ps->particleCount() != kParticles) state.SkipWithError("particles died");
  PerParticle(state);
}
BENCHMARK(BM_ParticleStep);

// A looping stream at 2,000 alive: births (shape, random start values) and deaths every frame.
static void BM_ParticleStream(benchmark::State& state) {
  Engine engine;
  Random::InitState(2);
  ParticleSystem* ps = MakeEmitter(kParticles / 2.0f, 2, ParticleSystemSimulationSpace::Local);
  ps->Play();
  for (int i = 0; i < 180; ++i) ps->Simulate(kFrame);
  for (auto _ : state) {
    ps->Simulate(kFrame);
    benchmark::DoNotOptimize(ps->particleCount());
  }
  state.counters["live"] = ps->particleCount();
  PerParticle(state);
}
BENCHMARK(BM_ParticleStream);

// The draw items of 2,000 particles, as the renderer collects them once per camera.
static void BM_ParticleDrawItems(benchmark::State& state) {
  Engine engine;
  Random::InitState(3);
  ParticleSystem* ps = MakeEmitter(0, 1e9f, ParticleSystemSimulationSpace::Local);
  ps->Emit(kParticles);
  DrawList list;
  for (auto _ : state) {
    list.Clear();
    DrawSources::CollectAll(list);
    benchmark::DoNotOptimize(list.quads().data());
  }
  if (list.quads().size() != kParticles) state.SkipWithError("wrong number of quads");
  PerParticle(state);
}
BENCHMARK(BM_ParticleDrawItems);
