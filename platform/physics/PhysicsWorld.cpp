// The public face of the world: its settings, the step, the counts, and what the components ask of
// their bodies. The work is done by PhysicsWorldImpl (see PhysicsWorldImpl.h for where each part
// lives).
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorldImpl.h"

using namespace PhysicsMath;

// The implementation keeps this pointer as self: it goes into each collider's link, and Step reads
// the iteration counts through it.
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>(this)) {}

// This body runs before impl_ is destroyed, so the entries are still there to walk.
PhysicsWorld::~PhysicsWorld() {
  // Components still registered (none once the engine's objects are gone) must not point here.
  for (ColliderEntry* c : impl_->colliderList) c->collider->link_.Clear();
  for (BodyEntry* b : impl_->bodyList) b->rb->link_.Clear();
}

Vector2 PhysicsWorld::gravity() const { return FromB2(impl_->world.GetGravity()); }

// A refused value leaves the old gravity in place. Box2D does not wake sleeping bodies when
// gravity changes.
void PhysicsWorld::SetGravity(Vector2 g) {
  if (!Finite(g)) {
    Log::Error("PhysicsWorld.SetGravity: gravity must be finite");
    return;
  }
  impl_->world.SetGravity(ToB2(g));
}

void PhysicsWorld::OnFixedStep(float dt) { Simulate(dt); }

void PhysicsWorld::Simulate(float dt) {
  // The first test also catches NaN. Zero must not get through, since PrepareStep divides by dt.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  impl_->Step(dt);
}

// Brings settings, poses, shapes and masses up to date without stepping. Step and the point and
// ray queries do this themselves.
void PhysicsWorld::SyncTransforms() { impl_->SyncAll(); }

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
// Goes up once per Rebuild, however many fixtures that makes.
int64_t PhysicsWorld::shapeBuildCount() const { return impl_->shapeBuilds; }
int64_t PhysicsWorld::placeReadCount() const { return impl_->placeReads; }

void PhysicsWorld::AddCollider(Collider2D* c) {
  // A collider already linked to a world is skipped, so adding it twice does no harm.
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

// An unregistered body answers with the velocity stored on the component.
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
    // Box2D ignores a velocity set on a static body, so changed settings have to reach the body
    // first.
    impl_->SyncBody(*b);
    b->body->SetLinearVelocity(ToB2(v));
  }
}

float PhysicsWorld::AngularVelocityOf(const Rigidbody2D* rb) {
  BodyEntry* b = impl_->Entry(rb);
  // Box2D works in radians and the component in degrees, so only the body's value is converted.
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
  // Picks up a transform moved since the last step, so the answer is not the old pose.
  impl_->SyncBody(*b);
  return FromB2(b->body->GetPosition());
}

float PhysicsWorld::RotationOf(const Rigidbody2D* rb) {
  BodyEntry* b = impl_->Entry(rb);
  if (!b) return rb->transform()->eulerAngles().z;
  impl_->SyncBody(*b);
  // Box2D does not wrap its angle, so a body that has spun twice can read 720.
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
  // An impulse is divided by the mass at once: 6 on a mass of 2 adds a speed of 3, but would add 6
  // if a stale mass of 1 were still set.
  if (b->massDirty) impl_->ApplyMass(*b);
  // An impulse changes the velocity now, while a force is stored and acts over the next step: 10
  // on a mass of 2 for 0.02 s adds 0.1. Passing true wakes a sleeping body.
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

// Only stores the target, so the last call before a step wins. PrepareStep turns it into a
// velocity (1 unit at a dt of 0.02 gives 50) and FinishStep restores the old one. A static body is
// placed there directly, and a body that is not simulated keeps the request waiting.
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
  // Kept in radians because PrepareStep compares it with the body's own angle: 90 degrees is
  // stored as about 1.571.
  b->moveRotation = degrees * kDeg2Rad;
}
