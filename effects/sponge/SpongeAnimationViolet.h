#pragma once
// The violet sponge's show: after the first 2 s, the scrubbed character giggles: cute poses one at a
// time (2 to 4 s apart) and a laugh every 0.8 s while the sponge scrubs.

#include <vector>

#include "effects/BathSaltAnimation.h"
#include "platform/core/Running.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/AudioClip.h"
#include "platform/particles/ParticleSystem.h"

class SpongeAnimationViolet : public BathSaltAnimation {
  COMPONENT(SpongeAnimationViolet)

 public:
  std::vector<Ref<ParticleSystem>> _particlesReaction;
  std::vector<AudioClipPtr> _laughsSFX;
  Running<bool> _characterCanReact = false;
  Running<bool> _canLaugh = false;

  static constexpr float kReadyAfter = 2;
  static constexpr float kLaughEvery = 0.8f;
  // The laughs now playing (stopped if the show goes first).
  Running<std::vector<Ref<AudioSource>>> _sounds;

  void OnDestroy() override;

 protected:
  Routine AnimationIn() override;
  Routine ContactEffectIn() override;
  Routine ContactEffectStay() override;
  Routine ContactEffectOut() override;

 private:
  Routine CharacterReaction();
  Routine AllowLaugh();
};
