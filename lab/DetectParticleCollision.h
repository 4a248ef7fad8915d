#pragma once
// DetectParticleCollision: a soft sound, at a slightly random pitch, whenever particles hit its object
// (or, on an emitter's object, whenever its particles hit something).

#include "platform/base/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace Laboratory {

class DetectParticleCollision : public Behaviour {
  COMPONENT(DetectParticleCollision)

 public:
  DetectParticleCollision() { receivesUpdates_ = false; }

  AudioClipPtr _collisionSound;

  void OnParticleCollision(GameObject* other) override;
};

}  // namespace Laboratory
