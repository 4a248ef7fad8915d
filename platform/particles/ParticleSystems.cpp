/*
 * Drives all registered emitters through one frame in a fixed order: gather the solid colliders,
 * simulate each emitter, drop the colliders, then deliver the hits. Hits reported during
 * simulation wait in a queue, so collision handlers run only after the loop over the emitters has
 * ended. Drawing is a separate pass over the same emitter list.
 */
#include "platform/particles/ParticleSystems.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/base/Guard.h"
#include "platform/base/Log.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

ParticleSystems::ParticleSystems() : engine_(Engine::currentOrNull()) { DrawSources::Register(this); }

ParticleSystems::~ParticleSystems() {
  DrawSources::Unregister(this);
  // The engine drops its objects before its systems; any emitter still listed lets go of us here.
  for (ParticleSystem* e : emitters_) e->system_ = nullptr;
}

void ParticleSystems::Register(ParticleSystem* emitter) {
  // Registering twice keeps one entry, so an emitter is not simulated twice in a frame.
  if (std::find(emitters_.begin(), emitters_.end(), emitter) == emitters_.end()) emitters_.push_back(emitter);
  emitter->system_ = this;
}

void ParticleSystems::Unregister(ParticleSystem* emitter) {
  std::erase(emitters_, emitter);
  // An emitter that meanwhile belongs to another system keeps that link.
  if (emitter->system_ == this) emitter->system_ = nullptr;
}

void ParticleSystems::OnFrame(float dt) {
  GatherColliders();
  // Simulating calls no game code, so the list cannot change under us.
  for (ParticleSystem* e : emitters_) e->Simulate(dt);
  // These are raw pointers, so they are dropped before handlers run that could destroy a collider.
  colliders_.clear();
  DeliverCollisions();
}

void ParticleSystems::GatherColliders() {
  colliders_.clear();
  physics_ = nullptr;
  const bool anyColliding = std::any_of(emitters_.begin(), emitters_.end(), [](const ParticleSystem* e) {
    return e->collision.enabled && e->particleCount() > 0;
  });
  // Without a live particle in a colliding emitter the scan of all colliders is skipped, leaving
  // the list empty and physics_ null.
  if (!anyColliding || !engine_) return;
  physics_ = engine_->FindSystem<PhysicsWorld>();
  if (!physics_) return;
  physics_->SyncTransforms();
  for (Collider2D* c : engine_->FindObjectsOfType<Collider2D>())
    if (!c->isTrigger() && c->shapeCount() > 0) colliders_.push_back({c, c->bounds(), c->gameObject()->layer});
}

void ParticleSystems::ReportCollision(GameObject* emitter, GameObject* hit) {
  // Ten particles of one emitter hitting the same object leave a single entry, hence one message
  // to each side.
  for (const Hit& h : hits_)
    if (h.emitter.get() == emitter && h.hit.get() == hit) return;
  hits_.push_back({emitter, hit});
}

void ParticleSystems::DeliverCollisions() {
  if (hits_.empty()) return;
  std::vector<Hit> hits;
  // Emptying hits_ first means a hit reported by a handler waits for the next delivery instead of
  // changing the list being walked.
  hits.swap(hits_);
  auto tell = [](GameObject* receiver, GameObject* other) {
    if (!receiver || !other) return;
    for (Behaviour* b : receiver->GetComponents<Behaviour>()) {
      // Tested just before each call, since an earlier handler may have disabled this behaviour.
      if (!b->isActiveAndEnabled()) continue;
      Guard::Run([b] { return std::string("exception in OnParticleCollision of ") + b->TypeName(); },
                 [b, other] { b->OnParticleCollision(other); });
    }
  };
  for (const Hit& h : hits) {
    tell(h.hit.get(), h.emitter.get());
    tell(h.emitter.get(), h.hit.get());
  }
}

void ParticleSystems::CollectDrawItems(DrawList& out) {
  if (engine_ != Engine::currentOrNull()) return;
  for (ParticleSystem* e : emitters_) e->CollectDrawItems(out);
}

const PicturePtr& ParticleSystems::DefaultPicture() {
  static const PicturePtr dot = [] {
    constexpr int kSize = 32;
    auto p = std::make_shared<Picture>(kSize, kSize);
    p->name = "ParticleDot";
    p->pixelsPerUnit = kSize;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Pixel centres map into -1 to 1: x = 0 gives -0.96875 and x = 31 gives 0.96875.
        float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
        float r = std::sqrt(dx * dx + dy * dy);
        // Full in the middle, a smooth fall to nothing at the rim.
        float t = Mathf::Clamp01(1 - r);
        // Smoothstep: t = 0.25 gives 0.15625, stored as alpha 40; corners beyond radius 1 have t =
        // 0 and stay transparent.
        float alpha = t * t * (3 - 2 * t);
        p->at(x, y) = {255, 255, 255, static_cast<uint8_t>(std::lround(alpha * 255))};
      }
    return PicturePtr(p);
  }();
  return dot;
}
