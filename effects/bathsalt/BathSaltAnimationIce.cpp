/*
 * Grows snow heaps from nothing, fades in a snow sprite and puts the character into its cold
 * reaction, then undoes this at the exit. Awake prepares the zero scale that AnimationIn grows
 * from, and AnimationOut ends the hit state that AnimationIn began.
 */
#include "effects/bathsalt/BathSaltAnimationIce.h"

#include "bath/ShowerManager.h"
#include "effects/sponge/SpongeShowParts.h"
#include "toolkit/tween/CodeAnimation.h"

using namespace SpongeShowParts;
using Curve = CodeAnimation::CurveType;

void BathSaltAnimationIce::Awake() {
  // Only x and y are zeroed; z stays 1 because the tweens change just the other two.
  for (const Ref<Transform>& heap : _snow)
    if (heap) heap->SetLocalScale({0, 0, 1});
  _idleAnim = "cold";
  if (Character* c = TheCharacter()) c->StartShowerReaction("ice", 1);
}

Routine BathSaltAnimationIce::AnimationIn() {
  ShowerManager::ChangeEffectIfAny(_bathType);
  if (Character* c = TheCharacter()) c->StartHit();
  if (_dirtySnow) {
    _dirtySnow->color = Color(1, 1, 1, 0);
    CodeAnimation::BlendColor(_dirtySnow.get(), kSnowFade, Curve::LINEAR, {.a = 1.0f});
  }
  for (const Ref<Transform>& heap : _snow)
    if (heap) CodeAnimation::Animate(heap.get(), _snowTime, Curve::OUT_BACK, {.xScale = 1.0f, .yScale = 1.0f});
  ChangeWater(_bathType);
  SetReaction("cold", true);
  co_await BathSaltAnimation::AnimationIn();
}

Routine BathSaltAnimationIce::AnimationOut() {
  if (Character* c = TheCharacter()) c->StopHitAndClear();
  // The player's snowball in flight and its answer go with the game.
  if (_thrower) {
    // Switched off before it is destroyed, and the reference is then cleared so that nothing here
    // uses the thrower again.
    _thrower->gameObject()->SetActive(false);
    Destroy(_thrower->gameObject());
    _thrower = {};
  }
  if (_dirtySnow) CodeAnimation::BlendColor(_dirtySnow.get(), kSnowFade, Curve::LINEAR, {.a = 0.0f});
  for (const Ref<Transform>& heap : _snow)
    if (heap) CodeAnimation::Animate(heap.get(), _snowTime, Curve::IN_BACK, {.xScale = 0.0f, .yScale = 0.0f});
  // Gives the heaps their full shrinking time before the base exit runs.
  co_await Wait(_snowTime);
  SetReaction("idle", true);
  co_await BathSaltAnimation::AnimationOut();
}
