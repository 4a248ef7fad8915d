#pragma once
// The red sponge's show: scrubbed, the character turns angry (red puffs); when the sponge leaves,
// its ears whistle and steam for 3 s. A second leave within those 3 s only calms the character.

#include <vector>

#include "effects/BathSaltAnimation.h"
#include "platform/core/Running.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/AudioClip.h"
#include "platform/particles/ParticleSystem.h"

class SpongeAnimationRed : public BathSaltAnimation {
  COMPONENT(SpongeAnimationRed)

 public:
  std::vector<Ref<ParticleSystem>> _particlesReaction;
  std::vector<Ref<ParticleSystem>> _earParticles;
  AudioClipPtr _whistleSFX;
  Running<bool> _animating = false;
  // The whistle while it plays (stopped if the show goes first).
  Running<std::vector<Ref<AudioSource>>> _sounds;

  void OnDestroy() override;

 protected:
  Routine AnimationIn() override;
  Routine AnimationOut() override;
  Routine ContactEffectIn() override;
  Routine ContactEffectOut() override;

 private:
  Routine CharacterReaction();
};
