#pragma once
// A 2D physics body. Dynamic bodies are moved by the simulation (gravity, forces, contacts) and write
// their position and turn back to the transform after every step; kinematic bodies move only by their
// velocity, MovePosition or their transform; static bodies never move by themselves. Kinematic and
// static bodies follow their transform when game code moves it; a dynamic body whose transform is set
// is moved there and keeps its velocity.
//
// The settings are plain fields, read by the physics world before every step and before each call
// below. What the simulation changes (velocity, position) is read and written through the methods.
// Bodies never sleep, so a body resting on a collider that goes away falls at once.

#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/physics/PhysicsLink.h"

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

enum class RigidbodyConstraints2D {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
// True when every flag of `flags` is set in `set`.
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flags) {
  return (static_cast<int>(set) & static_cast<int>(flags)) == static_cast<int>(flags);
}

enum class ForceMode2D {
  Force = 0,    // a push over the next step (newtons; torque in newton-metres)
  Impulse = 1,  // an instant change of momentum
};

class Rigidbody2D : public Behaviour {
  COMPONENT(Rigidbody2D)

 public:
  Rigidbody2D() { receivesUpdates_ = false; }
  Rigidbody2D(const Rigidbody2D&) = default;
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  // Kilograms, whatever the colliders' sizes; values below 0.0001 count as 0.0001.
  float mass = 1;
  // Linear and angular damping.
  float drag = 0;
  float angularDrag = 0.05f;
  float gravityScale = 1;
  RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
  // False takes the body and its colliders out of the simulation (no contacts, no pointer hits).
  bool simulated = true;

  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
  // True makes the body kinematic, false dynamic.
  void SetIsKinematic(bool kinematic) { bodyType = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }

  // World units per second.
  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // The body's world position and turn (degrees) in the simulation.
  Vector2 position() const;
  float rotation() const;

  // Pushes at the centre of mass. Only dynamic bodies respond.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Moves the body to `position` during the next step by giving it the velocity for that step, so
  // that dynamic bodies in the way are pushed (the way to move a kinematic body). A kinematic body
  // lands exactly there; its own velocity is restored afterwards.
  void MovePosition(Vector2 position);
  // Turns the body to `degrees` during the next step.
  void MoveRotation(float degrees);

  void OnEnable() override;
  void OnDisable() override;
  // The body itself hears no contacts (the behaviours beside it do), so the world need not call it.
  void OnTriggerEnter2D(Collider2D*) final {}
  void OnTriggerStay2D(Collider2D*) final {}
  void OnTriggerExit2D(Collider2D*) final {}
  void OnCollisionEnter2D(const Collision2D&) final {}

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  // Kept while no body exists, and given to the body when it is made.
  Vector2 velocity_;
  float angularVelocity_ = 0;
  PhysicsLink link_;
};
