// Questions about the world's shapes: what lies at a point or along a ray, and a collider's own
// bounds, point test and shape count. Each brings what it reads up to date first.
#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorldImpl.h"

using namespace PhysicsMath;

namespace {
// Longest ray a query casts (an "infinite" ray stops here).
constexpr float kMaxRayLength = 1e5f;
}  // namespace

// Colliders come back by ascending z of their transforms, ties by latest registration first. A z
// of 0 with orders 5 and 9 and a z of -1 with order 2 give 2, 9, 5. Triggers are included, and a
// non-finite point gives an empty list.
std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 point) {
  std::vector<Collider2D*> out;
  if (!Finite(point)) return out;
  impl_->SyncAll();
  std::vector<ColliderEntry*> found;
  QueryCallback query([&](b2Fixture* f) {
    if (!f->TestPoint(ToB2(point))) return true;
    ColliderEntry* e = EntryOf(f);
    // A collider can own several fixtures that overlap at the point, so it is listed once.
    if (std::find(found.begin(), found.end(), e) == found.end()) found.push_back(e);
    return true;
  });
  // The small box only picks candidates from the broad phase. TestPoint above decides on the exact
  // point.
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
  // Written as !(distance > 0) so that a NaN distance is turned away too.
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
      // Box2D reports fixtures in no set order. Returning the fraction cuts the ray there, so
      // later reports can only be nearer and the last one kept is the closest hit.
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
  // The fraction is of the capped length: with an infinite distance, 0.0002 means 20 units.
  hit.distance = cb.fraction * length;
  return hit;
}


Rigidbody2D* PhysicsWorld::AttachedBody(const Collider2D* c) {
  ColliderEntry* e = impl_->Entry(c);
  if (!e) return nullptr;
  // A reparenting can change which body owns the collider, so the owner is looked up again before
  // it is read.
  impl_->SyncOne(*e);
  return impl_->BodyOf(*e);
}

Bounds2D PhysicsWorld::BoundsOf(const Collider2D* c) {
  ColliderEntry* e = impl_->Entry(c);
  Vector2 p = c->transform()->position().xy();
  // With no entry or no fixtures, the bounds shrink to the transform's position.
  if (!e) return {p, p};
  impl_->SyncOne(*e);
  if (e->fixtures.empty()) return {p, p};
  b2AABB box;
  bool first = true;
  for (b2Fixture* f : e->fixtures) {
    b2AABB piece;
    f->GetShape()->ComputeAABB(&piece, e->body->GetTransform(), 0);
    // A fresh b2AABB has no set corners, so the first piece is copied rather than combined.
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
  // A disabled body keeps its fixtures, which would still pass TestPoint. The broad phase drops
  // them, so this check keeps the answer in line with OverlapPointAll.
  if (!e->body->IsEnabled()) return false;
  for (b2Fixture* f : e->fixtures)
    if (f->TestPoint(ToB2(point))) return true;
  return false;
}

// Counts the fixtures really made, so pieces that AddFixture turned down are left out.
int PhysicsWorld::ShapeCountOf(const Collider2D* c) {
  ColliderEntry* e = impl_->Entry(c);
  if (!e) return 0;
  impl_->SyncOne(*e);
  return static_cast<int>(e->fixtures.size());
}

