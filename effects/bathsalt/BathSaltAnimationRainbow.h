#pragma once
// The rainbow bath salt's show: a sky fades in (1 s) with a twinkle, balloons float up, a rainbow
// arcs over the tub and the character strikes a cute pose. From 1.5 s a touch on the character makes
// it pose (one of four, each with its voice); the next touch is taken 1.5 s later.

#include <vector>

#include "bath/BathItemColor.h"
#include "effects/BathSaltAnimation.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Running.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

class BathSaltAnimationRainbow : public BathSaltAnimation {
  COMPONENT(BathSaltAnimationRainbow)

 public:
  static constexpr float kFadeTime = 1;
  static constexpr float kTouchableAfter = 1.5f;
  static constexpr float kLocked = 1.5f;
  static constexpr float kParticlesLeft = 0.5f;
  static constexpr float kExitTime = 1.75f;

  BathSaltAnimationRainbow() {
    _handEnabled = true;
    _idleAnim = "cute_idle";
  }

  BathItemColor _bathType = BathItemColor::RAINBOW;
  std::vector<Ref<SkeletonAnimation>> _balloons;
  Ref<SkeletonAnimation> _rainbowBack, _rainbowFront;
  std::vector<Ref<ParticleSystem>> _particlesRainbow;
  AudioClipPtr _sparkles;
  Ref<SpriteRenderer> _background;
  Running<bool> _characterTouchEnabled = false;
  // The twinkle while it plays (stopped if the show goes first).
  Running<std::vector<Ref<AudioSource>>> _sounds;

  void OnTouchCharacter();
  void OnDestroy() override;

 protected:
  Routine AnimationIn() override;
  Routine AnimationOut() override;
  Routine HandTutorial() override;
};
