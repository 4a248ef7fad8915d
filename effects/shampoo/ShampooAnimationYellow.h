#pragma once
// The yellow shampoo's show: the rubber ducks placed on the water wait under it; at the first rub
// they pop up one after another with a splash and bob on the water. While the shampoo is rubbed,
// more ducks jump up out of the bath every 0.2 s and a little more (new ones up to _maxInstances,
// then the same ones again) and bounce around between the screen's edges; a finger flicks them. The
// character is surprised or pleased, at most once every 3 to 5 s. At the end the top and side walls
// open and every duck is sent off.
//
// Positions saved in world coordinates go back through local tweens: the ducks' containers stand at
// the world origin.

#include <vector>

#include "effects/BathSaltAnimation.h"
#include "platform/core/Running.h"
#include "effects/Duck.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Math.h"
#include "platform/particles/ParticleSystem.h"
#include "toolkit/motion/AdaptedBounceColliders.h"
#include "toolkit/motion/FloatingMovement.h"

class ShampooAnimationYellow : public BathSaltAnimation {
  COMPONENT(ShampooAnimationYellow)

 public:
  Ref<Duck> _duckPrefab;
  // A rising duck is put in the back, and in the front once it is up.
  Ref<GameObject> _parentFront;
  Ref<GameObject> _parentBack;
  std::vector<Ref<Transform>> _ducks;
  Ref<ParticleSystem> _splash;
  // Pause range after each spawn, in seconds.
  Vector2 _waitingTime{0.5f, 1};
  float _maxInstances = 6;
  Ref<AdaptedBounceColliders> _adapted;
  Running<std::vector<Vector2>> _preSave;
  Running<std::vector<Ref<FloatingMovement>>> _floating;
  Running<std::vector<Ref<Duck>>> _allDucks;
  Running<int> _index = 0;
  Running<bool> _creating = false;
  Running<bool> _blocked = false;
  Running<bool> _characterReady = true;

  static constexpr float kWaitingY = -2;
  static constexpr float kPopTime = 0.3f;
  static constexpr float kSplashBelow = 0.2f;
  static constexpr int kSplashParticles = 12;
  static constexpr float kBetweenDucks = 0.5f;
  static constexpr float kFirstWait = 0.1f;
  static constexpr float kSpawnEvery = 0.2f;
  static constexpr float kRiseTime = 0.4f, kRelaunchTime = 0.1f;
  static constexpr int kMinReactPause = 3, kMaxReactPause = 5;

  void Start() override;
  void OnDestroy() override;

  // The splashes and squeaks now sounding (stopped with the show).
  Running<std::vector<Ref<AudioSource>>> _sounds;

 protected:
  Routine AnimationOut() override;
  Routine ContactEffectIn() override;
  Routine ContactEffectStay() override;

 private:
  Routine DuckInstance();
  Routine CharacterReaction();
};
