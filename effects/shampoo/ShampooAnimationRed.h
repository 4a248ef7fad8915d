#pragma once
// The red shampoo's show: rubbed on the character, the shampoo turns the water red, night falls over
// the bathroom (the backdrop fades to half in 0.3 s) and fireworks rise; the character marvels, at
// most once every 2 to 5 s. When the shampoo leaves, the night fades out and no more rockets rise
// (those in the air finish their flight and burst).

#include "bath/BathItemColor.h"
#include "effects/BathSaltAnimation.h"
#include "platform/core/Running.h"
#include "effects/RocketLauncher.h"
#include "platform/render/SpriteRenderer.h"

class ShampooAnimationRed : public BathSaltAnimation {
  COMPONENT(ShampooAnimationRed)

 public:
  BathItemColor _bathType = BathItemColor::RED;
  // Starts fully transparent: its fade-in starts only while its alpha is exactly 0.
  Ref<SpriteRenderer> _background;
  Ref<RocketLauncher> _rocketLauncher;
  Running<RoutineHandle> _backgroundCoroutine;
  Running<bool> _characterCanReact = true;
  // The night is on its way in: the stay steps before its fade's first frame find its alpha still 0.
  Running<bool> _nightFalling = false;

  static constexpr float kNightAlpha = 0.5f;
  static constexpr float kFadeTime = 0.3f;
  static constexpr float kMinReactPause = 2, kMaxReactPause = 5;

  void CharacterReaction();

 protected:
  Routine AnimationIn() override;
  Routine ContactEffectIn() override;
  Routine ContactEffectStay() override;
  Routine ContactEffectOut() override;

 private:
  Routine AllowReaction(float seconds);
  void FadeBackground(float alpha);
};
