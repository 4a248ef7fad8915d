#pragma once
// The green bath salt's show: a jungle. Leaves grow in, a toucan flies onto its branch and a snake
// slides down its vine; the bath turns green. Touched while resting, the toucan screams, preens or
// pecks at the character (which is hit or dodges, even odds), and the snake gulps or hisses and
// scares the character. A hand taps one of the two from 2.1 s until the first touch.

#include <vector>

#include "bath/BathManager.h"
#include "effects/BathSaltAnimation.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/AudioClip.h"
#include "platform/render/SpriteRenderer.h"

class BathSaltanimationGreen : public BathSaltAnimation {
  COMPONENT(BathSaltanimationGreen)

 public:
  static constexpr float kEntry = 1.1f;
  static constexpr float kBackgroundFade = 1;
  static constexpr float kGulpAfter = 0.5f;
  static constexpr float kTrailsOn = 0.15f;
  static constexpr float kTrailsFor = 0.4f;
  static constexpr float kDodgeLaughAfter = 1.7f;
  static constexpr float kHandAfter = 1;
  static constexpr Vector3 kHandStart{0, -0.5f, 0};
  static constexpr float kHandTap = 0.5f;
  static constexpr float kLeavesOut = 0.2f;
  static constexpr float kAnimalsOut = 0.75f;
  static constexpr float kFlyAway = 1.8f;

  BathManager::BathItemColor _bathType = BathManager::BathItemColor::GREEN;
  Ref<SkeletonAnimation> _toucan, _snake;
  std::vector<Ref<SkeletonAnimation>> _leaves;
  Ref<SpriteRenderer> _background;
  AudioClipPtr _toucanFlying, _toucanBranchig, _toucanScreaming, _toucanBrushing, _toucanPeaking, _snakeHissing,
      _snakeGulping;

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  void ToucanReaction();
  void SnakeReaction();

 protected:
  Routine AnimationIn() override;
  Routine AnimationOut() override;
  Routine HandTutorial() override;

 private:
  void ScareEvent();
  void ToucanPeakEvent();
  void Play(const AudioClipPtr& clip, bool randomize = false);

  Running<int> _snakeListener, _toucanListener;
  Running<std::vector<Ref<AudioSource>>> _sounds;
};
