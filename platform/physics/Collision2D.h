#pragma once
// What OnCollisionEnter2D tells a behaviour about a new solid contact. The names follow the usual
// engine convention: `collider` is the other object's collider (the one this object hit) and
// `otherCollider` is this object's own. The pointers are valid during the call only.

#include <vector>

#include "platform/base/Math.h"

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
  Vector2 point;
  // Points from the other collider towards this object's collider.
  Vector2 normal;
  // Negative while the shapes overlap.
  float separation = 0;
};

struct Collision2D {
  Collider2D* collider = nullptr;       // the other object's collider
  Collider2D* otherCollider = nullptr;  // this object's collider
  Rigidbody2D* rigidbody = nullptr;     // the other collider's body; null for a static collider
  Rigidbody2D* otherRigidbody = nullptr;
  // Velocity of the other body relative to this one when the contact began (world units per second).
  Vector2 relativeVelocity;
  std::vector<ContactPoint2D> contacts;

  // The other collider's object and transform.
  GameObject* gameObject() const;
  Transform* transform() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
};
