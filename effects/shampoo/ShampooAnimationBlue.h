#pragma once
// The blue shampoo's show: while the shampoo is rubbed on the character, fish leap out of the bath in
// arcs, one leap every 0.4 s at most, and splash back in; the character is surprised, pleased or
// laughs, at most once every 4 to 6 s. The fish and the splashes come from fixed pools: with every
// fish in the air there is no leap, with every splash shown the landing only sounds.

#include <vector>

#include "effects/BathSaltAnimation.h"
#include "platform/core/Running.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/AudioClip.h"
#include "platform/particles/ParticleSystem.h"

class ShampooAnimationBlue : public BathSaltAnimation {
  COMPONENT(ShampooAnimationBlue)

 public:
  std::vector<Ref<SkeletonAnimation>> _fishes;
  std::vector<Ref<ParticleSystem>> _splashParticles;
  // Half-width of the start band and the longest sideways leap; the height a fish starts and lands
  // at (local); its scale.
  float _maxJump = 2;
  float _initialY = 1;
  float _fishScale = 1;
  AudioClipPtr _waterSplashFX;
  Running<bool> _canCreate = true;
  Running<bool> _canReact = true;

  static constexpr float kLeapEvery = 0.4f;
  static constexpr float kLeapTime = 1;
  static constexpr float kMinHeight = 1.7f, kMaxHeight = 2.5f;
  static constexpr float kSplashShown = 2;
  static constexpr float kMinReactPause = 4, kMaxReactPause = 6;

  void Awake() override;
  void OnDestroy() override;
  void CharacterReaction();
  SkeletonAnimation* GetFreeFish() const;
  ParticleSystem* GetFreeParticles() const;

  // The splashes now sounding (stopped with the show).
  Running<std::vector<Ref<AudioSource>>> _sounds;

 protected:
  Routine ContactEffectIn() override;
  Routine ContactEffectStay() override;

 private:
  Routine AllowLeap();
  Routine AllowReaction(float seconds);
  Routine HideSplash(Ref<ParticleSystem> splash);
};
