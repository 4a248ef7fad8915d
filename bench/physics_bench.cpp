// The cost of 2D physics: dynamic circles bouncing in a box of static walls, with every contact
// reported to a behaviour, measured per fixed step and per engine frame of 1/60 s.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

class BounceCounter : public Behaviour {
  COMPONENT(BounceCounter)
 public:
  int bounces = 0;
  void OnCollisionEnter2D(const Collision2D& c) override {
    if (c.relativeVelocity.sqrMagnitude() > 5) ++bounces;
  }
};

// A 16 x 10 box of walls with `count` bouncy balls moving in it.
std::vector<BounceCounter*> BuildBox(int count) {
  auto wall = [](const char* name, Vector3 at, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetLocalPosition(at);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetSharedMaterial({0, 1});
  };
  wall("Floor", {0, -5.5f, 0}, {18, 1});
  wall("Ceiling", {0, 5.5f, 0}, {18, 1});
  wall("Left", {-8.5f, 0, 0}, {1, 12});
  wall("Right", {8.5f, 0, 0}, {1, 12});
  std::vector<BounceCounter*> counters;
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("Ball");
    go->transform()->SetLocalPosition({-7.0f + 1.7f * (i % 9), -4.0f + 1.6f * (i / 9 % 6), 0});
    auto* circle = go->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.3f);
    circle->SetSharedMaterial({0, 0.95f});
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetVelocity({4 * std::cos(i * 1.3f), 6 * std::sin(i * 0.7f)});
    counters.push_back(go->AddComponent<BounceCounter>());
  }
  return counters;
}

void Report(benchmark::State& state, const std::vector<BounceCounter*>& counters) {
  int bounces = 0;
  for (auto* c : counters) bounces += c->bounces;
  state.counters["balls"] = static_cast<double>(counters.size());
  state.counters["bounces_per_iteration"] =
      benchmark::Counter(bounces, benchmark::Counter::kAvgIterations);
}

void BM_Physics_FixedStep(benchmark::State& state) {
  Engine engine;
  auto counters = BuildBox(static_cast<int>(state.range(0)));
  PhysicsWorld& world = engine.GetSystem<PhysicsWorld>();
  for (int i = 0; i < 50; ++i) world.Simulate(Engine::kFixedDeltaTime);  // let them spread out
  for (auto* c : counters) c->bounces = 0;
  for (auto _ : state) world.Simulate(Engine::kFixedDeltaTime);
  Report(state, counters);
}

void BM_Physics_EngineFrame60(benchmark::State& state) {
  Engine engine;
  auto counters = BuildBox(static_cast<int>(state.range(0)));
  for (int i = 0; i < 60; ++i) engine.Step(1 / 60.0f);
  for (auto* c : counters) c->bounces = 0;
  for (auto _ : state) engine.Step(1 / 60.0f);
  Report(state, counters);
}

}  // namespace

// 40 balls is the scene size the bath effects reach; 200 shows how it grows.
BENCHMARK(BM_Physics_FixedStep)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Physics_EngineFrame60)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);
