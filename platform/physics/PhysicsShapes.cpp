// Colliders joining and leaving the world, and the Box2D shapes built for them.
#include <algorithm>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/PhysicsWorldImpl.h"

using namespace PhysicsMath;

namespace {
// Smaller pieces are dropped silently: they come from a scale near zero (an object growing in).
constexpr float kMinPieceArea = 1e-6f;
constexpr float kMinPieceRadius = 1e-5f;
}  // namespace

// The caller has checked that the collider is in no world. The link and both containers are filled
// before SyncOne builds the first shapes. The entry lives on the heap because the lists and the
// fixtures' user data hold its raw address, which must not change.
void PhysicsWorldImpl::AddCollider(Collider2D* c) {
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

void PhysicsWorldImpl::RemoveCollider(Collider2D* c, bool notify) {
  auto it = colliders.find(c->link_.id);
  if (it == colliders.end() || c->link_.world != self) {
    c->link_.Clear();
    return;
  }
  ColliderEntry& e = *it->second;
  std::vector<TriggerTracker::Event> exits;
  // Exits are turned into deliveries while the entry is still whole, and sent only at the end,
  // once the collider is unlinked. Without notify they are dropped.
  triggers.Remove(e.id, exits);
  if (notify)
    for (auto& ev : exits) exitQueue.push_back(MakeDelivery(ev));
  // Must come before DestroyBody, which frees a body's fixtures itself and would leave e.fixtures
  // pointing at them.
  DestroyFixtures(e);
  if (e.staticBody) world.DestroyBody(e.staticBody);
  std::erase(colliderList, &e);
  std::erase(triggerList, &e);
  std::erase(movingList, &e);
  // While contacts are queued or being delivered the entry is parked instead of freed. Step
  // empties leftEntries when its outermost round of collision deliveries ends.
  if (collisionDeliveries > 0 || !collisions.empty()) {
    e.left = true;
    e.leftAs = c;
    leftEntries.push_back(std::move(it->second));
  }
  colliders.erase(it);
  c->link_.Clear();
  if (notify) FlushExits();
}

void PhysicsWorldImpl::SetMoving(ColliderEntry& e, bool moving) {
  // Leaving early when nothing changes keeps an entry from being listed twice in movingList.
  if (moving == e.moving) return;
  e.moving = moving;
  if (moving) movingList.push_back(&e);
  else std::erase(movingList, &e);
}

b2Body* PhysicsWorldImpl::CreateStaticBody(ColliderEntry& e) {
  Frame2D f = Frame2D::World(*e.collider->transform());
  b2BodyDef def;
  def.type = b2_staticBody;
  // A non-finite pose leaves the body at the origin. The pose read is recorded either way, as
  // SyncCollider compares against it to decide whether to move the body.
  if (Finite(f.position) && std::isfinite(f.angle)) {
    def.position = ToB2(f.position);
    def.angle = f.angle;
  }
  e.syncedPosition = f.position;
  e.syncedAngle = f.angle;
  return world.CreateBody(&def);
}

void PhysicsWorldImpl::Rebuild(ColliderEntry& e, const Frame2D& rel) {
  // Destroying fixtures ends their contacts, so the touching pairs are noted first and kept until
  // the next world step has run. The contact list belongs to the whole body, hence the test that
  // one side is this collider.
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
  // The same error is logged once, not on every rebuild. A success clears it, so a later failure
  // is reported again.
  if (c->BuildPieces(rel.scale, pieces, error)) {
    e.lastError.clear();
  } else if (error != e.lastError) {
    Log::Error(error);
    e.lastError = error;
  }
  for (const ShapePiece& piece : pieces) AddFixture(e, piece, rel);
  if (e.ownerBody) MarkMassDirty(*e.ownerBody);
}

void PhysicsWorldImpl::AddFixture(ColliderEntry& e, const ShapePiece& piece, const Frame2D& rel) {
  const Collider2D* c = e.collider;
  b2FixtureDef def;
  def.density = 1;  // the body's mass is set from Rigidbody2D::mass afterwards
  const PhysicsMaterial2D material = c->sharedMaterial();
  def.friction = NonNegative(material.friction);
  def.restitution = NonNegative(material.bounciness);
  def.isSensor = c->isTrigger();
  // With a zero mask Box2D's default filter makes no contacts for a trigger. Step finds trigger
  // overlaps separately, through FindTriggerOverlaps.
  if (def.isSensor) def.filter.maskBits = 0;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&e);

  // Both shapes are declared out here because def.shape points at one of them until CreateFixture,
  // which makes its own copy.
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
      // One non-finite corner discards the whole piece.
      if (!Finite(q)) return;
      corners.push_back(q);
    }
    // Checked here so the physics engine never sees a shape it would refuse.
    corners = ConvexDecomposition::ConvexHull(corners, b2_linearSlop);
    // Corners that collapse to a point or a line leave fewer than three, and the upper limit also
    // keeps the writes to pts in bounds.
    if (corners.size() < 3 || corners.size() > b2_maxPolygonVertices) return;
    if (ConvexDecomposition::SignedArea(corners) < kMinPieceArea) return;
    b2Vec2 pts[b2_maxPolygonVertices];
    for (size_t i = 0; i < corners.size(); ++i) pts[i] = ToB2(corners[i]);
    polygon.Set(pts, static_cast<int32>(corners.size()));
    def.shape = &polygon;
  }
  e.fixtures.push_back(e.body->CreateFixture(&def));
}

// Call it while e.body and e.ownerBody are still the ones the fixtures were made on. SyncCollider
// does so before it switches bodies.
void PhysicsWorldImpl::DestroyFixtures(ColliderEntry& e) {
  if (e.fixtures.empty()) return;
  for (b2Fixture* f : e.fixtures) e.body->DestroyFixture(f);
  e.fixtures.clear();
  if (e.ownerBody) MarkMassDirty(*e.ownerBody);
}
