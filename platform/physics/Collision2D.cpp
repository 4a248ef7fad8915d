/*
 * Both accessors go through the other object's collider and return null without one.
 */
#include "platform/physics/Collision2D.h"

#include "platform/physics/Collider2D.h"

GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider ? collider->transform() : nullptr; }
