#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Hierarchy.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/EventHooks.h"
#include "platform/physics/Frame2D.h"
#include "platform/physics/TriggerTracker.h"
#include "platform/base/Numbers.h"

namespace {

constexpr float kMinMass = 1e-4f;
// Smaller pieces are dropped silently: they come from a scale near zero (an object growing in).
constexpr float kMinPieceArea = 1e-6f;
constexpr float kMinPieceRadius = 1e-5f;
// Longest ray a query casts (an "infinite" ray stops here).
constexpr float kMaxRayLength = 1e5f;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }
// The turn from `from` to `to` in (-pi, pi].
float AngleBetween(float from, float to) { return std::remainder(to - from, 2 * kPi); }

// The quaternion of a turn about z given by its cosine and sine, from the half-angle identities
// (whichever of the two is better conditioned), so no angle is reduced again.
Quaternion TurnAboutZ(const b2Rot& r) {
  float half = 0, halfCos = 0;
  if (r.c >= 0) {
    halfCos = std::sqrt(0.5f * (1 + r.c));
    half = r.s / (2 * halfCos);
  } else {
    half = std::copysign(std::sqrt(0.5f * (1 - r.c)), r.s);
    halfCos = r.s / (2 * half);
  }
  return {0, 0, half, halfCos};
}

// A world scale recomputed from a turned transform wobbles in its last bits as the object turns; a
// frame that moved less than this (relative to its size) builds the same shapes.
constexpr float kFrameTolerance = 1e-5f;
bool Near(float a, float b) { return std::fabs(a - b) <= kFrameTolerance * std::max(std::fabs(a), std::fabs(b)); }
bool NearPosition(float a, float b) { return std::fabs(a - b) <= kFrameTolerance * (1 + std::max(std::fabs(a), std::fabs(b))); }
// Same shapes: the scales equal but for rounding (a sign or a real change differs), the placement
// on the body likewise.
bool SameShapeFrame(const Frame2D& a, const Frame2D& b) {
  if (a.scale == b.scale && a.position == b.position && a.angle == b.angle) return true;
  return Near(a.scale.x, b.scale.x) && Near(a.scale.y, b.scale.y) && NearPosition(a.position.x, b.position.x) &&
         NearPosition(a.position.y, b.position.y) && std::fabs(AngleBetween(a.angle, b.angle)) <= kFrameTolerance;
}

// Bit for bit: a changed value differs, a NaN left in place does not.
template <class T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

// The local values of a transform without a parent, to see cheaply that nothing moved it. They are
// compared bit for bit: any write that changes a value counts, and a NaN left in place does not.
struct LocalPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
  bool valid = false;
  // Keeps the transform's values (or none for a transform with a parent). Field by field: a
  // whole temporary copied in would stall on its own partly written bytes, every step.
  void Read(const Transform& t) {
    valid = !t.parent();
    if (!valid) return;
    position = t.localPosition;
    rotation = t.localRotation;
    scale = t.localScale;
  }
  // The same for values just written to a transform without a parent.
  void Keep(const Vector3& p, const Quaternion& r, const Vector3& s) {
    valid = true;
    position = p;
    rotation = r;
    scale = s;
  }
  bool Same(const Transform& t) const {
    return valid && !t.parent() && SameBits(t.localPosition, position) && SameBits(t.localRotation, rotation) &&
           SameBits(t.localScale, scale);
  }
};

template <class F>
struct QueryCallback final : b2QueryCallback {
  explicit QueryCallback(F f) : fn(std::move(f)) {}
  bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
  F fn;
};

}  // namespace

// A body's settings bit for bit, in one piece.
using SettingsBits = std::array<uint32_t, 7>;
SettingsBits BitsOf(const Rigidbody2D& rb) {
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
bool SameBits(const Rigidbody2D& rb, const SettingsBits& k) {
  return ((static_cast<uint32_t>(rb.bodyType) ^ k[0]) | (Numbers::BitCast<uint32_t>(rb.mass) ^ k[1]) |
          (Numbers::BitCast<uint32_t>(rb.drag) ^ k[2]) | (Numbers::BitCast<uint32_t>(rb.angularDrag) ^ k[3]) |
          (Numbers::BitCast<uint32_t>(rb.gravityScale) ^ k[4]) | (static_cast<uint32_t>(rb.constraints) ^ k[5]) |
          ((rb.simulated ? 1u : 0u) ^ k[6])) == 0;
}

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
  // The transform's pose when it was last read or written: a different pose means game code moved it.
  Vector2 syncedPosition;
  float syncedAngle = 0;
  Vector2 syncedScale{1, 1};  // the object's world scale, for the colliders on the same object
  LocalPose syncedLocal;      // the transform's own values when the pose above was read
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
  bool moving = false;           // on a kinematic or dynamic body
  std::vector<b2Fixture*> fixtures;
  // What the shapes were built from: the collider's values as of its change count, and its frame
  // on the body.
  uint64_t builtChanges = 0;
  Frame2D keyFrame;
  bool built = false;
  std::string lastError;  // the last size error logged, so it is logged once
  Vector2 syncedPosition;  // pose of the static body
  float syncedAngle = 0;
  Vector2 syncedScale{1, 1};
  LocalPose syncedLocal;  // the static collider's transform when that pose was read
  // Left the world while contacts naming it waited for delivery: the entry is kept until they are
  // delivered, with the collider as it was (null once destroyed; it may have joined again since).
  bool left = false;
  Ref<Collider2D> leftAs;
};

namespace {
// Each shape's user data is the entry of its collider, which destroys its shapes before it goes.
ColliderEntry* EntryOf(b2Fixture* f) { return reinterpret_cast<ColliderEntry*>(f->GetUserData().pointer); }
uint32_t IdOf(b2Fixture* f) { return EntryOf(f)->id; }
}  // namespace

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

// Triggers make no contacts (their overlaps are found by FindTriggerOverlaps, also against static
// and kinematic bodies): their shapes collide with nothing, by Box2D's own filter.
struct PhysicsWorldImpl final : b2ContactListener {
  explicit PhysicsWorldImpl(PhysicsWorld* owner) : self(owner) {
    world.SetContactListener(this);
    world.SetAllowSleeping(false);
  }

  PhysicsWorld* self;
  b2World world{b2Vec2(0, -9.81f)};
  std::unordered_map<uint32_t, std::unique_ptr<ColliderEntry>> colliders;  // by id
  std::unordered_map<uint32_t, std::unique_ptr<BodyEntry>> bodies;
  // The same entries in order of enabling, for every loop over them.
  std::vector<ColliderEntry*> colliderList;
  std::vector<BodyEntry*> bodyList;
  std::vector<ColliderEntry*> triggerList;  // the triggers at the last SyncAll
  uint32_t nextId = 1;
  uint64_t nextOrder = 1;
  int64_t shapeBuilds = 0;
  uint64_t bodyChanges = 0;  // bodies that joined or left, for the colliders' cached owners
  bool massesDirty = false;  // some body's mass waits to be set again

  // Solid contacts per pair of colliders of which one has several pieces (a pair of one-piece
  // colliders has one contact, so Box2D's own contact is the count).
  std::map<TriggerTracker::Pair, int> touching;
  // Pairs that touched when one side's shape was rebuilt: touching again in the next step is the same
  // contact going on, not a new collision.
  std::vector<TriggerTracker::Pair> rebuiltContacts;
  std::vector<CollisionEvent> collisions;
  int collisionDeliveries = 0;  // deliveries of begun contacts under way (a hook may step the world)
  std::vector<std::unique_ptr<ColliderEntry>> leftEntries;  // see ColliderEntry::left
  TriggerTracker triggers;
  std::deque<TriggerDelivery> exitQueue;
  bool delivering = false;

  std::vector<ShapePiece> scratchPieces;

  // ---- lookup

  ColliderEntry* Entry(const Collider2D* c) {
    if (!c || c->link_.world != self) return nullptr;
    auto it = colliders.find(c->link_.id);
    return it == colliders.end() ? nullptr : it->second.get();
  }
  ColliderEntry* ColliderById(uint32_t id) {
    auto it = colliders.find(id);
    return it == colliders.end() ? nullptr : it->second.get();
  }
  BodyEntry* Entry(const Rigidbody2D* rb) {
    if (!rb || rb->link_.world != self) return nullptr;
    auto it = bodies.find(rb->link_.id);
    return it == bodies.end() ? nullptr : it->second.get();
  }
  // The nearest registered body on the collider's object or an ancestor.
  BodyEntry* FindOwner(const Collider2D& c) {
    for (Transform* t = c.transform(); t; t = t->parent())
      if (BodyEntry* b = Entry(t->gameObject()->GetComponent<Rigidbody2D>())) return b;
    return nullptr;
  }
  BodyEntry* OwnerOf(ColliderEntry& e) {
    if (e.ownerHere) return e.ownerHere;
    const uint64_t parentChanges = Hierarchy::parentChanges();
    if (e.ownerFound && e.foundAtParentChanges == parentChanges && e.foundAtBodyChanges == bodyChanges)
      return e.foundOwner;
    e.foundOwner = FindOwner(*e.collider);
    e.ownerFound = true;
    e.foundAtParentChanges = parentChanges;
    e.foundAtBodyChanges = bodyChanges;
    return e.foundOwner;
  }
  static Rigidbody2D* BodyOf(const ColliderEntry& e) { return e.ownerBody ? e.ownerBody->rb : nullptr; }

  // ---- reading transforms and settings

  void SyncAll() {
    for (BodyEntry* b : bodyList) SyncBody(*b);
    triggerList.clear();
    for (ColliderEntry* c : colliderList) {
      SyncCollider(*c);
      if (c->collider->isTrigger()) triggerList.push_back(c);
    }
    if (massesDirty) {
      for (BodyEntry* b : bodyList)
        if (b->massDirty) ApplyMass(*b);
      massesDirty = false;
    }
  }

  void MarkMassDirty(BodyEntry& b) {
    b.massDirty = true;
    massesDirty = true;
  }

  // Brings one collider (and its body) up to date, for the queries on a single collider.
  void SyncOne(ColliderEntry& e) {
    BodyEntry* owner = OwnerOf(e);
    if (owner) SyncBody(*owner);
    SyncCollider(e);
    if (owner && owner->massDirty) ApplyMass(*owner);
  }

  void SyncBody(BodyEntry& b) {
    if (!b.settingsKept || !SameBits(*b.rb, b.settingsBits)) ApplySettings(b);

    const Transform& t = *b.transform;
    if (b.syncedLocal.Same(t)) return;  // not moved since it was read or written
    Frame2D f = Frame2D::World(t);
    b.syncedScale = f.scale;
    b.syncedLocal.Read(t);
    if (f.position != b.syncedPosition || f.angle != b.syncedAngle) {
      if (Finite(f.position) && std::isfinite(f.angle)) {
        b.body->SetTransform(ToB2(f.position), f.angle);
        b.body->SetAwake(true);
      }
      b.syncedPosition = f.position;
      b.syncedAngle = f.angle;
    }
  }

  // Gives the body the settings that changed.
  void ApplySettings(BodyEntry& b) {
    Rigidbody2D* rb = b.rb;
    b2Body* body = b.body;
    if (rb->bodyType != b.type) {
      b.type = rb->bodyType;
      body->SetType(ToB2(b.type));
      MarkMassDirty(b);
      for (ColliderEntry* c : colliderList)
        if (c->ownerBody == &b) c->moving = b.type != RigidbodyType2D::Static;
    }
    b.constraints = rb->constraints;
    bool fixedRotation = HasConstraint(b.constraints, RigidbodyConstraints2D::FreezeRotation);
    if (fixedRotation != b.fixedRotation) {
      b.fixedRotation = fixedRotation;
      body->SetFixedRotation(fixedRotation);
      MarkMassDirty(b);
    }
    if (rb->mass != b.mass) {
      b.mass = rb->mass;
      MarkMassDirty(b);
    }
    if (rb->drag != b.drag) body->SetLinearDamping(NonNegative(b.drag = rb->drag));
    if (rb->angularDrag != b.angularDrag) body->SetAngularDamping(NonNegative(b.angularDrag = rb->angularDrag));
    if (rb->gravityScale != b.gravityScale) {
      b.gravityScale = rb->gravityScale;
      body->SetGravityScale(std::isfinite(b.gravityScale) ? b.gravityScale : 0.0f);
    }
    if (rb->simulated != b.simulated) body->SetEnabled(b.simulated = rb->simulated);
    b.settingsBits = BitsOf(*rb);
    // A setting that is not a number differs from itself: it is looked at again every time.
    b.settingsKept = !std::isnan(b.mass) && !std::isnan(b.drag) && !std::isnan(b.angularDrag) && !std::isnan(b.gravityScale);
  }

  void SyncCollider(ColliderEntry& e) {
    Collider2D* c = e.collider;
    BodyEntry* owner = OwnerOf(e);
    if (owner && owner != e.ownerHere && owner->rb->gameObject() == c->gameObject()) e.ownerHere = owner;
    if (owner != e.ownerBody || !e.body) {
      DestroyFixtures(e);
      e.ownerBody = owner;
      if (owner) {
        if (e.staticBody) world.DestroyBody(e.staticBody);
        e.staticBody = nullptr;
        e.body = owner->body;
      } else {
        if (!e.staticBody) e.staticBody = CreateStaticBody(e);
        e.body = e.staticBody;
      }
      e.moving = owner && owner->type != RigidbodyType2D::Static;
      e.built = false;
      e.syncedLocal = {};
    }

    // The frame the shapes are built in, relative to the body they sit on.
    Frame2D rel;
    if (!owner) {
      const Transform& t = *e.transform;
      if (!e.syncedLocal.Same(t)) {
        Frame2D f = Frame2D::World(t);
        if (f.position != e.syncedPosition || f.angle != e.syncedAngle) {
          if (Finite(f.position) && std::isfinite(f.angle)) e.staticBody->SetTransform(ToB2(f.position), f.angle);
          e.syncedPosition = f.position;
          e.syncedAngle = f.angle;
        }
        e.syncedScale = f.scale;
        e.syncedLocal.Read(t);
      }
      rel.scale = e.syncedScale;
    } else if (owner == e.ownerHere) {
      rel.scale = owner->syncedScale;  // read by SyncBody just before
    } else {
      rel = Frame2D::Relative(*e.transform, *owner->transform);
    }

    if (e.built && c->changeCount() == e.builtChanges && SameShapeFrame(rel, e.keyFrame)) return;
    Rebuild(e, rel);
    e.builtChanges = c->changeCount();
    e.keyFrame = rel;
    e.built = true;
  }

  b2Body* CreateStaticBody(ColliderEntry& e) {
    Frame2D f = Frame2D::World(*e.collider->transform());
    b2BodyDef def;
    def.type = b2_staticBody;
    if (Finite(f.position) && std::isfinite(f.angle)) {
      def.position = ToB2(f.position);
      def.angle = f.angle;
    }
    e.syncedPosition = f.position;
    e.syncedAngle = f.angle;
    return world.CreateBody(&def);
  }

  void Rebuild(ColliderEntry& e, const Frame2D& rel) {
    if (!e.fixtures.empty())
      for (b2ContactEdge* edge = e.body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (!contact->IsTouching() || (IdOf(contact->GetFixtureA()) != e.id && IdOf(contact->GetFixtureB()) != e.id))
          continue;
        auto pair = TriggerTracker::MakePair(IdOf(contact->GetFixtureA()), IdOf(contact->GetFixtureB()));
        if (std::find(rebuiltContacts.begin(), rebuiltContacts.end(), pair) == rebuiltContacts.end())
          rebuiltContacts.push_back(pair);
      }
    DestroyFixtures(e);
    ++shapeBuilds;
    Collider2D* c = e.collider;
    std::vector<ShapePiece>& pieces = scratchPieces;
    pieces.clear();
    std::string error;
    if (c->BuildPieces(rel.scale, pieces, error)) {
      e.lastError.clear();
    } else if (error != e.lastError) {
      Log::Error(error);
      e.lastError = error;
    }
    for (const ShapePiece& piece : pieces) AddFixture(e, piece, rel);
    if (e.ownerBody) MarkMassDirty(*e.ownerBody);
  }

  void AddFixture(ColliderEntry& e, const ShapePiece& piece, const Frame2D& rel) {
    const Collider2D* c = e.collider;
    b2FixtureDef def;
    def.density = 1;  // the body's mass is set from Rigidbody2D::mass afterwards
    const PhysicsMaterial2D material = c->sharedMaterial();
    def.friction = NonNegative(material.friction);
    def.restitution = NonNegative(material.bounciness);
    def.isSensor = c->isTrigger();
    if (def.isSensor) def.filter.maskBits = 0;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&e);

    b2CircleShape circle;
    b2PolygonShape polygon;
    if (piece.kind == ShapePiece::Kind::Circle) {
      Vector2 center = rel.ApplyUnscaled(piece.center);
      if (!Finite(center) || !std::isfinite(piece.radius) || piece.radius < kMinPieceRadius) return;
      circle.m_p = ToB2(center);
      circle.m_radius = piece.radius;
      def.shape = &circle;
    } else {
      ConvexDecomposition::Polygon corners;
      for (Vector2 p : piece.points) {
        Vector2 q = rel.ApplyUnscaled(p);
        if (!Finite(q)) return;
        corners.push_back(q);
      }
      // Checked here so the physics engine never sees a shape it would refuse.
      corners = ConvexDecomposition::ConvexHull(corners, b2_linearSlop);
      if (corners.size() < 3 || corners.size() > b2_maxPolygonVertices) return;
      if (ConvexDecomposition::SignedArea(corners) < kMinPieceArea) return;
      b2Vec2 pts[b2_maxPolygonVertices];
      for (size_t i = 0; i < corners.size(); ++i) pts[i] = ToB2(corners[i]);
      polygon.Set(pts, static_cast<int32>(corners.size()));
      def.shape = &polygon;
    }
    e.fixtures.push_back(e.body->CreateFixture(&def));
  }

  void DestroyFixtures(ColliderEntry& e) {
    if (e.fixtures.empty()) return;
    for (b2Fixture* f : e.fixtures) e.body->DestroyFixture(f);
    e.fixtures.clear();
    if (e.ownerBody) MarkMassDirty(*e.ownerBody);
  }

  // Gives a dynamic body the mass of its Rigidbody2D, whatever the size of its shapes, keeping the
  // centre of mass and the shape of the inertia the shapes give.
  void ApplyMass(BodyEntry& b) {
    b.massDirty = false;
    if (b.type != RigidbodyType2D::Dynamic) return;
    b2Body* body = b.body;
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    float m = b.rb->mass >= kMinMass && std::isfinite(b.rb->mass) ? b.rb->mass : kMinMass;
    if (md.mass > 0) {
      float c2 = b2Dot(md.center, md.center);
      float centralInertia = (md.I - md.mass * c2) * (m / md.mass);
      md.I = centralInertia + m * c2;
    } else {
      md.center.SetZero();
      md.I = 0;
    }
    md.mass = m;
    body->SetMassData(&md);
  }

  // ---- the step

  bool Simulated(const BodyEntry& b) const { return b.simulated && b.type != RigidbodyType2D::Static; }

  void PrepareStep(float dt) {
    for (BodyEntry* bp : bodyList) {
      BodyEntry& b = *bp;
      b2Body* body = b.body;
      if (!b.simulated) continue;
      if (b.type == RigidbodyType2D::Static) {
        // A static body doesn't sweep: it is put there.
        if (b.hasMovePosition || b.hasMoveRotation) {
          b2Vec2 p = b.hasMovePosition ? ToB2(b.movePosition) : body->GetPosition();
          body->SetTransform(p, b.hasMoveRotation ? b.moveRotation : body->GetAngle());
          b.hasMovePosition = b.hasMoveRotation = false;
          PutOnTransform(b);
        }
        continue;
      }
      b.stepStartPosition = body->GetPosition();
      b.stepStartAngle = body->GetAngle();
      b.moving = false;
      if (b.hasMovePosition || b.hasMoveRotation) {
        b.savedVelocity = body->GetLinearVelocity();
        b.savedAngularVelocity = body->GetAngularVelocity();
        b2Vec2 v = b.savedVelocity;
        float w = b.savedAngularVelocity;
        if (b.hasMovePosition) v = (1.0f / dt) * (ToB2(b.movePosition) - body->GetPosition());
        if (b.hasMoveRotation) w = AngleBetween(body->GetAngle(), b.moveRotation) / dt;
        body->SetLinearVelocity(v);
        body->SetAngularVelocity(w);
        b.moving = true;
      }
      ClampFrozenVelocity(b);
    }
  }

  void ClampFrozenVelocity(BodyEntry& b) {
    bool fx = HasConstraint(b.constraints, RigidbodyConstraints2D::FreezePositionX);
    bool fy = HasConstraint(b.constraints, RigidbodyConstraints2D::FreezePositionY);
    if (!fx && !fy) return;
    b2Vec2 v = b.body->GetLinearVelocity();
    if (fx) v.x = 0;
    if (fy) v.y = 0;
    b.body->SetLinearVelocity(v);
  }

  void FinishStep() {
    for (BodyEntry* bp : bodyList) {
      BodyEntry& b = *bp;
      if (!Simulated(b)) continue;
      b2Body* body = b.body;
      if (b.moving) {
        if (b.type == RigidbodyType2D::Kinematic) {
          // Kinematic moves land exactly where they were asked to.
          body->SetTransform(b.hasMovePosition ? ToB2(b.movePosition) : body->GetPosition(),
                             b.hasMoveRotation ? b.moveRotation : body->GetAngle());
        }
        body->SetLinearVelocity(b.savedVelocity);
        body->SetAngularVelocity(b.savedAngularVelocity);
        b.moving = b.hasMovePosition = b.hasMoveRotation = false;
      }
      bool fx = HasConstraint(b.constraints, RigidbodyConstraints2D::FreezePositionX);
      bool fy = HasConstraint(b.constraints, RigidbodyConstraints2D::FreezePositionY);
      if (fx || fy) {
        // Contacts may still have pushed a frozen axis: put it back.
        b2Vec2 p = body->GetPosition();
        b2Vec2 held{fx ? b.stepStartPosition.x : p.x, fy ? b.stepStartPosition.y : p.y};
        if (held.x != p.x || held.y != p.y) body->SetTransform(held, body->GetAngle());
        ClampFrozenVelocity(b);
      }
      WriteBack(b);
    }
  }

  // After a step: the transform follows the body if the step moved it.
  void WriteBack(BodyEntry& b) {
    b2Vec2 p = b.body->GetPosition();
    if (p.x == b.stepStartPosition.x && p.y == b.stepStartPosition.y && b.body->GetAngle() == b.stepStartAngle) return;
    PutOnTransform(b);
  }

  // Puts the body's pose on its transform: world x and y (z kept) and the turn about z (the
  // transform's other turns kept, so a mirrored object stays mirrored).
  void PutOnTransform(BodyEntry& b) {
    b2Vec2 p = b.body->GetPosition();
    float a = b.body->GetAngle();
    Transform* t = b.transform;
    if (!t->parent() && t->localRotation.x == 0 && t->localRotation.y == 0 && t->localScale.x > 0) {
      // The common case, a root turned only about z and not mirrored: its turn is the body's own,
      // so the pose is written as it is, without reading the transform back.
      // The values kept are the ones written, not read back: a read of the turn just stored in
      // two halves would wait for the stores.
      const Quaternion turn = TurnAboutZ(b.body->GetTransform().q);  // unit length up to rounding
      const Vector3 position{p.x, p.y, t->localPosition.z};
      const Vector3 scale = t->localScale;
      t->SetLocalPosition(position);
      t->SetLocalRotation(turn);
      b.syncedPosition = {p.x, p.y};
      b.syncedAngle = a;
      b.syncedLocal.Keep(position, turn, scale);
      return;
    }
    t->SetPosition({p.x, p.y, t->position().z});
    float turn = AngleBetween(b.syncedAngle, a);
    // Normalized: a product of thousands of small turns would drift off unit length, and the world
    // scale read back from the transform with it.
    if (turn != 0) t->SetRotation((Quaternion::AngleAxis(turn * kRad2Deg, {0, 0, 1}) * t->rotation()).normalized());
    Frame2D f = Frame2D::World(*t);
    b.syncedPosition = f.position;
    b.syncedAngle = f.angle;
    b.syncedScale = f.scale;
    b.syncedLocal.Read(*t);
  }

  // Every pair of colliders whose shapes overlap now and of which at least one is a trigger and at
  // least one moves (is on a kinematic or dynamic body).
  std::vector<TriggerTracker::Pair> FindTriggerOverlaps() {
    std::vector<TriggerTracker::Pair> out;
    for (ColliderEntry* ep : triggerList) {
      ColliderEntry& e = *ep;
      if (!e.collider->isTrigger() || e.fixtures.empty() || !e.body->IsEnabled()) continue;
      for (b2Fixture* f : e.fixtures) {
        QueryCallback query([&](b2Fixture* g) {
          ColliderEntry* other = EntryOf(g);
          uint32_t gid = other->id;
          if (gid == e.id || g->GetBody() == f->GetBody()) return true;
          if (!e.moving && !other->moving) return true;
          if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                            g->GetBody()->GetTransform()))
            out.push_back(TriggerTracker::MakePair(e.id, gid));
          return true;
        });
        world.QueryAABB(&query, f->GetAABB(0));
      }
    }
    return out;
  }

  void Step(float dt) {
    SyncAll();
    PrepareStep(dt);
    world.Step(dt, std::max(1, self->velocityIterations), std::max(1, self->positionIterations));
    rebuiltContacts.clear();
    FinishStep();

    std::vector<TriggerTracker::Event> events;
    triggers.Update(FindTriggerOverlaps(), events);
    std::vector<TriggerDelivery> deliveries;
    deliveries.reserve(events.size());
    for (auto& ev : events) deliveries.push_back(MakeDelivery(ev));
    std::vector<CollisionEvent> begun;
    begun.swap(collisions);

    delivering = true;
    ++collisionDeliveries;
    for (auto& c : begun) DeliverCollision(c);
    if (--collisionDeliveries == 0) leftEntries.clear();
    for (auto& d : deliveries) DeliverTrigger(d);
    delivering = false;
    FlushExits();
    // The list's room is kept for the next step's contacts.
    if (collisions.empty()) {
      begun.clear();
      collisions.swap(begun);
    }
  }

  // ---- contacts (called by the physics engine during its step: record only)

  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ColliderEntry* ea = EntryOf(fa);
    ColliderEntry* eb = EntryOf(fb);
    TriggerTracker::Pair key = TriggerTracker::MakePair(ea->id, eb->id);
    if (SeveralPieces(*ea, *eb) && touching[key]++ > 0) return;  // they already touch through another piece
    if (!rebuiltContacts.empty() && std::find(rebuiltContacts.begin(), rebuiltContacts.end(), key) != rebuiltContacts.end())
      return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    Vector2 normal = FromB2(wm.normal);
    if (ea->id != key.first) {
      std::swap(ea, eb);
      std::swap(fa, fb);
      normal = -normal;
    }
    CollisionEvent& ev = collisions.emplace_back();
    ev.a = ea;
    ev.b = eb;
    ev.velocityA = FromB2(fa->GetBody()->GetLinearVelocity());
    ev.velocityB = FromB2(fb->GetBody()->GetLinearVelocity());
    ev.normal = normal;
    ev.pointCount = std::min(contact->GetManifold()->pointCount, b2_maxManifoldPoints);
    for (int i = 0; i < ev.pointCount; ++i) {
      ev.points[i] = FromB2(wm.points[i]);
      ev.separations[i] = wm.separations[i];
    }
  }

  void EndContact(b2Contact* contact) override {
    if (touching.empty()) return;
    auto it = touching.find(TriggerTracker::MakePair(IdOf(contact->GetFixtureA()), IdOf(contact->GetFixtureB())));
    if (it != touching.end() && --it->second <= 0) touching.erase(it);
  }

  static bool SeveralPieces(const ColliderEntry& a, const ColliderEntry& b) {
    return a.fixtures.size() > 1 || b.fixtures.size() > 1;
  }

  // ---- delivery (after the step)

  TriggerDelivery MakeDelivery(const TriggerTracker::Event& ev) {
    TriggerDelivery d{ev.pair, ev.phase, {}, {}, {}, {}};
    if (ColliderEntry* a = ColliderById(ev.pair.first)) {
      d.a = a->collider;
      d.bodyA = BodyOf(*a);
    }
    if (ColliderEntry* b = ColliderById(ev.pair.second)) {
      d.b = b->collider;
      d.bodyB = BodyOf(*b);
    }
    return d;
  }

  // Lists lent to a delivery and taken back after it, so deliveries stop allocating once the world
  // has run a while (a hook that leads to another delivery borrows other lists).
  template <class T> struct Spares {
    std::vector<std::vector<T>> lists;
    struct Lease {
      Spares& spares;
      std::vector<T> list;
      explicit Lease(Spares& s) : spares(s) {
        if (!s.lists.empty()) {
          list = std::move(s.lists.back());
          s.lists.pop_back();
        }
      }
      ~Lease() {
        list.clear();
        spares.lists.push_back(std::move(list));
      }
      Lease(const Lease&) = delete;
      Lease& operator=(const Lease&) = delete;
    };
  };
  Spares<ContactPoint2D> spareContacts;
  // The receivers of the deliveries under way, one above the other: a delivery appends its lists,
  // reads them by index (a hook's own delivery appends above them, and may move them), and drops
  // them when it is done.
  std::vector<Behaviour*> receivers;

  // Appends the behaviours that hear of a contact of collider c: those of its object, and of its
  // body's. The collider and the body themselves hear nothing (their contact hooks are final and
  // empty), so they, like the transforms, are passed over without being read.
  void AddReceivers(const Collider2D* c, const Rigidbody2D* body) {
    auto add = [&](const GameObject* go) {
      const Component* transform = go->transform();
      for (auto& component : go->components()) {
        Component* x = component.get();
        if (x == c || x == body || x == transform) continue;
        if (Behaviour* b = Behaviour::Of(x)) receivers.push_back(b);
      }
    };
    add(c->gameObject());
    if (body && body->gameObject() != c->gameObject()) add(body->gameObject());
  }
  // Calls f on the receivers [from, to).
  template <class F> void CallReceivers(size_t from, size_t to, const char* hook, F&& f) {
    for (size_t i = from; i < to; ++i) EventHooks::Call(receivers[i], hook, f);
  }

  void DeliverTrigger(const TriggerDelivery& d) {
    Collider2D* a = d.a.get();
    Collider2D* b = d.b.get();
    if (!a || !b) return;
    if (d.phase != TriggerTracker::Phase::Exit) {
      // A collider of the pair left the world during an earlier callback of this step.
      if (!triggers.Contains(d.pair)) return;
      if (d.phase == TriggerTracker::Phase::Enter) triggers.MarkDelivered(d.pair);
    }
    // Both lists are taken before the first call, which may change either object.
    const size_t base = receivers.size();
    AddReceivers(a, d.bodyA.get());
    const size_t split = receivers.size();
    AddReceivers(b, d.bodyB.get());
    const size_t end = receivers.size();
    switch (d.phase) {
      case TriggerTracker::Phase::Enter:
        CallReceivers(base, split, "OnTriggerEnter2D", [b](Behaviour* x) { x->OnTriggerEnter2D(b); });
        CallReceivers(split, end, "OnTriggerEnter2D", [a](Behaviour* x) { x->OnTriggerEnter2D(a); });
        break;
      case TriggerTracker::Phase::Stay:
        CallReceivers(base, split, "OnTriggerStay2D", [b](Behaviour* x) { x->OnTriggerStay2D(b); });
        CallReceivers(split, end, "OnTriggerStay2D", [a](Behaviour* x) { x->OnTriggerStay2D(a); });
        break;
      case TriggerTracker::Phase::Exit:
        CallReceivers(base, split, "OnTriggerExit2D", [b](Behaviour* x) { x->OnTriggerExit2D(b); });
        CallReceivers(split, end, "OnTriggerExit2D", [a](Behaviour* x) { x->OnTriggerExit2D(a); });
        break;
    }
    receivers.resize(base);
  }

  // The entry a collider of a waiting contact has now: none once it left the world (unless it joined
  // again since).
  ColliderEntry* Current(ColliderEntry* e) { return e->left ? Entry(e->leftAs.get()) : e; }

  void DeliverCollision(const CollisionEvent& ev) {
    ColliderEntry* ea = Current(ev.a);
    ColliderEntry* eb = Current(ev.b);
    if (!ea || !eb) return;
    Collider2D* a = ea->collider;
    Collider2D* b = eb->collider;
    Rigidbody2D* bodyA = BodyOf(*ea);
    Rigidbody2D* bodyB = BodyOf(*eb);
    // Both lists are taken before the first call, which may change either object.
    const size_t base = receivers.size();
    AddReceivers(a, bodyA);
    const size_t split = receivers.size();
    AddReceivers(b, bodyB);
    const size_t end = receivers.size();
    if (split > base) {
      Spares<ContactPoint2D>::Lease contacts(spareContacts);
      Collision2D forA = Describe(ev, b, a, bodyB, bodyA, -1, contacts.list);
      CallReceivers(base, split, "OnCollisionEnter2D", [&forA](Behaviour* x) { x->OnCollisionEnter2D(forA); });
      contacts.list = std::move(forA.contacts);
    }
    if (end > split) {
      Spares<ContactPoint2D>::Lease contacts(spareContacts);
      Collision2D forB = Describe(ev, a, b, bodyA, bodyB, 1, contacts.list);
      CallReceivers(split, end, "OnCollisionEnter2D", [&forB](Behaviour* x) { x->OnCollisionEnter2D(forB); });
      contacts.list = std::move(forB.contacts);
    }
    receivers.resize(base);
  }

  // The contact as one side sees it: `other` is the collider it hit; the normal points from the
  // other collider towards its own, so it is the event's a-to-b normal times `side` (-1 for a).
  // The contact points go into `room`, a list lent for the call.
  static Collision2D Describe(const CollisionEvent& ev, Collider2D* other, Collider2D* own, Rigidbody2D* otherBody,
                              Rigidbody2D* ownBody, float side, std::vector<ContactPoint2D>& room) {
    Collision2D c;
    c.contacts = std::move(room);
    c.collider = other;
    c.otherCollider = own;
    c.rigidbody = otherBody;
    c.otherRigidbody = ownBody;
    c.relativeVelocity = side < 0 ? ev.velocityB - ev.velocityA : ev.velocityA - ev.velocityB;
    c.contacts.reserve(ev.pointCount);
    for (int i = 0; i < ev.pointCount; ++i) c.contacts.push_back({ev.points[i], ev.normal * side, ev.separations[i]});
    return c;
  }

  // Delivers the exits of colliders that left the world, unless a delivery is under way (its loop
  // delivers them when it ends).
  void FlushExits() {
    if (delivering) return;
    delivering = true;
    while (!exitQueue.empty()) {
      TriggerDelivery d = std::move(exitQueue.front());
      exitQueue.pop_front();
      DeliverTrigger(d);
    }
    delivering = false;
  }

  // ---- registration

  void AddCollider(Collider2D* c) {
    auto e = std::make_unique<ColliderEntry>();
    e->id = nextId++;
    e->order = nextOrder++;
    e->collider = c;
    e->transform = c->transform();
    c->link_.world = self;
    c->link_.id = e->id;
    ColliderEntry& ref = *e;
    colliderList.push_back(e.get());
    colliders.emplace(e->id, std::move(e));
    SyncOne(ref);
  }

  void RemoveCollider(Collider2D* c, bool notify) {
    auto it = colliders.find(c->link_.id);
    if (it == colliders.end() || c->link_.world != self) {
      c->link_.Clear();
      return;
    }
    ColliderEntry& e = *it->second;
    std::vector<TriggerTracker::Event> exits;
    triggers.Remove(e.id, exits);
    if (notify)
      for (auto& ev : exits) exitQueue.push_back(MakeDelivery(ev));
    DestroyFixtures(e);
    if (e.staticBody) world.DestroyBody(e.staticBody);
    std::erase(colliderList, &e);
    std::erase(triggerList, &e);
    if (collisionDeliveries > 0 || !collisions.empty()) {
      e.left = true;
      e.leftAs = c;
      leftEntries.push_back(std::move(it->second));
    }
    colliders.erase(it);
    c->link_.Clear();
    if (notify) FlushExits();
  }

  void AddBody(Rigidbody2D* rb) {
    auto b = std::make_unique<BodyEntry>();
    b->id = nextId++;
    b->rb = rb;
    b->transform = rb->transform();
    b->constraints = rb->constraints;
    b->type = rb->bodyType;
    b->mass = rb->mass;
    b->drag = rb->drag;
    b->angularDrag = rb->angularDrag;
    b->gravityScale = rb->gravityScale;
    b->fixedRotation = HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezeRotation);
    b->simulated = rb->simulated;

    Frame2D f = Frame2D::World(*rb->transform());
    b2BodyDef def;
    def.type = ToB2(b->type);
    if (Finite(f.position) && std::isfinite(f.angle)) {
      def.position = ToB2(f.position);
      def.angle = f.angle;
    }
    def.linearVelocity = ToB2(rb->velocity_);
    def.angularVelocity = rb->angularVelocity_ * kDeg2Rad;
    def.linearDamping = NonNegative(b->drag);
    def.angularDamping = NonNegative(b->angularDrag);
    def.gravityScale = std::isfinite(b->gravityScale) ? b->gravityScale : 0.0f;
    def.fixedRotation = b->fixedRotation;
    def.enabled = b->simulated;
    b->body = world.CreateBody(&def);
    b->syncedPosition = f.position;
    b->syncedAngle = f.angle;
    b->syncedScale = f.scale;
    b->syncedLocal.Read(*rb->transform());
    rb->link_.world = self;
    rb->link_.id = b->id;
    BodyEntry& added = *b;
    bodyList.push_back(b.get());
    ++bodyChanges;
    bodies.emplace(b->id, std::move(b));
    // Colliders on this object and below move onto the new body.
    const Transform* t = rb->transform();
    for (ColliderEntry* c : colliderList) {
      const Transform* ct = c->collider->transform();
      if (ct == t || ct->IsChildOf(t)) SyncCollider(*c);
    }
    ApplyMass(added);
  }

  void RemoveBody(Rigidbody2D* rb, bool notify) {
    auto it = bodies.find(rb->link_.id);
    if (it == bodies.end() || rb->link_.world != self) {
      rb->link_.Clear();
      return;
    }
    BodyEntry& b = *it->second;
    rb->velocity_ = FromB2(b.body->GetLinearVelocity());
    rb->angularVelocity_ = b.body->GetAngularVelocity() * kRad2Deg;
    std::vector<ColliderEntry*> released;
    for (ColliderEntry* c : colliderList)
      if (c->ownerBody == &b) {
        DestroyFixtures(*c);
        c->ownerBody = nullptr;
        c->ownerHere = nullptr;
        c->body = nullptr;
        c->moving = false;
        c->built = false;
        released.push_back(c);
      }
    world.DestroyBody(b.body);
    std::erase(bodyList, &b);
    ++bodyChanges;
    bodies.erase(it);
    rb->link_.Clear();
    // The colliders become static ones (or join a body further up) at once; not while the engine is
    // torn down, when their transforms may be gone already.
    if (notify)
      for (ColliderEntry* c : released) SyncOne(*c);
  }
};

// -----------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>(this)) {}

PhysicsWorld::~PhysicsWorld() {
  // Components still registered (none once the engine's objects are gone) must not point here.
  for (ColliderEntry* c : impl_->colliderList) c->collider->link_.Clear();
  for (BodyEntry* b : impl_->bodyList) b->rb->link_.Clear();
}

Vector2 PhysicsWorld::gravity() const { return FromB2(impl_->world.GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 g) {
  if (!Finite(g)) {
    Log::Error("PhysicsWorld.SetGravity: gravity must be finite");
    return;
  }
  impl_->world.SetGravity(ToB2(g));
}

void PhysicsWorld::OnFixedStep(float dt) { Simulate(dt); }

void PhysicsWorld::Simulate(float dt) {
  if (!(dt > 0) || !std::isfinite(dt)) return;
  impl_->Step(dt);
}

void PhysicsWorld::SyncTransforms() { impl_->SyncAll(); }

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 point) {
  std::vector<Collider2D*> out;
  if (!Finite(point)) return out;
  impl_->SyncAll();
  std::vector<ColliderEntry*> found;
  QueryCallback query([&](b2Fixture* f) {
    if (!f->TestPoint(ToB2(point))) return true;
    ColliderEntry* e = EntryOf(f);
    if (std::find(found.begin(), found.end(), e) == found.end()) found.push_back(e);
    return true;
  });
  b2AABB box;
  box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
  impl_->world.QueryAABB(&query, box);
  struct Ranked {
    float z;
    uint64_t order;
    Collider2D* collider;
  };
  std::vector<Ranked> ranked;
  for (ColliderEntry* e : found) ranked.push_back({e->collider->transform()->position().z, e->order, e->collider});
  std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    return a.z != b.z ? a.z < b.z : a.order > b.order;
  });
  for (auto& r : ranked) out.push_back(r.collider);
  return out;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point) {
  auto all = OverlapPointAll(point);
  return all.empty() ? nullptr : all.front();
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance) {
  RaycastHit2D hit;
  Vector2 dir = direction.normalized();
  if (!Finite(origin) || dir.sqrMagnitude() == 0 || !(distance > 0)) return hit;
  float length = std::min(distance, kMaxRayLength);
  impl_->SyncAll();
  struct Closest final : b2RayCastCallback {
    b2Fixture* fixture = nullptr;
    b2Vec2 point{0, 0}, normal{0, 0};
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
      fixture = f;
      point = p;
      normal = n;
      fraction = frac;
      return frac;
    }
  } cb;
  impl_->world.RayCast(&cb, ToB2(origin), ToB2(origin + dir * length));
  if (!cb.fixture) return hit;
  ColliderEntry* e = EntryOf(cb.fixture);
  hit.collider = e->collider;
  hit.point = FromB2(cb.point);
  hit.normal = FromB2(cb.normal);
  hit.fraction = cb.fraction;
  hit.distance = cb.fraction * length;
  return hit;
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int64_t PhysicsWorld::shapeBuildCount() const { return impl_->shapeBuilds; }

void PhysicsWorld::AddCollider(Collider2D* c) {
  if (c && !c->link_.world) impl_->AddCollider(c);
}
void PhysicsWorld::RemoveCollider(Collider2D* c, bool notify) {
  if (c) impl_->RemoveCollider(c, notify);
}
void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  if (rb && !rb->link_.world) impl_->AddBody(rb);
}
void PhysicsWorld::RemoveBody(Rigidbody2D* rb, bool notify) {
  if (rb) impl_->RemoveBody(rb, notify);
}

Rigidbody2D* PhysicsWorld::AttachedBody(const Collider2D* c) {
  ColliderEntry* e = impl_->Entry(c);
  if (!e) return nullptr;
  impl_->SyncOne(*e);
  return impl_->BodyOf(*e);
}

Bounds2D PhysicsWorld::BoundsOf(const Collider2D* c) {
  ColliderEntry* e = impl_->Entry(c);
  Vector2 p = c->transform()->position().xy();
  if (!e) return {p, p};
  impl_->SyncOne(*e);
  if (e->fixtures.empty()) return {p, p};
  b2AABB box;
  bool first = true;
  for (b2Fixture* f : e->fixtures) {
    b2AABB piece;
    f->GetShape()->ComputeAABB(&piece, e->body->GetTransform(), 0);
    if (first) box = piece;
    else box.Combine(piece);
    first = false;
  }
  return {FromB2(box.lowerBound), FromB2(box.upperBound)};
}

bool PhysicsWorld::ContainsPoint(const Collider2D* c, Vector2 point) {
  ColliderEntry* e = impl_->Entry(c);
  if (!e || !Finite(point)) return false;
  impl_->SyncOne(*e);
  if (!e->body->IsEnabled()) return false;
  for (b2Fixture* f : e->fixtures)
    if (f->TestPoint(ToB2(point))) return true;
  return false;
}

int PhysicsWorld::ShapeCountOf(const Collider2D* c) {
  ColliderEntry* e = impl_->Entry(c);
  if (!e) return 0;
  impl_->SyncOne(*e);
  return static_cast<int>(e->fixtures.size());
}

Vector2 PhysicsWorld::VelocityOf(const Rigidbody2D* rb) {
  BodyEntry* b = impl_->Entry(rb);
  return b ? FromB2(b->body->GetLinearVelocity()) : rb->velocity_;
}

void PhysicsWorld::SetVelocityOf(Rigidbody2D* rb, Vector2 v) {
  if (!Finite(v)) {
    Log::Error("Rigidbody2D.SetVelocity on \"" + rb->name() + "\": the velocity must be finite");
    return;
  }
  if (BodyEntry* b = impl_->Entry(rb)) {
    impl_->SyncBody(*b);
    b->body->SetLinearVelocity(ToB2(v));
  }
}

float PhysicsWorld::AngularVelocityOf(const Rigidbody2D* rb) {
  BodyEntry* b = impl_->Entry(rb);
  return b ? b->body->GetAngularVelocity() * kRad2Deg : rb->angularVelocity_;
}

void PhysicsWorld::SetAngularVelocityOf(Rigidbody2D* rb, float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return;
  if (BodyEntry* b = impl_->Entry(rb)) {
    impl_->SyncBody(*b);
    b->body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
  }
}

Vector2 PhysicsWorld::PositionOf(const Rigidbody2D* rb) {
  BodyEntry* b = impl_->Entry(rb);
  if (!b) return rb->transform()->position().xy();
  impl_->SyncBody(*b);
  return FromB2(b->body->GetPosition());
}

float PhysicsWorld::RotationOf(const Rigidbody2D* rb) {
  BodyEntry* b = impl_->Entry(rb);
  if (!b) return rb->transform()->eulerAngles().z;
  impl_->SyncBody(*b);
  return b->body->GetAngle() * kRad2Deg;
}

void PhysicsWorld::AddForceTo(Rigidbody2D* rb, Vector2 force, ForceMode2D mode) {
  BodyEntry* b = impl_->Entry(rb);
  if (!b) return;
  if (!Finite(force)) {
    Log::Error("Rigidbody2D.AddForce on \"" + rb->name() + "\": the force must be finite");
    return;
  }
  impl_->SyncBody(*b);
  if (b->massDirty) impl_->ApplyMass(*b);
  if (mode == ForceMode2D::Impulse) b->body->ApplyLinearImpulseToCenter(ToB2(force), true);
  else b->body->ApplyForceToCenter(ToB2(force), true);
}

void PhysicsWorld::AddTorqueTo(Rigidbody2D* rb, float torque, ForceMode2D mode) {
  BodyEntry* b = impl_->Entry(rb);
  if (!b || !std::isfinite(torque)) return;
  impl_->SyncBody(*b);
  if (b->massDirty) impl_->ApplyMass(*b);
  if (mode == ForceMode2D::Impulse) b->body->ApplyAngularImpulse(torque, true);
  else b->body->ApplyTorque(torque, true);
}

void PhysicsWorld::MovePositionOf(Rigidbody2D* rb, Vector2 position) {
  BodyEntry* b = impl_->Entry(rb);
  if (!b || !Finite(position)) return;
  b->hasMovePosition = true;
  b->movePosition = position;
}

void PhysicsWorld::MoveRotationOf(Rigidbody2D* rb, float degrees) {
  BodyEntry* b = impl_->Entry(rb);
  if (!b || !std::isfinite(degrees)) return;
  b->hasMoveRotation = true;
  b->moveRotation = degrees * kDeg2Rad;
}
