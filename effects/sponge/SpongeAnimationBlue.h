#pragma once
// The blue sponge's show: the water turns blue as soon as the sponge arrives; while it scrubs,
// bubbles stream out and the character, surprised, gulps now and then (every 1.5 to 3 s).

#include <vector>

#include "bath/BathManager.h"
#include "effects/BathSaltAnimation.h"
#include "platform/core/Running.h"
#include "platform/particles/ParticleSystem.h"

class SpongeAnimationBlue : public BathSaltAnimation {
  COMPONENT(SpongeAnimationBlue)

 public:
  BathManager::BathItemColor _bathType = BathManager::BathItemColor::BLUE;
  std::vector<Ref<ParticleSystem>> _bubbleParticleSystems;
  Running<bool> _canMakeSounds = true;

 protected:
  Routine AnimationIn() override;
  Routine AnimationOut() override;
  Routine ContactEffectIn() override;
  Routine ContactEffectStay() override;
  Routine ContactEffectOut() override;

 private:
  Routine AllowSounds(float seconds);
};
