#pragma once
// The yellow sponge's show: lemons roll in beside the tub and sway; scrubbed, the character makes a
// sour face and says "yuck" now and then (2 to 4 s apart, from 2 s on); the lemons roll out at the end.

#include <vector>

#include "effects/BathSaltAnimation.h"
#include "effects/Lemon.h"

class SpongeAnimationYellow : public BathSaltAnimation {
  COMPONENT(SpongeAnimationYellow)

 public:
  SpongeAnimationYellow() = default;
  SpongeAnimationYellow(const SpongeAnimationYellow& o) : BathSaltAnimation(o), _lemons(o._lemons) {
    for (Lemon& l : _lemons) l._corLemon = l._corShadow = {};
  }

  std::vector<Lemon> _lemons;
  bool _characterCanReact = false;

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
