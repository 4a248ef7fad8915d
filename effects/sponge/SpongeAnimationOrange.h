#pragma once
// The orange sponge's show: a sun spins slowly from 1.2 s on; scrubbing grows it into view (1 s) and
// makes it pulse to calypso music while the character's face burns; letting go shrinks it (0.3 s)
// and stops the music at once.

#include "effects/BathSaltAnimation.h"
#include "platform/core/Running.h"
#include "platform/base/AudioClip.h"

class SpongeAnimationOrange : public BathSaltAnimation {
  COMPONENT(SpongeAnimationOrange)

 public:
  Ref<GameObject> _sun;
  float _scaleMultiply = 1.15f;
  AudioClipPtr _calypsoMusic;
  Running<float> _rotDir = 1;
  Running<RoutineHandle> _sunIdle;
  Running<RoutineHandle> _sunIdle2;
  Running<RoutineHandle> _sunAnimation;
  Running<bool> _sunVisible = false;
  Running<bool> _animatingSun = false;

  void Start() override;
  // The calypso never outlives the show: a show taken away in the middle of a scrub (the next pick,
  // a scene change) stops it if it is still the music playing.
  void OnDestroy() override;

 protected:
  Routine AnimationIdle() override;
  Routine AnimationOut() override;
  Routine ContactEffectIn() override;
  Routine ContactEffectStay() override;
  Routine ContactEffectOut() override;

 private:
  Routine ShowSun();
  Routine HideSun();
};
