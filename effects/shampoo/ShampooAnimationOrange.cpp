/*
 * Paces contact steps into a stream of balls: one step makes a ball and sits through the pause
 * after it, while _instance turns away the steps that come meanwhile. _balls only grows here, and
 * its size is what the limit is checked against.
 */
#include "effects/shampoo/ShampooAnimationOrange.h"

#include "effects/sponge/SpongeShowParts.h"
#include "platform/base/Random.h"
#include "platform/core/GameObject.h"

using namespace SpongeShowParts;

Routine ShampooAnimationOrange::AnimationIn() {
  _handEnabled = true;
  StartRoutine(HandTutorial());
  co_await BathSaltAnimation::AnimationIn();
}

Routine ShampooAnimationOrange::ContactEffectIn() {
  _handEnabled = false;
  ChangeWater(_bathType);
  co_await BathSaltAnimation::ContactEffectIn();
}

Routine ShampooAnimationOrange::ContactEffectStay() {
  if (_instance) co_return;
  _instance = true;
  co_await BallInstance();
  co_await NextFrame();
  _instance = false;
  co_await BathSaltAnimation::ContactEffectStay();
}

Routine ShampooAnimationOrange::BallInstance() {
  _startPos.x = Random::Range(kMinStartX, kMaxStartX);
  // "At most" the limit: the limit itself still gets one more ball.
  if (static_cast<float>(_balls.size()) <= _maxBalls && _ballPrefab) {
    Bouncing* ball = Instantiate(_ballPrefab.get(), _startPos, Quaternion::identity(), _ballParent.get());
    _balls.emplace_back(ball);
  }
  // Waits even when no ball was made, so at the limit the steps are still held off.
  co_await Wait(Random::Range(_waitingTime.x, _waitingTime.y));
}
