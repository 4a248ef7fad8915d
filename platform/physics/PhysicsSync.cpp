// Reading what game code changed since the world last looked: a body's settings, the place of
// every body and collider (by the change counts of their transforms and parents, so an unchanged
// one costs a comparison or two and no matrix) and each collider's own values (by its change count).
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Hierarchy.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorldImpl.h"

using namespace PhysicsMath;

namespace {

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

bool SameBits(Vector2 a, Vector2 b) {
  return Numbers::BitCast<uint32_t>(a.x) == Numbers::BitCast<uint32_t>(b.x) &&
         Numbers::BitCast<uint32_t>(a.y) == Numbers::BitCast<uint32_t>(b.y);
}

}  // namespace

bool PlaceSeen::Same(const Transform& t, uint64_t chainNow, uint64_t parentChangesNow) const {
  return read && chain == chainNow && (!t.parent() || parentChanges == parentChangesNow);
}

BodyEntry* PhysicsWorldImpl::FindOwner(const Collider2D& c) {
  for (Transform* t = c.transform(); t; t = t->parent())
    if (BodyEntry* b = Entry(t->gameObject()->GetComponent<Rigidbody2D>())) return b;
  return nullptr;
}

BodyEntry* PhysicsWorldImpl::OwnerOf(ColliderEntry& e) {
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

void PhysicsWorldImpl::SyncAll() {
  for (BodyEntry* b : bodyList) SyncBody(*b);
  for (ColliderEntry* c : colliderList) SyncCollider(*c);
  if (massesDirty) {
    for (BodyEntry* b : bodyList)
      if (b->massDirty) ApplyMass(*b);
    massesDirty = false;
  }
}

void PhysicsWorldImpl::SyncOne(ColliderEntry& e) {
  BodyEntry* owner = OwnerOf(e);
  if (owner) SyncBody(*owner);
  SyncCollider(e);
  if (owner && owner->massDirty) ApplyMass(*owner);
}

void PhysicsWorldImpl::SyncBody(BodyEntry& b) {
  if (!b.settingsKept || !SameBits(*b.rb, b.settingsBits)) ApplySettings(b);

  const Transform& t = *b.transform;
  const uint64_t chain = t.parent() ? t.chainChangeCount() : t.changeCount();  // a root's chain is itself
  const uint64_t parentChanges = Hierarchy::parentChanges();
  if (b.seen.Same(t, chain, parentChanges)) return;  // not moved since it was read or written
  ++placeReads;
  Frame2D f = Frame2D::World(t);
  b.syncedScale = f.scale;
  b.seen.Keep(chain, parentChanges);
  if (f.position != b.syncedPosition || f.angle != b.syncedAngle) {
    if (Finite(f.position) && std::isfinite(f.angle)) {
      b.body->SetTransform(ToB2(f.position), f.angle);
      b.body->SetAwake(true);
    }
    b.syncedPosition = f.position;
    b.syncedAngle = f.angle;
  }
}

void PhysicsWorldImpl::SyncCollider(ColliderEntry& e) {
  Collider2D* c = e.collider;
  // The usual collider, on its own object's body and unchanged: its frame on the body is the
  // body's scale alone, which SyncBody has just read, so a comparison of counts and bits is all.
  if (BodyEntry* here = e.ownerHere; here && here == e.ownerBody && e.body && e.built &&
                                     c->changeCount() == e.builtChanges && e.keyFrame.angle == 0 &&
                                     e.keyFrame.position == Vector2{} && e.keyFrame.scale == here->syncedScale)
    return;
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
    SetMoving(e, owner && owner->type != RigidbodyType2D::Static);
    e.built = false;
    e.seen = {};
  }

  // The frame the shapes are built in, relative to the body they sit on.
  Frame2D rel;
  const Transform& t = *e.transform;
  if (!owner) {
    const uint64_t chain = t.chainChangeCount();
    const uint64_t parentChanges = Hierarchy::parentChanges();
    if (!e.seen.Same(t, chain, parentChanges)) {
      ++placeReads;
      Frame2D f = Frame2D::World(t);
      if (f.position != e.syncedPosition || f.angle != e.syncedAngle) {
        if (Finite(f.position) && std::isfinite(f.angle)) e.staticBody->SetTransform(ToB2(f.position), f.angle);
        e.syncedPosition = f.position;
        e.syncedAngle = f.angle;
      }
      e.syncedScale = f.scale;
      e.seen.Keep(chain, parentChanges);
    }
    rel.scale = e.syncedScale;
  } else if (owner == e.ownerHere) {
    rel.scale = owner->syncedScale;  // read by SyncBody just before
  } else {
    // Below its body: the frame depends on the transforms between the two and the body's scale.
    const uint64_t chain = t.chainChangeCount(owner->transform);
    const uint64_t parentChanges = Hierarchy::parentChanges();
    if (!e.seen.Same(t, chain, parentChanges) || !SameBits(owner->syncedScale, e.bodyScaleSeen)) {
      ++placeReads;
      e.frameOnBody = Frame2D::Relative(t, *owner->transform, owner->syncedScale);
      e.bodyScaleSeen = owner->syncedScale;
      e.seen.Keep(chain, parentChanges);
    }
    rel = e.frameOnBody;
  }

  if (e.built && c->changeCount() == e.builtChanges && SameShapeFrame(rel, e.keyFrame)) return;
  Rebuild(e, rel);
  e.builtChanges = c->changeCount();
  e.keyFrame = rel;
  e.built = true;
  if (c->isTrigger() != e.inTriggerList) {
    e.inTriggerList = c->isTrigger();
    if (e.inTriggerList) triggerList.push_back(&e);
    else std::erase(triggerList, &e);
  }
}
