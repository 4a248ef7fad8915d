/*
 * Fades three golden sprites in, then keeps a jingle loop, a dance and turning rays going until
 * the exit fades everything out again. The entrance and touch effects are registered with the
 * show, while the three endless ray tweens are kept in _coroutines, so that the exit can stop them
 * itself. A touch flag lets one gold reaction run at a time.
 */
#include "effects/bathsalt/BathSaltAnimationGlitter.h"

#include "bath/ShowerManager.h"
#include "effects/bathsalt/BathSaltShowParts.h"
#include "toolkit/tween/CodeAnimation.h"

using namespace BathSaltShowParts;
using Curve = CodeAnimation::CurveType;

void BathSaltAnimationGlitter::OnDestroy() { StopOwned(_sounds); }

Routine BathSaltAnimationGlitter::AnimationIn() {
  ShowerManager::ChangeEffectIfAny(_bathType);
  for (SpriteRenderer* sprite : Golden()) {
    if (!sprite) continue;
    sprite->color = _noneAlpha;
    // Registered, so that an exit within the first second does not fight the fade.
    Register(CodeAnimation::BlendColor(sprite, kFadeTime, Curve::LINEAR, {.a = 1}));
  }
  ChangeWater(_bathType);
  StartRoutine(CoinsSound());
  SetReaction("dance1", true);
  StartRoutine(HandTutorial());
  co_await BathSaltAnimation::AnimationIn();
}

Routine BathSaltAnimationGlitter::HandTutorial() { return ClickHandTutorial(kClickHandFirstWait); }

// Plays before it waits, so the first jingle comes with the entrance. The loop has no end of its
// own.
Routine BathSaltAnimationGlitter::CoinsSound() {
  while (true) {
    PlayOwned(_sounds, AnyOf(_coinSounds), true);
    co_await Wait(Random::Range(minTimeCoinSound, maxTimeCoinSound));
  }
}

// Turn, scale and alpha are separate loops on the same rays, each with its own slot for
// AnimationOut to stop.
Routine BathSaltAnimationGlitter::AnimationIdle() {
  if (_backrays) {
    _coroutines[0] = CodeAnimation::Animate(_backrays.get(), kRaysTurn, Curve::LINEAR, {.rotation = -360, .loop = true});
    _coroutines[1] = CodeAnimation::Animate(_backrays.get(), kRaysBreath, Curve::SOFT_LOOP, {.xScale = 1, .yScale = 1, .loop = true});
    if (auto* rays = _backrays->gameObject()->GetComponent<SpriteRenderer>())
      _coroutines[2] = CodeAnimation::BlendColor(rays, kRaysShine, Curve::SOFT_LOOP, {.a = kRaysDimmest, .loop = true});
  }
  co_await BathSaltAnimation::AnimationIdle();
}

void BathSaltAnimationGlitter::onTouchCharacter() {
  // Cleared even when the touch itself is refused below, since the player has already understood
  // the hint.
  _handEnabled = false;
  if (!_touchesEnabled) return;
  _touchesEnabled = false;
  Register(StartRoutine(GiveMoneyAnimation()));
}

Routine BathSaltAnimationGlitter::GiveMoneyAnimation() {
  SetReaction("gold", true);
  AddReaction("gold", true);
  AddReaction("dance1", true);
  if (Character* c = TheCharacter()) c->SoundYeah();
  co_await Wait(kBurstAfter);
  if (_particlesOnTouch) _particlesOnTouch->Play();
  // Touches return one frame after the burst, about 0.7 s after the touch.
  co_await NextFrame();
  _touchesEnabled = true;
}

Routine BathSaltAnimationGlitter::AnimationOut() {
  // The loops must stop first, or they would keep writing the scale and alpha that the exit tweens
  // bring to 0.
  for (RoutineHandle& tween : _coroutines) CodeAnimation::Stop(tween);
  StopAll(_particles);
  if (_backrays) Register(CodeAnimation::Animate(_backrays.get(), kExitTime, Curve::IN_BACK, {.xScale = 0, .yScale = 0}));
  for (SpriteRenderer* sprite : Golden())
    if (sprite) Register(CodeAnimation::BlendColor(sprite, kExitTime, Curve::LINEAR, {.a = 0}));
  co_await Wait(kExitTime);
  SetReaction("idle", true);
  co_await BathSaltAnimation::AnimationOut();
}
