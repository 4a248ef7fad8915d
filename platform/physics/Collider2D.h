#pragma once
// A 2D collision area on an object: a solid that bodies bounce off, or (isTrigger) an area that only
// reports overlaps. It belongs to the nearest enabled Rigidbody2D on its object or an ancestor; without
// one it is a static collider that follows its transform. The object's world scale applies to it.
//
// Its settings are plain fields: the physics world reads them before every step and before every
// query, and rebuilds the shape when they (or the object's scale) change. Enabling the component adds
// the shape to the world, disabling it removes it (and ends its trigger overlaps with an exit).
// Pointer events (OnPointerDown...) reach the behaviours of the object of the collider under the
// pointer; contact events reach those of its object and of its body's object.

#include <cstddef>
#include <cstdint>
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

  bool isTrigger = false;
  // Centre of the shape in the object's local space (scaled with the object).
  Vector2 offset;
  PhysicsMaterial2D sharedMaterial;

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
  // The subclass's own values the shape is built from (the offset, trigger flag and material are
  // compared by the world itself); a change rebuilds the shape. A subclass whose values are plain
  // 32-bit fields side by side names them once, in its constructor, and the world compares them in
  // place before every step; one with a list of values writes them all out in WriteShapeKey.
  void SetShapeFields(const void* first, size_t bytes);
  virtual void WriteShapeKey(std::vector<float>& /*key*/) const {}
  // The convex pieces of the shape in the object's local space with `scale` already applied (offset
  // included). Returns false with a message when the collider's own values are invalid.
  virtual bool BuildPieces(Vector2 scale, std::vector<ShapePiece>& pieces, std::string& error) const = 0;
  // "BoxCollider2D on \"name\"", for messages.
  std::string Describe() const;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  // The named fields, or null.
  const void* shapeFields() const {
    return shapeFieldsSize_ ? reinterpret_cast<const unsigned char*>(this) + shapeFieldsAt_ : nullptr;
  }
  PhysicsLink link_;
  // Where the named fields lie in this object (copies keep it: they are of the same type).
  uint16_t shapeFieldsAt_ = 0;
  uint16_t shapeFieldsSize_ = 0;
};
