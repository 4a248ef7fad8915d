/*
 * Ties a collider to the current engine's physics world: enabling adds it, disabling removes it,
 * and the queries are passed on through link_.world. While that link is null they still answer,
 * with no body, no overlap and no shapes.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PointerRouter.h"

Collider2D::~Collider2D() {
  // Only reached registered when the whole engine is torn down: leave quietly.
  if (link_.world) link_.world->RemoveCollider(this, false);
}

void Collider2D::OnEnable() {
  Engine& engine = Engine::current();
  // The result is unused; the call is made only to request the router before the collider joins
  // the world.
  engine.GetSystem<PointerRouter>();
  engine.GetSystem<PhysicsWorld>().AddCollider(this);
}

void Collider2D::OnDisable() {
  if (link_.world) link_.world->RemoveCollider(this, true);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return link_.world ? link_.world->AttachedBody(this) : nullptr;
}

Bounds2D Collider2D::bounds() const {
  if (link_.world) return link_.world->BoundsOf(this);
  // Outside a world the box shrinks to a single point, the transform's position if there is one.
  Vector2 p = transform() ? transform()->position().xy() : Vector2{};
  return {p, p};
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  return link_.world && link_.world->ContainsPoint(this, worldPoint);
}

int Collider2D::shapeCount() const { return link_.world ? link_.world->ShapeCountOf(this) : 0; }

std::string Collider2D::Describe() const { return std::string(TypeName()) + " on \"" + name() + "\""; }
