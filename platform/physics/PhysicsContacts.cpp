// Contacts: solid ones recorded while Box2D steps (delivered after the step), and the overlaps of
// triggers found after it.
#include <algorithm>

#include "platform/physics/PhysicsWorldImpl.h"

using namespace PhysicsMath;

void PhysicsWorldImpl::BeginContact(b2Contact* contact) {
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

void PhysicsWorldImpl::EndContact(b2Contact* contact) {
  if (touching.empty()) return;
  auto it = touching.find(TriggerTracker::MakePair(IdOf(contact->GetFixtureA()), IdOf(contact->GetFixtureB())));
  if (it != touching.end() && --it->second <= 0) touching.erase(it);
}

bool PhysicsWorldImpl::SeveralPieces(const ColliderEntry& a, const ColliderEntry& b) {
  return a.fixtures.size() > 1 || b.fixtures.size() > 1;
}

namespace {
// A collider whose shapes are in the world (a disabled body's are not).
bool InWorld(const ColliderEntry& e) { return !e.fixtures.empty() && e.body->IsEnabled(); }

// Whether a trigger's shape and another's overlap, tested trigger first whichever side found them.
bool Overlap(b2Fixture* trigger, b2Fixture* other) {
  return b2TestOverlap(trigger->GetShape(), 0, other->GetShape(), 0, trigger->GetBody()->GetTransform(),
                       other->GetBody()->GetTransform());
}
}  // namespace

// A trigger at rest pairs only with moving colliders, so its overlaps are looked for from whichever
// side has fewer: from each trigger at rest, or from each moving collider (a scene of many touch
// areas at rest and a few moving bodies asks a few questions, not one per area). Either way each
// pair is tested as before, and the pairs are sorted afterwards.
std::vector<TriggerTracker::Pair> PhysicsWorldImpl::FindTriggerOverlaps() {
  std::vector<TriggerTracker::Pair> out;
  size_t resting = 0;
  for (ColliderEntry* e : triggerList) {
    if (!InWorld(*e)) continue;
    if (e->moving) FindOverlapsOf(*e, out);
    else ++resting;
  }
  if (resting == 0) return out;
  if (resting <= movingList.size()) {
    for (ColliderEntry* e : triggerList)
      if (!e->moving && InWorld(*e)) FindOverlapsOf(*e, out);
  } else {
    for (ColliderEntry* e : movingList)
      if (InWorld(*e)) FindRestingTriggersAt(*e, out);
  }
  return out;
}

void PhysicsWorldImpl::FindOverlapsOf(ColliderEntry& e, std::vector<TriggerTracker::Pair>& out) {
  for (b2Fixture* f : e.fixtures) {
    QueryCallback query([&](b2Fixture* g) {
      ColliderEntry* other = EntryOf(g);
      if (other == &e || g->GetBody() == f->GetBody()) return true;
      if (!e.moving && !other->moving) return true;
      if (Overlap(f, g)) out.push_back(TriggerTracker::MakePair(e.id, other->id));
      return true;
    });
    world.QueryAABB(&query, f->GetAABB(0));
  }
}

void PhysicsWorldImpl::FindRestingTriggersAt(ColliderEntry& e, std::vector<TriggerTracker::Pair>& out) {
  for (b2Fixture* f : e.fixtures) {
    QueryCallback query([&](b2Fixture* g) {
      ColliderEntry* trigger = EntryOf(g);
      if (!trigger->inTriggerList || trigger->moving || g->GetBody() == f->GetBody()) return true;
      if (Overlap(g, f)) out.push_back(TriggerTracker::MakePair(trigger->id, e.id));
      return true;
    });
    world.QueryAABB(&query, f->GetAABB(0));
  }
}
