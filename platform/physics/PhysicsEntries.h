#pragma once
// What the physics world keeps per body and per collider, and the events it holds between the
// simulation and their delivery. Internal to the world's own files (it brings Box2D in): nothing
// outside platform/physics/Physics*.cpp includes it.

#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Numbers.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Frame2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerTracker.h"

class Transform;

namespace PhysicsMath {
inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
inline b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}
inline bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }
// The turn from `from` to `to` in (-pi, pi].
inline float AngleBetween(float from, float to) { return std::remainder(to - from, 2 * kPi); }
}  // namespace PhysicsMath

// A body's settings bit for bit, in one piece.
using SettingsBits = std::array<uint32_t, 7>;
inline SettingsBits BitsOf(const Rigidbody2D& rb) {
  return {static_cast<uint32_t>(rb.bodyType),
          Numbers::BitCast<uint32_t>(rb.mass),
          Numbers::BitCast<uint32_t>(rb.drag),
          Numbers::BitCast<uint32_t>(rb.angularDrag),
          Numbers::BitCast<uint32_t>(rb.gravityScale),
          static_cast<uint32_t>(rb.constraints),
          rb.simulated ? 1u : 0u};
}
// Compared in registers, not as a list built in memory (reading that back whole would wait for
// its stores).
inline bool SameBits(const Rigidbody2D& rb, const SettingsBits& k) {
  return ((static_cast<uint32_t>(rb.bodyType) ^ k[0]) | (Numbers::BitCast<uint32_t>(rb.mass) ^ k[1]) |
          (Numbers::BitCast<uint32_t>(rb.drag) ^ k[2]) | (Numbers::BitCast<uint32_t>(rb.angularDrag) ^ k[3]) |
          (Numbers::BitCast<uint32_t>(rb.gravityScale) ^ k[4]) | (static_cast<uint32_t>(rb.constraints) ^ k[5]) |
          ((rb.simulated ? 1u : 0u) ^ k[6])) == 0;
}

// Where a transform stood when the world last read its place: the change counts of its chain of
// parents (Transform::chainChangeCount) and of every parent change anywhere. While both stay, so
// does its place, and nothing needs reading.
struct PlaceSeen {
  bool read = false;
  uint64_t chain = 0;
  uint64_t parentChanges = 0;
  // True when `chain` is still the count and, for a transform with a parent, no parent changed
  // anywhere since (a chain of other parents could add up to the same count). A root's own count
  // grows when it gets a parent, so it needs no more.
  bool Same(const Transform& t, uint64_t chainNow, uint64_t parentChangesNow) const;
  void Keep(uint64_t chainNow, uint64_t parentChangesNow) {
    read = true;
    chain = chainNow;
    parentChanges = parentChangesNow;
  }
};

// A Rigidbody2D and its simulation body.
struct BodyEntry {
  uint32_t id = 0;
  Rigidbody2D* rb = nullptr;
  Transform* transform = nullptr;  // rb's, kept here so a step's loops reach it directly
  b2Body* body = nullptr;
  RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;  // as read before the step
  // The settings last given to the body, and all of them packed bit for bit to see at a glance that
  // none changed (never the same while one is not a number, which is compared as before each time).
  RigidbodyType2D type = RigidbodyType2D::Dynamic;
  float mass = 1, drag = 0, angularDrag = 0, gravityScale = 1;
  bool fixedRotation = false, simulated = true;
  bool massDirty = true;
  SettingsBits settingsBits{};
  bool settingsKept = false;
  // The transform's pose when it was last read or written, and its counts then: a new count means
  // game code moved it (or one of its parents).
  Vector2 syncedPosition;
  float syncedAngle = 0;
  Vector2 syncedScale{1, 1};  // the object's world scale, for the colliders on the same object
  PlaceSeen seen;
  // The body's pose before the step in progress.
  b2Vec2 stepStartPosition{0, 0};
  float stepStartAngle = 0;
  // MovePosition / MoveRotation waiting for the next step, and the velocities they replaced.
  bool hasMovePosition = false, hasMoveRotation = false, moving = false;
  Vector2 movePosition;
  float moveRotation = 0;  // radians
  b2Vec2 savedVelocity{0, 0};
  float savedAngularVelocity = 0;
};

// A Collider2D and its shapes.
struct ColliderEntry {
  uint32_t id = 0;
  uint64_t order = 0;  // when it was enabled: the later one wins a pointer tie
  Collider2D* collider = nullptr;
  Transform* transform = nullptr;  // the collider's, kept here like a body entry's
  BodyEntry* ownerBody = nullptr;  // the body it moves with; null while it is static
  // The owner when its body sits on the collider's own object: no nearer body can appear (a second
  // Rigidbody2D there is never the one found), so it holds until that body leaves the world.
  BodyEntry* ownerHere = nullptr;
  // Otherwise the owner last found up the chain of parents: it holds while no object anywhere
  // changed its parent and no body joined or left this world since.
  BodyEntry* foundOwner = nullptr;
  bool ownerFound = false;
  uint64_t foundAtParentChanges = 0, foundAtBodyChanges = 0;
  b2Body* staticBody = nullptr;  // its own body while it has no Rigidbody2D
  b2Body* body = nullptr;        // the body its shapes are on
  bool moving = false;           // on a kinematic or dynamic body (set with SetMoving)
  bool inTriggerList = false;
  std::vector<b2Fixture*> fixtures;
  // What the shapes were built from: the collider's values as of its change count, and its frame
  // on the body.
  uint64_t builtChanges = 0;
  Frame2D keyFrame;
  bool built = false;
  std::string lastError;  // the last size error logged, so it is logged once
  // Its place as last read: the pose of its static body, or its frame on a body further up the
  // tree (and that body's world scale then); the counts of its chain of parents then (up to the
  // body, for a collider below one).
  Vector2 syncedPosition;
  float syncedAngle = 0;
  Vector2 syncedScale{1, 1};
  Frame2D frameOnBody;
  Vector2 bodyScaleSeen{1, 1};
  PlaceSeen seen;
  // Left the world while contacts naming it waited for delivery: the entry is kept until they are
  // delivered, with the collider as it was (null once destroyed; it may have joined again since).
  bool left = false;
  Ref<Collider2D> leftAs;
};

// Each shape's user data is the entry of its collider, which destroys its shapes before it goes.
inline ColliderEntry* EntryOf(b2Fixture* f) { return reinterpret_cast<ColliderEntry*>(f->GetUserData().pointer); }
inline uint32_t IdOf(b2Fixture* f) { return EntryOf(f)->id; }

// A solid contact that began during a step, waiting for delivery. The entries stay valid until it
// is delivered (see ColliderEntry::left).
struct CollisionEvent {
  ColliderEntry* a = nullptr;
  ColliderEntry* b = nullptr;
  Vector2 velocityA, velocityB;
  Vector2 normal;  // from a towards b
  int pointCount = 0;
  std::array<Vector2, b2_maxManifoldPoints> points;
  std::array<float, b2_maxManifoldPoints> separations{};
};

// A trigger event with everything needed to deliver it, even after a collider left the world.
struct TriggerDelivery {
  TriggerTracker::Pair pair;
  TriggerTracker::Phase phase;
  Ref<Collider2D> a, b;
  Ref<Rigidbody2D> bodyA, bodyB;
};

// A Box2D area query calling f for each shape it finds.
template <class F>
struct QueryCallback final : b2QueryCallback {
  explicit QueryCallback(F f) : fn(std::move(f)) {}
  bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
  F fn;
};
