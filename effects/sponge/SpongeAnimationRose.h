#pragma once
// The rose sponge's show: after the first 2 s, the scrubbed character enjoys it with cute poses and
// laughs, one reaction at a time with a 2 to 4 s pause between them; sparkles while scrubbing.

#include <vector>

#include "effects/BathSaltAnimation.h"
#include "platform/core/Running.h"
#include "platform/particles/ParticleSystem.h"

class SpongeAnimationRose : public BathSaltAnimation {
  COMPONENT(SpongeAnimationRose)

 public:
  std::vector<Ref<ParticleSystem>> _particlesReaction;
  Running<bool> _characterCanReact = false;

  static constexpr float kReadyAfter = 2;

 protected:
  Routine AnimationIn() override;
  Routine ContactEffectIn() override;
  Routine ContactEffectStay() override;
  Routine ContactEffectOut() override;

 private:
  Routine CharacterReaction();
};
