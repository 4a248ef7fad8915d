#pragma once
// The green sponge's show: scrubbed long enough (100 physics steps of scrubbing), the character
// breaks wind: a green cloud and bubbles, the tub shakes, the device buzzes, a fart sound; the
// character is surprised, then disgusted or laughing, the water turns green and moss grows on the tub.

#include <vector>

#include "bath/BathManager.h"
#include "effects/BathSaltAnimation.h"
#include "platform/core/Running.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/AudioClip.h"
#include "platform/particles/ParticleSystem.h"

class SpongeAnimationGreen : public BathSaltAnimation {
  COMPONENT(SpongeAnimationGreen)

 public:
  BathManager::BathItemColor _bathType = BathManager::BathItemColor::GREEN;
  std::vector<Ref<GameObject>> _moss;
  Ref<ParticleSystem> _particle;
  Ref<ParticleSystem> _greenBubbles;
  Running<Ref<Transform>> _bathTubAnchor;
  Running<Vector3> _bathTubOriginalPosition;
  Running<RoutineHandle> _bathTubVibration;
  std::vector<AudioClipPtr> _fartSFXs;
  Running<int> _touchAmount = 0;
  Running<bool> _animating = false;

  static constexpr int kStepsPerFart = 100;
  static constexpr int kShakeFrames = 59;
  static constexpr float kShake = 0.1f;

  void Awake() override;
  void OnDestroy() override;
  // The fart sounds now playing (stopped if the show goes first).
  Running<std::vector<Ref<AudioSource>>> _sounds;

 protected:
  Routine AnimationIn() override;
  Routine AnimationOut() override;
  Routine ContactEffectIn() override;
  Routine ContactEffectStay() override;
  Routine ContactEffectOut() override;

 private:
  Routine Fart();
  Routine BathTubVibration();
};
