/*
 * Forwards a body's calls to the physics world while link_.world is set, and otherwise falls back
 * on the stored fields or the transform. OnEnable registers the body with the world and OnDisable
 * takes it out again.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

Rigidbody2D::~Rigidbody2D() {
  // Only reached registered when the whole engine is torn down: leave quietly.
  if (link_.world) link_.world->RemoveBody(this, false);
}

void Rigidbody2D::OnEnable() { Engine::current().GetSystem<PhysicsWorld>().AddBody(this); }

void Rigidbody2D::OnDisable() {
  if (link_.world) link_.world->RemoveBody(this, true);
}

Vector2 Rigidbody2D::velocity() const { return link_.world ? link_.world->VelocityOf(this) : velocity_; }

void Rigidbody2D::SetVelocity(Vector2 v) {
  // Kept in the field as well, so a velocity set while there is no world is not lost; velocity()
  // returns it until there is one.
  velocity_ = v;
  if (link_.world) link_.world->SetVelocityOf(this, v);
}

float Rigidbody2D::angularVelocity() const {
  return link_.world ? link_.world->AngularVelocityOf(this) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (link_.world) link_.world->SetAngularVelocityOf(this, degreesPerSecond);
}

Vector2 Rigidbody2D::position() const {
  if (link_.world) return link_.world->PositionOf(this);
  // A body with neither world nor transform reports the origin.
  return transform() ? transform()->position().xy() : Vector2{};
}

float Rigidbody2D::rotation() const {
  if (link_.world) return link_.world->RotationOf(this);
  return transform() ? transform()->eulerAngles().z : 0.0f;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  // Without a world the push is dropped, not saved for later.
  if (link_.world) link_.world->AddForceTo(this, force, mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (link_.world) link_.world->AddTorqueTo(this, torque, mode);
}

void Rigidbody2D::MovePosition(Vector2 position) {
  // With no step to carry the move, the transform jumps there at once; its z is passed back in
  // because the 2D position has none.
  if (link_.world) link_.world->MovePositionOf(this, position);
  else if (transform()) transform()->SetPosition({position.x, position.y, transform()->position().z});
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (link_.world) link_.world->MoveRotationOf(this, degrees);
}
