#pragma once
// The green shampoo's show: rubbed on the character, the shampoo turns the water green and smells:
// the character is disgusted, stink puffs rise, and worms drop onto it one by one (the next one 0.5
// to 2 s after the last, each worm once). A worm the child touches is hammered away and drops in
// again by itself later. At the end every worm leaves, and 1.3 s later the show goes.

#include <vector>

#include "bath/BathItemColor.h"
#include "effects/BathSaltAnimation.h"
#include "platform/core/Running.h"
#include "effects/LittleWorm.h"
#include "platform/particles/ParticleSystem.h"

class ShampooAnimationGreen : public BathSaltAnimation {
  COMPONENT(ShampooAnimationGreen)

 public:
  BathItemColor _bathType = BathItemColor::GREEN;
  Ref<ParticleSystem> _smokeParticles;
  std::vector<Ref<LittleWorm>> _worms;
  Running<bool> _canTakeWorm = true;

  static constexpr float kDisgustAfter = 0.6f;
  static constexpr float kMinWormPause = 0.5f, kMaxWormPause = 2;
  static constexpr float kWormsLeave = 1.3f;

  // The character's answer to a touched worm.
  void CharacterReaction();
  LittleWorm* GetUnusedWorm() const;

 protected:
  Routine AnimationIn() override;
  Routine AnimationOut() override;
  Routine ContactEffectIn() override;
  Routine ContactEffectStay() override;
  Routine ContactEffectOut() override;

 private:
  Routine Disgust();
  Routine AllowWorm(float seconds);
};
