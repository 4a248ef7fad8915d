#pragma once
// The ice bath salt's show: snow. Snow heaps grow around the bath, the showers snow slowly, the
// character is coated in ice and shivers, and throws snowballs at the screen over and over; a touch
// on the screen throws a snowball back at it (ThrowBalls). At the exit the throwing stops for good,
// the thrower and any ball in flight go, and the snow melts away.

#include <vector>

#include "bath/BathManager.h"
#include "effects/BathSaltAnimation.h"
#include "effects/ThrowBalls.h"
#include "platform/render/SpriteRenderer.h"

class BathSaltAnimationIce : public BathSaltAnimation {
  COMPONENT(BathSaltAnimationIce)

 public:
  static constexpr float kSnowFade = 1;

  BathManager::BathItemColor _bathType = BathManager::BathItemColor::ICE;
  std::vector<Ref<Transform>> _snow;
  float _snowTime = 0.5f;
  Ref<SpriteRenderer> _dirtySnow;
  // The snowball game of this show.
  Ref<ThrowBalls> _thrower;

  void Awake() override;

 protected:
  Routine AnimationIn() override;
  Routine AnimationOut() override;
};
