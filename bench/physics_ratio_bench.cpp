// The engine's 2D physics against Box2D on its own, in one process: the same 40 bouncing, turning
// balls in a box of walls, stepped once through PhysicsWorld (with a behaviour receiving every
// contact) and once through a bare b2World with the same bodies and settings (sleeping off on both).
//
// BM_Physics_EngineVsBox2D alternates a step of each inside every iteration and times them apart,
// so both see the same machine load; its counters give each side's time per step and their ratio.
// BM_Physics_EngineVsBox2D_Scene does the same for a scene as the game builds them: many colliders
// and bodies that stay where they are (props under parent objects, touch areas, shelves), and a few
// balls moving among them, where reading what did not change is most of the engine's own work.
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

// The scene of a game's room: `count` props that never move, in groups of ten under parent objects
// (a group's parent turned, some props turned or scaled), a third of them touch areas (triggers),
// plus static and kinematic bodies at rest and five balls bouncing in the box of walls. The props
// stand beside the box, the shelves and lifts inside it along the floor.
constexpr int kSceneBalls = 5;
constexpr int kShelves = 10;
Vector2 GroupAt(int g) { return {12.0f + 5.0f * static_cast<float>(g % 6), -6.0f + 4.0f * static_cast<float>(g / 6)}; }
Vector2 PropAt(int i) { return {0.8f * static_cast<float>(i % 5), 0.9f * static_cast<float>(i / 5)}; }
float GroupTurn(int g) { return 10.0f * static_cast<float>(g % 4); }  // degrees
Vector2 ShelfAt(int i, bool lift) { return {-7.0f + 1.5f * static_cast<float>(i), lift ? -3.0f : -4.5f}; }

struct EngineRoom {
  Engine engine;
  std::vector<BounceCounter*> counters;
  std::vector<Transform*> balls;
  PhysicsWorld* world = nullptr;

  explicit EngineRoom(int count) {
    for (const Wall& w : kWalls) {
      GameObject* go = GameObject::Create("Wall");
      go->transform()->SetLocalPosition({w.x, w.y, 0});
      auto* box = go->AddComponent<BoxCollider2D>();
      box->SetSize({w.w, w.h});
      box->SetSharedMaterial({kFriction, 1});
    }
    GameObject* group = nullptr;
    for (int i = 0; i < count; ++i) {
      const int g = i / 10;
      if (i % 10 == 0) {
        group = GameObject::Create("Group");
        const Vector2 at = GroupAt(g);
        group->transform()->SetLocalPosition({at.x, at.y, 0});
        group->transform()->SetLocalRotation(Quaternion::Euler(0, 0, GroupTurn(g)));
      }
      GameObject* prop = GameObject::Create("Prop", group->transform());
      const Vector2 at = PropAt(i % 10);
      prop->transform()->SetLocalPosition({at.x, at.y, 0});
      if (i % 3 == 1) prop->transform()->SetLocalScale({1.5f, 1.5f, 1});
      auto* box = prop->AddComponent<BoxCollider2D>();
      box->SetSize({0.5f, 0.5f});
      box->SetIsTrigger(i % 3 == 2);
    }
    for (int i = 0; i < 2 * kShelves; ++i) {
      const bool lift = i >= kShelves;
      GameObject* go = GameObject::Create(lift ? "Lift" : "Shelf");
      const Vector2 at = ShelfAt(i % kShelves, lift);
      go->transform()->SetLocalPosition({at.x, at.y, 0});
      auto* rb = go->AddComponent<Rigidbody2D>();
      rb->bodyType = lift ? RigidbodyType2D::Kinematic : RigidbodyType2D::Static;
      auto* box = go->AddComponent<BoxCollider2D>();
      box->SetSize({1, 0.2f});
      box->SetSharedMaterial({kFriction, 1});
    }
    for (int i = 0; i < kSceneBalls; ++i) {
      GameObject* go = GameObject::Create("Ball");
      const Vector2 p = BallStart(i, kSceneBalls);
      go->transform()->SetLocalPosition({p.x, p.y + 4, 0});
      auto* rb = go->AddComponent<Rigidbody2D>();
      rb->angularDrag = kAngularDrag;
      rb->SetVelocity(BallVelocity(i));
      rb->SetAngularVelocity(BallSpin(i));
      auto* circle = go->AddComponent<CircleCollider2D>();
      circle->SetRadius(kRadius);
      circle->SetSharedMaterial({kFriction, kBounce});
      counters.push_back(go->AddComponent<BounceCounter>());
      balls.push_back(go->transform());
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

struct RawRoom final : b2ContactListener {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> balls;
  int bounces = 0;

  static b2Body* Add(b2World& world, b2BodyType type, Vector2 at, float turn, Vector2 half, float bounce, bool sensor) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(at.x, at.y);
    def.angle = turn;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.friction = kFriction;
    fd.restitution = bounce;
    fd.isSensor = sensor;
    if (sensor) fd.filter.maskBits = 0;
    body->CreateFixture(&fd);
    return body;
  }

  explicit RawRoom(int count) {
    world.SetAllowSleeping(false);
    world.SetContactListener(this);
    for (const Wall& w : kWalls) Add(world, b2_staticBody, {w.x, w.y}, 0, {w.w / 2, w.h / 2}, 1, false);
    for (int i = 0; i < count; ++i) {
      const int g = i / 10;
      const float turn = GroupTurn(g) * kDeg2Rad;
      const Vector2 local = PropAt(i % 10), group = GroupAt(g);
      const Vector2 at{group.x + std::cos(turn) * local.x - std::sin(turn) * local.y,
                       group.y + std::sin(turn) * local.x + std::cos(turn) * local.y};
      const float half = i % 3 == 1 ? 0.375f : 0.25f;
      Add(world, b2_staticBody, at, turn, {half, half}, 0, i % 3 == 2);
    }
    for (int i = 0; i < 2 * kShelves; ++i) {
      const bool lift = i >= kShelves;
      Add(world, lift ? b2_kinematicBody : b2_staticBody, ShelfAt(i % kShelves, lift), 0, {0.5f, 0.1f}, 1, false);
    }
    for (int i = 0; i < kSceneBalls; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      Vector2 p = BallStart(i, kSceneBalls), v = BallVelocity(i);
      def.position.Set(p.x, p.y + 4);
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
template <class EngineSide, class RawSide>
struct Comparison {
  using Clock = std::chrono::steady_clock;
  int count;
  std::unique_ptr<EngineSide> engine;
  std::unique_ptr<RawSide> raw;
  Clock::duration engineTime{}, rawTime{};
  int64_t steps = 0;
  int engineBounces = 0, rawBounces = 0;
  float apart = 0;

  explicit Comparison(int n) : count(n) { Restart(); }

  // Fresh scenes, warmed up by a few untimed steps.
  void Restart() {
    if (engine) Tally();
    engine.reset();  // one engine at a time
    engine = std::make_unique<EngineSide>(count);
    raw = std::make_unique<RawSide>(count);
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
using BallsComparison = Comparison<EngineScene, RawScene>;

void BM_Physics_EngineVsBox2D(benchmark::State& state) {
  BallsComparison both(static_cast<int>(state.range(0)));
  for (auto _ : state) both.Step();
  both.Report(state);
}

// The first seconds only, while every ball still flies, bounces and turns: new scenes every
// 200 steps (their set-up is not timed).
void BM_Physics_EngineVsBox2D_Bouncing(benchmark::State& state) {
  constexpr int kStepsPerScene = 200;
  BallsComparison both(static_cast<int>(state.range(0)));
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

// The room with `range(0)` props, the same room for the whole run.
void BM_Physics_EngineVsBox2D_Scene(benchmark::State& state) {
  Comparison<EngineRoom, RawRoom> both(static_cast<int>(state.range(0)));
  for (auto _ : state) both.Step();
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
BENCHMARK(BM_Physics_EngineVsBox2D_Scene)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Physics_EngineStep)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Physics_Box2DStep)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);
