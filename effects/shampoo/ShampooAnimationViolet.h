#pragma once
// The violet shampoo's show: rubbed on the character, the shampoo turns the water violet; after long
// rubbing (the 301st physics step counted, over as many contacts as it takes) a silly howl rings out
// and a flock of round little bats flaps up out of the bath and away; half a second in, the
// character jumps with a gasp. The flight lasts 7 s, and its steps are not counted.

#include <vector>

#include "bath/BathItemColor.h"
#include "effects/BathSaltAnimation.h"
#include "platform/core/Running.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/AudioClip.h"

class ShampooAnimationViolet : public BathSaltAnimation {
  COMPONENT(ShampooAnimationViolet)

 public:
  BathItemColor _bathType = BathItemColor::VIOLET;
  std::vector<Ref<GameObject>> _bats;
  AudioClipPtr _werewolfhowlSFX, _stringsSFX, _batsFlySFX;
  Running<int> _soapAmount = 0;
  Running<bool> _animating = false;
  Running<std::vector<Vector3>> _originalPositions;

  static constexpr int kStepsPerFlight = 300;
  static constexpr float kBatsTop = 7;
  static constexpr float kMinFlight = 2, kMaxFlight = 4, kMaxDelay = 0.7f;
  static constexpr float kScareAfter = 0.5f, kFlightEnd = 6.5f;

  void Awake() override;
  void OnDestroy() override;

  // The flight's sounds while they play (stopped with the show).
  Running<std::vector<Ref<AudioSource>>> _sounds;

 protected:
  Routine AnimationIn() override;
  Routine ContactEffectIn() override;
  Routine ContactEffectStay() override;

 private:
  Routine ReleaseBats();
};
