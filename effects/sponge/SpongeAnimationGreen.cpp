/*
 * Counts scrub steps and, once enough have added up, runs a timed reaction with the cloud, the
 * sound, the shaking tub, the water colour and the moss. ContactEffectStay does the counting and
 * starts Fart, which holds _animating for its whole run, so that meanwhile no step counts and no
 * second run begins. Awake has to save the tub's resting position first, since both the shake and
 * AnimationOut bring the tub back to it.
 */
#include "effects/sponge/SpongeAnimationGreen.h"

#include "app/ManagerSound.h"
#include "effects/sponge/SpongeShowParts.h"
#include "platform/base/Random.h"
#include "platform/core/Platform.h"
#include "platform/render/SpriteRenderer.h"
#include "toolkit/tween/CodeAnimation.h"

using namespace SpongeShowParts;
using Curve = CodeAnimation::CurveType;

void SpongeAnimationGreen::Awake() {
  if (GameObject* anchor = GameObject::Find("BathTubAnchor")) {
    _bathTubAnchor = anchor->transform();
    _bathTubOriginalPosition = anchor->transform()->localPosition;
  }
  for (size_t k = 0; k < _moss.size(); ++k) {
    GameObject* moss = _moss[k].get();
    if (!moss) continue;
    // Scaled to nothing, the moss stays unseen until Fart grows it; as a child of the tub's anchor
    // it also moves with the shake.
    moss->transform()->SetLocalScale({0, 0, 0});
    if (_bathTubAnchor) moss->transform()->SetParent(_bathTubAnchor.get(), true);
    // The first two tufts grow behind the tub's front, the others in front of it.
    if (auto* sprite = moss->GetComponentInChildren<SpriteRenderer>(true)) sprite->sortingOrder = k < 2 ? 16 : 56;
  }
}

void SpongeAnimationGreen::OnDestroy() { StopOwned(_sounds); }

Routine SpongeAnimationGreen::AnimationIn() {
  _handEnabled = true;
  StartRoutine(HandTutorial());
  co_await BathSaltAnimation::AnimationIn();
}

Routine SpongeAnimationGreen::ContactEffectIn() {
  _handEnabled = false;
  co_await BathSaltAnimation::ContactEffectIn();
}

Routine SpongeAnimationGreen::ContactEffectStay() {
  if (_animating) co_return;
  // The count carries over from one contact to the next, as ContactEffectIn does not reset it: 60
  // steps, a pause and 40 more reach 100.
  if (++_touchAmount >= kStepsPerFart) {
    StartRoutine(Fart());
    _touchAmount = 0;
    co_return;
  }
  if (CurrentReaction() != "face_water") SetReaction("face_water", true);
  co_await BathSaltAnimation::ContactEffectStay();
}

Routine SpongeAnimationGreen::Fart() {
  if (_animating) co_return;
  _animating = true;
  // Drawn once, so that the face and the voice 1.5 s later agree.
  const bool disgusted = Random::value() < 0.5f;
  if (_particle) _particle->Play();
  if (_greenBubbles) _greenBubbles->Play();
  _bathTubVibration = StartRoutine(BathTubVibration());
  Platform::Vibrate();
  if (!_fartSFXs.empty())
    PlayOwned(_sounds, _fartSFXs[static_cast<size_t>(Random::Range(0, static_cast<int>(_fartSFXs.size())))], true);
  SetReaction("surprise_idle", false);
  co_await Wait(1.5f);
  SetReaction(disgusted ? "slime_no" : "laugh", false);
  if (Character* c = TheCharacter()) {
    if (disgusted)
      c->SoundDisgust();
    else
      c->SoundLaugh();
  }
  AddReaction("idle", true);
  co_await Wait(0.5f);
  ChangeWater(_bathType);
  for (const Ref<GameObject>& moss : _moss)
    if (moss) CodeAnimation::Animate(moss->transform(), 1, Curve::OUT_CUBIC, {.xScale = 1.0f, .yScale = 1.0f});
  if (_particle) _particle->Stop();
  co_await NextFrame();
  _animating = false;
}

Routine SpongeAnimationGreen::BathTubVibration() {
  co_await Wait(0.2f);
  for (int i = 0; i < kShakeFrames; ++i) {
    // Each offset is taken from the saved position, not from the current one, so the tub strays by
    // at most 0.1 per axis and does not drift.
    if (_bathTubAnchor)
      _bathTubAnchor->SetLocalPosition(_bathTubOriginalPosition + Vector3{Random::Range(-kShake, kShake), Random::Range(-kShake, kShake), 0});
    co_await NextFrame();
  }
  if (_bathTubAnchor) _bathTubAnchor->SetLocalPosition(_bathTubOriginalPosition);
}

Routine SpongeAnimationGreen::ContactEffectOut() {
  SetReaction("idle", true);
  co_await BathSaltAnimation::ContactEffectOut();
}

Routine SpongeAnimationGreen::AnimationOut() {
  for (const Ref<GameObject>& moss : _moss) {
    if (!moss) continue;
    CodeAnimation::Animate(moss->transform(), 1, Curve::OUT_CUBIC, {.xScale = 0.0f, .yScale = 0.0f});
    moss->transform()->SetParent(transform(), true);  // the moss goes with the show
  }
  // A shake still running would write the position each frame against the tween below.
  _bathTubVibration.Stop();
  if (_bathTubAnchor)
    CodeAnimation::Animate(_bathTubAnchor.get(), 0.3f, Curve::OUT_QUAD,
                           {.x = _bathTubOriginalPosition.x, .y = _bathTubOriginalPosition.y});
  if (_particle) {
    _particle->Stop();
    // The last of the cloud drifts on after the show has gone.
    if (Washing::Controller* c = Bath()) c->DestroyAnyObject(_particle->gameObject(), 8, true);
  }
  // Gives the moss its 1 s to shrink before the base class's AnimationOut runs.
  co_await Wait(1);
  SetReaction("idle", true);
  ChangeWater(BathManager::BathItemColor::DEFAULT);
  co_await BathSaltAnimation::AnimationOut();
}
