#pragma once
// A component's registration with the physics world: the world it joined and the id it was given.
// Copies start unregistered, so a cloned collider or body builds its own shapes when it is enabled
// instead of sharing the original's.

#include <cstdint>

class PhysicsWorld;

struct PhysicsLink {
  PhysicsWorld* world = nullptr;
  uint32_t id = 0;

  PhysicsLink() = default;
  PhysicsLink(const PhysicsLink&) {}
  PhysicsLink& operator=(const PhysicsLink&) { return *this; }

  bool registered() const { return world != nullptr; }
  void Clear() {
    world = nullptr;
    id = 0;
  }
};
