#pragma once
// The yellow bath salt's show: a lemon grove. Two lemon trees slide in from beside the screen with
// the grove behind them (1 s), pairs of big lemons roll across, a bee hovers; the bath turns yellow.
// From 1 s the little lemons in the trees take touches (they fall or burst, LittleLemon) and a hand
// taps the first of them from 2 s until one is touched. A touch on the character gets it stung:
// the bee dives, the character covers up and gets angry, and only 4 s later can it be stung again.

#include <vector>

#include "bath/BathManager.h"
#include "effects/BathSaltAnimation.h"
#include "effects/Lemon.h"
#include "effects/LittleLemon.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/AudioClip.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "toolkit/motion/Parallax.h"

class BathSaltAnimationYellow : public BathSaltAnimation {
  COMPONENT(BathSaltAnimationYellow)

 public:
  static constexpr float kEntry = 1;
  static constexpr float kTreeDepth = 0.5f;
  static constexpr float kHandAfter = 1;
  static constexpr float kHandTap = 0.2f;
  static constexpr float kStingDive = 2;
  static constexpr float kStingAnger = 2;

  BathManager::BathItemColor _bathType = BathManager::BathItemColor::YELLOW;
  std::vector<Lemon> _lemons;
  Ref<SkeletonAnimation> _bee;
  AudioClipPtr _beeSound;
  Ref<Parallax> _parallax;
  Ref<Transform> _leftTree, _rightTree;
  Ref<SpriteRenderer> _background;
  Ref<ParticleSystem> Explosion;
  std::vector<Ref<LittleLemon>> _littleLemons;
  Running<Vector2> _initLeftTree, _initRightTree;
  Running<Vector2> xPos1, xPos2;
  Running<Camera*> _cam;
  Running<bool> HandEnabled;
  Running<bool> _characterCanBeTouched;

  void Awake() override;
  void OnDestroy() override;

  void OnTouchCharacter();

 protected:
  Routine AnimationIn() override;
  Routine AnimationOut() override;
  Routine HandTutorial() override;

 private:
  Routine BiteCharacter();

  Running<std::vector<Ref<AudioSource>>> _sounds;
};
