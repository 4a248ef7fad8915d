#pragma once
// The 2D physics world of an engine: Engine::current().GetSystem<PhysicsWorld>(). One world unit is
// one metre; gravity is (0, -9.81) unless changed.
//
// Every fixed step (0.02 s, after FixedUpdate) it
//   1. takes what game code changed since the last step: a body's settings, the place of every body
//      and collider whose transform (or a parent's) counted a change (static and kinematic bodies
//      follow their transforms), and the shapes of colliders whose values or scale changed; an
//      unchanged body or collider costs a comparison of counts,
//   2. advances the simulation with fixed iterations,
//   3. writes dynamic and moving kinematic bodies back to their transforms (position, turn about z),
//   4. delivers what happened, after the simulation and never inside it: OnCollisionEnter2D for solid
//      contacts that began, then trigger exits, enters and stays.
// A trigger reports another collider it overlaps when at least one of the two belongs to a kinematic
// or dynamic body: OnTriggerEnter2D on the first step of the overlap, OnTriggerStay2D on each later
// step, OnTriggerExit2D when it ends or when either collider is disabled or destroyed. Solid contacts
// need a dynamic body on one side. Events go to the behaviours of the collider's object and, when its
// body sits on another object, to those of the body's object too.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/EngineSystem.h"
#include "platform/physics/Bounds2D.h"
#include "platform/physics/Rigidbody2D.h"

class Collider2D;
struct PhysicsWorldImpl;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;  // of the ray's length
  explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector2 gravity() const;
  void SetGravity(Vector2 gravity);
  // Solver passes per step.
  int velocityIterations = 8;
  int positionIterations = 3;

  void OnFixedStep(float dt) override;
  // One step of dt seconds with its callbacks (OnFixedStep runs this).
  void Simulate(float dt);
  // Takes every change of transforms and colliders now (queries do this themselves).
  void SyncTransforms();

  // The collider at a world point nearest the camera: the smallest world z of its object; among equal
  // depths the one enabled last. Triggers count.
  Collider2D* OverlapPoint(Vector2 point);
  // Every collider at the point, nearest the camera first.
  std::vector<Collider2D*> OverlapPointAll(Vector2 point);
  // The first collider along a ray (triggers count), or an empty hit.
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = std::numeric_limits<float>::infinity());

  int colliderCount() const;
  int bodyCount() const;
  // How many times a collider's shapes were built (when enabled, and again when its size, scale,
  // placement on its body or material changed), for profiling and tests.
  int64_t shapeBuildCount() const;
  // How many times the world placement of a body or collider was read from its transforms (when
  // they or their parents counted a change since the last read), for profiling and tests.
  int64_t placeReadCount() const;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  // Registration by the components (from OnEnable and OnDisable). Removing with notify delivers the
  // trigger exits of the leaving collider; without, it leaves quietly (engine teardown).
  void AddCollider(Collider2D* collider);
  void RemoveCollider(Collider2D* collider, bool notify);
  void AddBody(Rigidbody2D* body);
  void RemoveBody(Rigidbody2D* body, bool notify);

  Rigidbody2D* AttachedBody(const Collider2D* collider);
  Bounds2D BoundsOf(const Collider2D* collider);
  bool ContainsPoint(const Collider2D* collider, Vector2 point);
  int ShapeCountOf(const Collider2D* collider);

  Vector2 VelocityOf(const Rigidbody2D* body);
  void SetVelocityOf(Rigidbody2D* body, Vector2 v);
  float AngularVelocityOf(const Rigidbody2D* body);
  void SetAngularVelocityOf(Rigidbody2D* body, float degreesPerSecond);
  Vector2 PositionOf(const Rigidbody2D* body);
  float RotationOf(const Rigidbody2D* body);
  void AddForceTo(Rigidbody2D* body, Vector2 force, ForceMode2D mode);
  void AddTorqueTo(Rigidbody2D* body, float torque, ForceMode2D mode);
  void MovePositionOf(Rigidbody2D* body, Vector2 position);
  void MoveRotationOf(Rigidbody2D* body, float degrees);

  std::unique_ptr<PhysicsWorldImpl> impl_;
};
