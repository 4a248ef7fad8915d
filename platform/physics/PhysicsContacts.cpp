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

std::vector<TriggerTracker::Pair> PhysicsWorldImpl::FindTriggerOverlaps() {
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
