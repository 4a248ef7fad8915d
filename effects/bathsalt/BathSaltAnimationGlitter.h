#pragma once
// The glitter bath salt's show: everything turns golden. A golden background and the tub's golden
// front and back fade in (1 s), rays turn behind the character, glitter twinkles and coins jingle
// every 0.5 to 2 s; the character dances. A touch on the character turns it to gold with a "yeah"
// and, 0.7 s later, a burst of coins; touches are not taken until then.

#include <array>
#include <vector>

#include "bath/BathItemColor.h"
#include "effects/BathSaltAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Running.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

class BathSaltAnimationGlitter : public BathSaltAnimation {
  COMPONENT(BathSaltAnimationGlitter)

 public:
  static constexpr float kFadeTime = 1;
  static constexpr float kRaysTurn = 5;
  static constexpr float kRaysBreath = 2.5f;
  static constexpr float kRaysShine = 1;
  static constexpr float kRaysDimmest = 0.7f;
  static constexpr float kBurstAfter = 0.7f;
  static constexpr float kExitTime = 1;

  BathSaltAnimationGlitter() {
    _handEnabled = true;
    _idleAnim = "dance1";
  }

  BathItemColor _bathType = BathItemColor::GLITTER;
  std::vector<Ref<ParticleSystem>> _particles;
  Ref<ParticleSystem> _particlesOnTouch;
  Ref<Transform> _backrays;
  std::vector<AudioClipPtr> _coinSounds;
  float minTimeCoinSound = 0.5f;
  float maxTimeCoinSound = 2;
  Ref<SpriteRenderer> _background, _backgroundTub, _backgroundBackTub;
  Color _noneAlpha{1, 1, 1, 0};
  Running<std::array<RoutineHandle, 3>> _coroutines;
  Running<bool> _touchesEnabled = true;
  // The jingles now playing (stopped if the show goes first).
  Running<std::vector<Ref<AudioSource>>> _sounds;

  void onTouchCharacter();
  void OnDestroy() override;

 protected:
  Routine AnimationIn() override;
  Routine AnimationIdle() override;
  Routine AnimationOut() override;
  Routine HandTutorial() override;

 private:
  Routine CoinsSound();
  Routine GiveMoneyAnimation();
  std::array<SpriteRenderer*, 3> Golden() const { return {_background.get(), _backgroundTub.get(), _backgroundBackTub.get()}; }
};
