#pragma once
// An engine test with helpers to make configured emitters.

#include <functional>

#include "platform/base/Random.h"
#include "platform/core/EngineFixture.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleSystems.h"

class ParticleTest : public EngineTest {
 protected:
  void SetUp() override { Random::InitState(1234); }

  // An emitter configured before its first enable (so playOnAwake sees the settings).
  // By default it is a plain fountain: no shape (born at the origin, heading up), speed 0, life 1 s.
  ParticleSystem* NewEmitter(const std::function<void(ParticleSystem&)>& configure = {}, std::string name = "Emitter",
                             Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->shape.enabled = false;
    ps->main.startSpeed = 0;
    ps->main.startLifetime = 1;
    ps->main.playOnAwake = false;
    if (configure) configure(*ps);
    go->SetActive(true);
    return ps;
  }
  std::vector<Particle> ParticlesOf(const ParticleSystem* ps) {
    std::vector<Particle> out;
    ps->GetParticles(out);
    return out;
  }
};
