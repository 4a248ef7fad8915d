#pragma once
// The slime bath salt's show: slime blobs grow around the bath, drops fall, the showers bubble with
// slime and the character is coated in it, disgusted. A touch on the screen throws a slime ball at
// the character (ThrowBalls). At the exit the thrower and any ball in flight go first, then the
// character stands up and the blobs sink; the last drops finish falling after the show.

#include <vector>

#include "bath/BathManager.h"
#include "effects/BathSaltAnimation.h"
#include "effects/ThrowBalls.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/particles/ParticleSystem.h"

class BathSaltAnimationSlimer : public BathSaltAnimation {
  COMPONENT(BathSaltAnimationSlimer)

 public:
  static constexpr float kDisgustAfter = 0.6f;
  static constexpr float kDropsLinger = 5;

  BathManager::BathItemColor _bathType = BathManager::BathItemColor::SLIME;
  std::vector<Ref<SkeletonAnimation>> _animatedSlimes;
  Ref<ParticleSystem> _particle;
  float _slimeTime = 0.5f;
  // The slime-ball game of this show.
  Ref<ThrowBalls> _thrower;

  void Start() override;

 protected:
  Routine AnimationIn() override;
  Routine AnimationOut() override;
};
