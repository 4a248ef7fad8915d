#pragma once
// A 2D collision area on an object: a solid that bodies bounce off, or (isTrigger) an area that only
// reports overlaps. It belongs to the nearest enabled Rigidbody2D on its object or an ancestor; without
// one it is a static collider that follows its transform. The object's world scale applies to it.
//
// Its settings are read with their getters and written with their setters; a setter that changes a
// value (bit for bit) counts the change (changeCount), and the physics world rebuilds the shape
// before the next step or query that sees a new count (or a new scale of the object). Enabling the
// component adds the shape to the world, disabling it removes it (and ends its trigger overlaps with
// an exit).
// Pointer events (OnPointerDown...) reach the behaviours of the object of the collider under the
// pointer; contact events reach those of its object and of its body's object.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/physics/Bounds2D.h"
#include "platform/physics/PhysicsLink.h"
#include "platform/physics/ShapePiece.h"

class Rigidbody2D;

// Surface response of a collider.
struct PhysicsMaterial2D {
  float friction = 0.4f;
  // 0 stops dead, 1 bounces back at the same speed.
  float bounciness = 0;
  bool operator==(const PhysicsMaterial2D&) const = default;
};

class Collider2D : public Behaviour {
 public:
  Collider2D() { receivesUpdates_ = false; }
  Collider2D(const Collider2D&) = default;
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { Change(isTrigger_, trigger); }
  // Centre of the shape in the object's local space (scaled with the object).
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset) { Change(offset_, offset); }
  PhysicsMaterial2D sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(PhysicsMaterial2D material) { Change(sharedMaterial_, material); }

  // Counts the changes of the collider's own values (of every kind of collider), from 0.
  uint64_t changeCount() const { return changes_; }

  // The body this collider moves with, or null for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // The world box around the shape; an empty box at the object's position when it has no shape.
  Bounds2D bounds() const;
  bool OverlapPoint(Vector2 worldPoint) const;
  // Number of physics shapes built for it (0 while disabled, inactive or of invalid size).
  int shapeCount() const;

  void OnEnable() override;
  void OnDisable() override;
  // The collider itself hears no contacts (the behaviours beside it do), so the world need not call it.
  void OnTriggerEnter2D(Collider2D*) final {}
  void OnTriggerStay2D(Collider2D*) final {}
  void OnTriggerExit2D(Collider2D*) final {}
  void OnCollisionEnter2D(const Collision2D&) final {}

 protected:
  // Sets a value of the shape and counts the change, if it is one: bit for bit, so a NaN written
  // again is no change and a different value always is. Every setter goes through here.
  template <class T> void Change(T& field, const T& value) {
    if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
    field = value;
    ++changes_;
  }
  void CountChange() { ++changes_; }
  // The convex pieces of the shape in the object's local space with `scale` already applied (offset
  // included). Returns false with a message when the collider's own values are invalid.
  virtual bool BuildPieces(Vector2 scale, std::vector<ShapePiece>& pieces, std::string& error) const = 0;
  // "BoxCollider2D on \"name\"", for messages.
  std::string Describe() const;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  bool isTrigger_ = false;
  Vector2 offset_;
  PhysicsMaterial2D sharedMaterial_;
  uint64_t changes_ = 0;
  PhysicsLink link_;
};
