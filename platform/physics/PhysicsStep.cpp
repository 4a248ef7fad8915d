// One step of the world: the moves asked for with MovePosition and MoveRotation, the simulation,
// frozen axes held, the poses written back onto the transforms, then the contacts delivered.
#include <algorithm>
#include <cmath>

#include "platform/core/Hierarchy.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorldImpl.h"

using namespace PhysicsMath;

namespace {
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
}  // namespace

void PhysicsWorldImpl::Step(float dt) {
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

void PhysicsWorldImpl::PrepareStep(float dt) {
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
    if (b.hasMovePosition || b.hasMoveRotation) [[unlikely]] {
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
    if (b.constraints != RigidbodyConstraints2D::None) ClampFrozenVelocity(b);
  }
}

void PhysicsWorldImpl::ClampFrozenVelocity(BodyEntry& b) {
  bool fx = HasConstraint(b.constraints, RigidbodyConstraints2D::FreezePositionX);
  bool fy = HasConstraint(b.constraints, RigidbodyConstraints2D::FreezePositionY);
  if (!fx && !fy) return;
  b2Vec2 v = b.body->GetLinearVelocity();
  if (fx) v.x = 0;
  if (fy) v.y = 0;
  b.body->SetLinearVelocity(v);
}

void PhysicsWorldImpl::FinishStep() {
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
    if (b.constraints == RigidbodyConstraints2D::None) {
      WriteBack(b);
      continue;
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

void PhysicsWorldImpl::WriteBack(BodyEntry& b) {
  b2Vec2 p = b.body->GetPosition();
  if (p.x == b.stepStartPosition.x && p.y == b.stepStartPosition.y && b.body->GetAngle() == b.stepStartAngle) return;
  PutOnTransform(b);
}

void PhysicsWorldImpl::PutOnTransform(BodyEntry& b) {
  b2Vec2 p = b.body->GetPosition();
  float a = b.body->GetAngle();
  Transform* t = b.transform;
  if (!t->parent() && t->localRotation.x == 0 && t->localRotation.y == 0 && t->localScale.x > 0) {
    // The common case, a root turned only about z and not mirrored: its turn is the body's own,
    // so the pose is written as it is, without reading the transform back.
    t->SetLocalPosition({p.x, p.y, t->localPosition.z});
    t->SetLocalRotation(TurnAboutZ(b.body->GetTransform().q));  // unit length up to rounding
    b.syncedPosition = {p.x, p.y};
    b.syncedAngle = a;
    // The world's own write is no change for it to read back.
    b.seen.Keep(t->changeCount(), Hierarchy::parentChanges());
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
  b.seen.Keep(t->chainChangeCount(), Hierarchy::parentChanges());
}
