#pragma once
// The orange shampoo's show: rubbed on the character, the shampoo turns the water orange and
// bouncing balls pop out of it, one every 0.05 to 0.1 s, and bounce around the bathroom; a touch
// kicks a ball. Balls only pile up: at most _maxBalls + 1 of them (31), gone with the show.

#include <vector>

#include "bath/BathItemColor.h"
#include "effects/BathSaltAnimation.h"
#include "platform/core/Running.h"
#include "platform/base/Math.h"
#include "toolkit/motion/Bouncing.h"

class ShampooAnimationOrange : public BathSaltAnimation {
  COMPONENT(ShampooAnimationOrange)

 public:
  BathItemColor _bathType = BathItemColor::ORANGE;
  Ref<Transform> _ballParent;
  float _maxBalls = 30;
  Ref<Bouncing> _ballPrefab;
  // Pause range after each ball, in seconds.
  Vector2 _waitingTime{0.05f, 0.1f};
  // World spawn point; its x is drawn anew for every ball.
  Vector3 _startPos{0, -1.2f, -1};
  Running<std::vector<Ref<Bouncing>>> _balls;
  Running<bool> _instance = false;

  static constexpr float kMinStartX = -1, kMaxStartX = 2.25f;

 protected:
  Routine AnimationIn() override;
  Routine ContactEffectIn() override;
  Routine ContactEffectStay() override;

 private:
  Routine BallInstance();
};
