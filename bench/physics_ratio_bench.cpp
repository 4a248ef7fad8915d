// The engine's 2D physics against Box2D on its own, in one process: the same 40 bouncing, turning
// balls in a box of walls, stepped once through PhysicsWorld (with a behaviour receiving every
// contact) and once through a bare b2World with the same bodies and settings (sleeping off on both).
//
// BM_Physics_EngineVsBox2D alternates a step of each inside every iteration and times them apart,
// so both see the same machine load; its counters give each side's time per step and their ratio.
// The two plain benchmarks after it measure each side alone.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

constexpr float kRadius = 0.3f;
constexpr float kFriction = 0.3f;  // enough for contacts to set the balls turning
constexpr float kBounce = 0.95f;
constexpr float kAngularDrag = 0.05f;
constexpr int kWarmUpSteps = 50;

struct Wall {
  float x, y, w, h;
};
constexpr Wall kWalls[] = {{0, -5.5f, 18, 1}, {0, 5.5f, 18, 1}, {-8.5f, 0, 1, 12}, {8.5f, 0, 1, 12}};

// Up to 54 balls on a loose grid, more on a tighter one (at most 200 fit without overlapping).
Vector2 BallStart(int i, int count) {
  if (count <= 54) return {-7.0f + 1.7f * (i % 9), -4.0f + 1.6f * (i / 9 % 6)};
  return {-7.1f + 0.75f * (i % 20), -4.2f + 0.75f * (i / 20 % 10)};
}
Vector2 BallVelocity(int i) { return {4 * std::cos(i * 1.3f), 6 * std::sin(i * 0.7f)}; }
float BallSpin(int i) { return 180.0f * std::sin(i * 2.1f); }  // degrees per second

class BounceCounter : public Behaviour {
  COMPONENT(BounceCounter)
 public:
  int bounces = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++bounces; }
};

// The scene in an engine.
struct EngineScene {
  Engine engine;
  std::vector<BounceCounter*> counters;
  std::vector<Transform*> balls;
  PhysicsWorld* world = nullptr;

  explicit EngineScene(int count) {
    for (const Wall& w : kWalls) {
      // Set up inactive, so each shape is built once with its final size, as in the bare world.
      GameObject* go = GameObject::Create("Wall");
      go->SetActive(false);
      go->transform()->SetLocalPosition({w.x, w.y, 0});
      auto* box = go->AddComponent<BoxCollider2D>();
      box->SetSize({w.w, w.h});
      box->SetSharedMaterial({kFriction, 1});
      go->SetActive(true);
    }
    for (int i = 0; i < count; ++i) {
      GameObject* go = GameObject::Create("Ball");
      go->SetActive(false);
      Vector2 p = BallStart(i, count);
      go->transform()->SetLocalPosition({p.x, p.y, 0});
      auto* rb = go->AddComponent<Rigidbody2D>();
      rb->angularDrag = kAngularDrag;
      rb->SetVelocity(BallVelocity(i));
      rb->SetAngularVelocity(BallSpin(i));
      auto* circle = go->AddComponent<CircleCollider2D>();
      circle->SetRadius(kRadius);
      circle->SetSharedMaterial({kFriction, kBounce});
      counters.push_back(go->AddComponent<BounceCounter>());
      balls.push_back(go->transform());
      go->SetActive(true);
    }
    world = &engine.GetSystem<PhysicsWorld>();
  }
  void Step() { world->Simulate(Engine::kFixedDeltaTime); }
  int Bounces() const {
    int n = 0;
    for (auto* c : counters) n += c->bounces;
    return n;
  }
};

// The same scene in a bare Box2D world, with a listener that counts begun contacts as the
// engine's behaviours do.
struct RawScene final : b2ContactListener {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> balls;
  int bounces = 0;

  explicit RawScene(int count) {
    world.SetAllowSleeping(false);
    world.SetContactListener(this);
    for (const Wall& w : kWalls) {
      b2BodyDef def;
      def.position.Set(w.x, w.y);
      b2Body* body = world.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(w.w / 2, w.h / 2);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.friction = kFriction;
      fd.restitution = 1;
      body->CreateFixture(&fd);
    }
    for (int i = 0; i < count; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      Vector2 p = BallStart(i, count), v = BallVelocity(i);
      def.position.Set(p.x, p.y);
      def.linearVelocity.Set(v.x, v.y);
      def.angularVelocity = BallSpin(i) * kDeg2Rad;
      def.angularDamping = kAngularDrag;
      b2Body* body = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = kRadius;
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.density = 1;
      fd.friction = kFriction;
      fd.restitution = kBounce;
      body->CreateFixture(&fd);
      // A mass of 1 with the inertia of a uniform disc, worked out as the engine does for a
      // Rigidbody2D of mass 1, so both sides move exactly alike.
      b2MassData md;
      body->GetMassData(&md);
      float c2 = b2Dot(md.center, md.center);
      md.I = (md.I - md.mass * c2) * (1 / md.mass) + c2;
      md.mass = 1;
      body->SetMassData(&md);
      balls.push_back(body);
    }
  }
  void BeginContact(b2Contact*) override { ++bounces; }
  void Step() { world.Step(Engine::kFixedDeltaTime, 8, 3); }
};

// Both sides of one comparison, stepped in turns and timed apart.
struct Comparison {
  using Clock = std::chrono::steady_clock;
  int count;
  std::unique_ptr<EngineScene> engine;
  std::unique_ptr<RawScene> raw;
  Clock::duration engineTime{}, rawTime{};
  int64_t steps = 0;
  int engineBounces = 0, rawBounces = 0;
  float apart = 0;

  explicit Comparison(int n) : count(n) { Restart(); }

  // Fresh scenes, warmed up by a few untimed steps.
  void Restart() {
    if (engine) Tally();
    engine.reset();  // one engine at a time
    engine = std::make_unique<EngineScene>(count);
    raw = std::make_unique<RawScene>(count);
    for (int i = 0; i < kWarmUpSteps; ++i) {
      engine->Step();
      raw->Step();
    }
  }
  void Step() {
    // Alternate which side goes first, so neither always runs with a warmer cache.
    for (int k = 0; k < 2; ++k) {
      const bool engineTurn = k == (steps & 1);
      auto t0 = Clock::now();
      if (engineTurn) engine->Step();
      else raw->Step();
      (engineTurn ? engineTime : rawTime) += Clock::now() - t0;
    }
    ++steps;
  }
  // Adds up what the current scenes did.
  void Tally() {
    engineBounces += engine->Bounces();
    rawBounces += raw->bounces;
    // How far the same ball is apart on the two sides: zero while both move exactly alike.
    for (size_t i = 0; i < raw->balls.size(); ++i) {
      Vector3 e = engine->balls[i]->position();
      b2Vec2 r = raw->balls[i]->GetPosition();
      apart = std::max(apart, std::hypot(e.x - r.x, e.y - r.y));
    }
  }
  void Report(benchmark::State& state) {
    Tally();
    double engineUs = std::chrono::duration<double, std::micro>(engineTime).count() / static_cast<double>(steps);
    double rawUs = std::chrono::duration<double, std::micro>(rawTime).count() / static_cast<double>(steps);
    state.counters["engine_us"] = engineUs;
    state.counters["box2d_us"] = rawUs;
    state.counters["ratio"] = engineUs / rawUs;
    state.counters["engine_bounces"] = engineBounces;
    state.counters["box2d_bounces"] = rawBounces;
    state.counters["apart_m"] = apart;
  }
};

// The same scenes for the whole run: after the first seconds the balls come to rest in a heap.
void BM_Physics_EngineVsBox2D(benchmark::State& state) {
  Comparison both(static_cast<int>(state.range(0)));
  for (auto _ : state) both.Step();
  both.Report(state);
}

// The first seconds only, while every ball still flies, bounces and turns: new scenes every
// 200 steps (their set-up is not timed).
void BM_Physics_EngineVsBox2D_Bouncing(benchmark::State& state) {
  constexpr int kStepsPerScene = 200;
  Comparison both(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (both.steps > 0 && both.steps % kStepsPerScene == 0) {
      state.PauseTiming();
      both.Restart();
      state.ResumeTiming();
    }
    both.Step();
  }
  both.Report(state);
}

void BM_Physics_EngineStep(benchmark::State& state) {
  EngineScene scene(static_cast<int>(state.range(0)));
  for (int i = 0; i < kWarmUpSteps; ++i) scene.Step();
  for (auto _ : state) scene.Step();
}

void BM_Physics_Box2DStep(benchmark::State& state) {
  RawScene scene(static_cast<int>(state.range(0)));
  for (int i = 0; i < kWarmUpSteps; ++i) scene.Step();
  for (auto _ : state) scene.Step();
}

}  // namespace

BENCHMARK(BM_Physics_EngineVsBox2D)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Physics_EngineVsBox2D_Bouncing)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Physics_EngineStep)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Physics_Box2DStep)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);
