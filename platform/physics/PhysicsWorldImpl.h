#pragma once
// The inside of PhysicsWorld: Box2D's world and the entries of the bodies and colliders in it.
// Internal to the world's own files, one concern each:
//   PhysicsSync.cpp      reading what game code changed (transforms, settings, collider values),
//                        by their change counts, before every step and query
//   PhysicsBodies.cpp    bodies joining and leaving, their settings and mass
//   PhysicsShapes.cpp    colliders joining and leaving, and building their shapes
//   PhysicsStep.cpp      the step: moves asked for, the simulation, poses written back
//   PhysicsContacts.cpp  solid contacts recorded during the step, trigger overlaps after it
//   PhysicsDelivery.cpp  calling the behaviours' contact and trigger hooks
//   PhysicsQueries.cpp   points, rays and a collider's bounds
//   PhysicsWorld.cpp     the public face

#include <box2d/box2d.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsEntries.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapePiece.h"
#include "platform/physics/TriggerTracker.h"

class Behaviour;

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
  std::vector<ColliderEntry*> triggerList;  // the colliders whose shapes were built as triggers
  std::vector<ColliderEntry*> movingList;   // the colliders on kinematic and dynamic bodies
  uint32_t nextId = 1;
  uint64_t nextOrder = 1;
  int64_t shapeBuilds = 0;
  int64_t placeReads = 0;    // world placements read from transforms (PhysicsWorld::placeReadCount)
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
  static Rigidbody2D* BodyOf(const ColliderEntry& e) { return e.ownerBody ? e.ownerBody->rb : nullptr; }
  // The entry a collider of a waiting contact has now: none once it left the world (unless it joined
  // again since).
  ColliderEntry* Current(ColliderEntry* e) { return e->left ? Entry(e->leftAs.get()) : e; }

  // ---- reading what game code changed (PhysicsSync.cpp)

  // Brings every body and collider up to date.
  void SyncAll();
  // Brings one collider (and its body) up to date, for the queries on a single collider.
  void SyncOne(ColliderEntry& e);
  // The body's settings and, if its transform or a parent's changed, its pose.
  void SyncBody(BodyEntry& b);
  // The collider's body, its place on it (or its static body's pose) and its shapes.
  void SyncCollider(ColliderEntry& e);
  // The nearest registered body on the collider's object or an ancestor, found again only when
  // parents or bodies changed.
  BodyEntry* OwnerOf(ColliderEntry& e);
  BodyEntry* FindOwner(const Collider2D& c);

  // ---- bodies (PhysicsBodies.cpp)

  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb, bool notify);
  // Gives the body the settings that changed.
  void ApplySettings(BodyEntry& b);
  void MarkMassDirty(BodyEntry& b);
  // Gives a dynamic body the mass of its Rigidbody2D, whatever the size of its shapes, keeping the
  // centre of mass and the shape of the inertia the shapes give.
  void ApplyMass(BodyEntry& b);

  // ---- shapes (PhysicsShapes.cpp)

  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c, bool notify);
  // Marks the collider as on a moving body or not, in movingList too.
  void SetMoving(ColliderEntry& e, bool moving);
  b2Body* CreateStaticBody(ColliderEntry& e);
  // Builds the collider's shapes again in the frame `rel` on its body.
  void Rebuild(ColliderEntry& e, const Frame2D& rel);
  void AddFixture(ColliderEntry& e, const ShapePiece& piece, const Frame2D& rel);
  void DestroyFixtures(ColliderEntry& e);

  // ---- the step (PhysicsStep.cpp)

  void Step(float dt);
  bool Simulated(const BodyEntry& b) const { return b.simulated && b.type != RigidbodyType2D::Static; }
  void PrepareStep(float dt);
  void ClampFrozenVelocity(BodyEntry& b);
  void FinishStep();
  // After a step: the transform follows the body if the step moved it.
  void WriteBack(BodyEntry& b);
  // Puts the body's pose on its transform: world x and y (z kept) and the turn about z (the
  // transform's other turns kept, so a mirrored object stays mirrored).
  void PutOnTransform(BodyEntry& b);

  // ---- contacts (PhysicsContacts.cpp; called by Box2D during its step: they only record)

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  static bool SeveralPieces(const ColliderEntry& a, const ColliderEntry& b);
  // Every pair of colliders whose shapes overlap now and of which at least one is a trigger and at
  // least one moves (is on a kinematic or dynamic body).
  std::vector<TriggerTracker::Pair> FindTriggerOverlaps();
  // The overlaps of a trigger's shapes with the colliders it can pair with (any, for a moving
  // trigger; moving ones for a trigger at rest).
  void FindOverlapsOf(ColliderEntry& trigger, std::vector<TriggerTracker::Pair>& out);
  // The overlaps of a moving collider's shapes with triggers at rest.
  void FindRestingTriggersAt(ColliderEntry& e, std::vector<TriggerTracker::Pair>& out);

  // ---- delivery, after the step (PhysicsDelivery.cpp)

  TriggerDelivery MakeDelivery(const TriggerTracker::Event& ev);
  // Appends the behaviours that hear of a contact of collider c: those of its object, and of its
  // body's. The collider and the body themselves hear nothing (their contact hooks are final and
  // empty), so they, like the transforms, are passed over without being read.
  void AddReceivers(const Collider2D* c, const Rigidbody2D* body);
  // Calls f on the receivers [from, to).
  template <class F> void CallReceivers(size_t from, size_t to, const char* hook, F&& f);
  void DeliverTrigger(const TriggerDelivery& d);
  void DeliverCollision(const CollisionEvent& ev);
  // The contact as one side sees it: `other` is the collider it hit; the normal points from the
  // other collider towards its own, so it is the event's a-to-b normal times `side` (-1 for a).
  // The contact points go into `room`, a list lent for the call.
  static Collision2D Describe(const CollisionEvent& ev, Collider2D* other, Collider2D* own, Rigidbody2D* otherBody,
                              Rigidbody2D* ownBody, float side, std::vector<ContactPoint2D>& room);
  // Delivers the exits of colliders that left the world, unless a delivery is under way (its loop
  // delivers them when it ends).
  void FlushExits();
};
