/*
 * Counts contact steps and, when enough have come, starts a flight in which the bats are shown,
 * sent up and finally put back hidden where they began. _animating spans the whole flight and
 * stops the counting. _originalPositions is matched to _bats by index, so the list must not be
 * reordered or lengthened after Awake.
 */
#include "effects/shampoo/ShampooAnimationViolet.h"

#include "effects/sponge/SpongeShowParts.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/base/Random.h"
#include "toolkit/tween/CodeAnimation.h"

using namespace SpongeShowParts;
using Curve = CodeAnimation::CurveType;

void ShampooAnimationViolet::Awake() {
  _originalPositions.clear();
  for (const Ref<GameObject>& bat : _bats) {
    // An empty slot gets a zero entry too, which keeps the later indexes lined up.
    _originalPositions.push_back(bat ? bat->transform()->localPosition : Vector3{});
    if (bat) bat->SetActive(false);
  }
}

void ShampooAnimationViolet::OnDestroy() { StopOwned(_sounds); }

Routine ShampooAnimationViolet::AnimationIn() {
  _handEnabled = true;
  StartRoutine(HandTutorial());
  co_await BathSaltAnimation::AnimationIn();
}

Routine ShampooAnimationViolet::ContactEffectIn() {
  _handEnabled = false;
  ChangeWater(_bathType);
  co_await BathSaltAnimation::ContactEffectIn();
}

Routine ShampooAnimationViolet::ContactEffectStay() {
  if (_animating) co_return;  // steps of a flight do not count
  if (++_soapAmount > kStepsPerFlight) {
    // Runs on its own routine, so the step that triggers it does not wait out the flight.
    StartRoutine(ReleaseBats());
    _soapAmount = 0;
  }
  co_await BathSaltAnimation::ContactEffectStay();
}

Routine ShampooAnimationViolet::ReleaseBats() {
  _animating = true;
  PlayOwned(_sounds, _werewolfhowlSFX, false);
  PlayOwned(_sounds, _stringsSFX, false);
  PlayOwned(_sounds, _batsFlySFX, false);
  for (const Ref<GameObject>& bat : _bats) {
    if (!bat) continue;
    bat->SetActive(true);
    if (auto* wings = bat->GetComponentInChildren<SkeletonAnimation>()) wings->AnimationState().SetAnimation(0, "flying", true);
    Transform* t = bat->transform();
    // The sideways draw is a whole number from -3 to 2, the upper bound being exclusive: a bat at
    // x 1 ends between -2 and 3.
    CodeAnimation::Animate(t, Random::Range(kMinFlight, kMaxFlight), Curve::LINEAR,
                           {.delay = Random::Range(0.0f, kMaxDelay),
                            .x = t->localPosition.x + static_cast<float>(Random::Range(-3, 3)),
                            .y = kBatsTop});
  }
  co_await Wait(kScareAfter);
  SetReaction("scare", false);
  AddReaction("idle", true);
  if (Character* c = TheCharacter()) c->SoundScare();
  // The slowest bat is done after 0.7 + 4 = 4.7 s, well inside the 0.5 + 6.5 = 7 s before the
  // reset. Longer flights need a longer wait, or a tween would still be moving a bat that has been
  // put back.
  co_await Wait(kFlightEnd);
  for (size_t i = 0; i < _bats.size(); ++i) {
    if (!_bats[i]) continue;
    _bats[i]->transform()->SetLocalPosition(_originalPositions[i]);
    _bats[i]->SetActive(false);
  }
  _animating = false;
}
