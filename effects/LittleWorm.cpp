/*
 * Drops a worm in and, on a touch, sends it out and drops it again. The collider doubles as the
 * worm's state: Fall switches it on after the landing and AnimationOut switches it off first, so
 * one landing takes one touch. _return holds the routine that is bringing a touched worm back,
 * which is what lets AnimationOut(false) cancel the comeback.
 */
#include "effects/LittleWorm.h"

#include "effects/shampoo/ShampooAnimationGreen.h"
#include "effects/sponge/SpongeShowParts.h"
#include "platform/base/Random.h"
#include "platform/core/GameObject.h"

using namespace SpongeShowParts;

void LittleWorm::Awake() {
  if (!_skeleton) _skeleton = GetComponentInChildren<SkeletonAnimation>(true);
  if (!_collider) _collider = GetComponent<BoxCollider2D>();
  if (_collider) _collider->SetEnabled(false);
  gameObject()->SetActive(false);
  // Back above its spot at once after leaving.
  if (_skeleton && _skeleton->skeletonDataAsset) _skeleton->skeletonDataAsset->SetMix("out", "inposition", 0);
}

void LittleWorm::OnDestroy() { StopOwned(_sounds); }

Routine LittleWorm::Fall() {
  Used = true;
  gameObject()->SetActive(true);
  if (_skeleton) {
    ::AnimationState& state = _skeleton->AnimationState();
    state.SetAnimation(0, "inposition", false);
    // Takes the place of "inposition" on track 0 at once; "idle" is queued behind it and loops.
    state.SetAnimation(0, "in", false);
    state.AddAnimation(0, "idle", true, 0);
  }
  PlayOwned(_sounds, _fallSFX, true);
  co_await Wait(kLanding);
  PlayOwned(_sounds, _impactSFX, true);
  if (_collider) _collider->SetEnabled(true);
}

void LittleWorm::OnPointerUp() {
  if (!touchable()) return;
  if (_parent) _parent->CharacterReaction();
  _return = StartRoutine(AnimationOut(true));
}

Routine LittleWorm::AnimationOut(bool isTouch) {
  if (_collider) _collider->SetEnabled(false);
  if (_skeleton) _skeleton->AnimationState().SetAnimation(0, "out", false);
  if (!isTouch) {
    _return.Stop();  // out for good: no way back
    co_await NextFrame();
    co_return;
  }
  PlayOwned(_sounds, _hammerSFX, true);
  PlayOwned(_sounds, _yieldSFX, true);
  co_await Wait(kHammer);
  PlayOwned(_sounds, _exitSFX, true);
  // From the touch to the next drop it takes 0.1 + (3 to 7) + 1 s, so 4.1 to 8.1 s.
  co_await Wait(Random::Range(kMinAway, kMaxAway));
  if (_skeleton) _skeleton->AnimationState().SetAnimation(0, "inposition", false);
  co_await Wait(kWaitAbove);
  _return = StartRoutine(Fall());  // the show's end stops this drop too
  co_await NextFrame();
}
