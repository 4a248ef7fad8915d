#pragma once
// The yellow sponge's show: lemons roll in beside the tub and sway; scrubbed, the character makes a
// sour face and says "yuck" now and then (2 to 4 s apart, from 2 s on); the lemons roll out at the end.

#include <vector>

#include "effects/BathSaltAnimation.h"
#include "platform/core/Running.h"
#include "effects/Lemon.h"

class SpongeAnimationYellow : public BathSaltAnimation {
  COMPONENT(SpongeAnimationYellow)

 public:
  std::vector<Lemon> _lemons;
  Running<bool> _characterCanReact = false;

  static constexpr float kReadyAfter = 2;

 protected:
  Routine AnimationIn() override;
  Routine AnimationIdle() override;
  Routine AnimationOut() override;
  Routine ContactEffectIn() override;
  Routine ContactEffectStay() override;
  Routine ContactEffectOut() override;

 private:
  Routine CharacterReaction();
};
