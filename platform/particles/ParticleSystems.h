#pragma once
// The engine's particles: every active emitter is simulated once per frame with the game frame time,
// then the collision messages of that frame are delivered; and every live particle is drawn.

#include <vector>

#include "platform/base/Picture.h"
#include "platform/physics/Bounds2D.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/DrawList.h"

class Collider2D;
class Engine;
class ParticleSystem;
class PhysicsWorld;

// A solid collider particles may hit this frame, with its world box for a quick first test.
struct ParticleCollider {
  Collider2D* collider;
  Bounds2D bounds;
  int layer;
};

class ParticleSystems : public EngineSystem, public DrawSource {
 public:
  ParticleSystems();
  ~ParticleSystems() override;
  ParticleSystems(const ParticleSystems&) = delete;
  ParticleSystems& operator=(const ParticleSystems&) = delete;

  void OnFrame(float dt) override;
  void CollectDrawItems(DrawList& out) override;

  // Called by ParticleSystem while it is active and enabled.
  void Register(ParticleSystem* emitter);
  void Unregister(ParticleSystem* emitter);
  const std::vector<ParticleSystem*>& emitters() const { return emitters_; }

  // A particle of `emitter` hit a collider of `hit` this frame (delivered after every emitter moved).
  void ReportCollision(GameObject* emitter, GameObject* hit);
  // The solid colliders of this frame, gathered once before the emitters that collide move.
  const std::vector<ParticleCollider>& colliders() const { return colliders_; }
  // The physics world of the engine, when it has one.
  PhysicsWorld* physics() const { return physics_; }

  // The soft round dot drawn when an emitter has no texture: white, its alpha falling off to the rim.
  static const PicturePtr& DefaultPicture();

 private:
  void GatherColliders();
  void DeliverCollisions();

  std::vector<ParticleSystem*> emitters_;
  struct Hit {
    Ref<GameObject> emitter, hit;
  };
  std::vector<Hit> hits_;
  std::vector<ParticleCollider> colliders_;
  PhysicsWorld* physics_ = nullptr;
  // The engine this system belongs to: only the current engine's particles are drawn.
  Engine* engine_;
};
