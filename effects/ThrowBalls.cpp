/*
 * Turns a touch into a thrown ball and sees it through to its landing. OnPointerDown makes the
 * ball and raises _coolDown; Throw then draws hit or miss, flies the ball in two halves and lowers
 * _coolDown on each way out, without which no further ball could be thrown. The character's answer
 * starts at the halfway point, the sound and particles at the end. A separate routine taps the
 * tutorial hand until the first touch clears _handEnabled.
 */
#include "effects/ThrowBalls.h"

#include <cmath>

#include "bath/Character.h"
#include "bath/Controller.h"
#include "effects/sponge/SpongeShowParts.h"
#include "platform/base/Random.h"
#include "toolkit/hand/Hand.h"
#include "toolkit/tween/CodeAnimation.h"

using Curve = CodeAnimation::CurveType;

void ThrowBalls::Start() {
  if (_collisionParticles && !_sortingGroupParticles)
    _sortingGroupParticles = _collisionParticles->GetComponent<SortingGroup>();
  _handEnabled = true;
  StartRoutine(HandTutorial());
}

void ThrowBalls::OnDestroy() { SpongeShowParts::StopOwned(_sounds); }

Routine ThrowBalls::HandTutorial() {
  co_await Wait(kHandFirstWait);
  Washing::Controller* c = SpongeShowParts::Bath();
  if (!c || !c->HandPrefab) co_return;
  _handObject = Instantiate(c->HandPrefab.get(), kHandPosition, Quaternion::identity(), transform());
  Ref<Hand> hand = _handObject->GetComponent<Hand>();
  while (true) {
    if (!_handEnabled || !hand) {
      if (_handObject) Destroy(_handObject.get());
      co_return;
    }
    hand->StartRoutine(hand->Click());
    co_await Wait(kHandTap);
    if (hand) hand->StartRoutine(hand->Release());
  }
}

void ThrowBalls::OnPointerDown() {
  _handEnabled = false;
  if (_coolDown || !_ballPrefab) return;
  _coolDown = true;
  // These spots count only when there is no _destination; otherwise Throw overwrites them.
  _xEnd = Random::Range(-0.75f, 0.75f);
  _yEnd = Random::Range(-0.75f, 0.75f);
  // Under the thrower, so that the ball goes with it.
  GameObject* ball = Instantiate(_ballPrefab.get(), transform(), false);
  ball->transform()->SetPosition(kStart);
  ball->transform()->SetLocalScale({kStartScale, kStartScale, kStartScale});
  ball->SetActive(true);
  _ball = ball;
  SpongeShowParts::PlayOwned(_sounds, _throwing, true);
  StartRoutine(Throw(Ref<GameObject>(ball)));
}

Routine ThrowBalls::Throw(Ref<GameObject> ball) {
  // Draws 71 to 99 hit, which makes 29 of 100.
  const bool hit = Random::Range(0, 100) > kHitAbove;
  if (_destination) {
    const Vector3 d = _destination->position();
    _xEnd = d.x;
    _yEnd = d.y;
  }
  if (!hit) {
    const int side = Random::Range(0, 100);
    const float offset = Random::Range(0.0f, 0.5f);
    // A miss goes up to 0.5 to the left (draws 0 to 50) or to the right, and 0.7 to 1.2 up. With
    // the destination at (0, 1), an offset of 0.3 to the left and 0.9 up gives (-0.3, 1.9).
    _xEnd += side < 51 ? -offset : offset;
    _yEnd += Random::Range(0.7f, 1.2f);
    // From the first miss on, every ball lands small.
    _minScale = kMissScale;
  }
  const float t = Random::Range(_thorwTime.x, _thorwTime.y);
  RoutineHandle flight;
  if (ball) {
    flight = CodeAnimation::Animate(ball->transform(), t, Curve::OUT_QUAD,
                                    {.xScale = _minScale, .yScale = _minScale, .x = _xEnd});
    // Only the height is split in two, which makes the arc: it slows towards a peak 3 above the
    // landing spot, then speeds up on the way down. Sideways movement and shrinking run over the
    // whole of t. With t = 0.7 s, each half takes 0.35 s.
    CodeAnimation::Animate(ball->transform(), t / 2, Curve::OUT_QUAD, {.y = _yEnd + 3});
  }
  co_await Wait(t / 2);
  // A flight stopped on the way (the scene is being left: its tweens were all stopped) reaches no
  // one: no answer, no landing.
  if (!flight || flight.done()) {
    if (ball) Destroy(ball.get());
    _ball = Ref<GameObject>();
    _coolDown = false;
    co_return;
  }
  // The answer runs on the thrower: it ends with it.
  if (Character* c = SpongeShowParts::TheCharacter()) StartRoutine(c->Hit(hit, _isSlime));
  if (ball) CodeAnimation::Animate(ball->transform(), t / 2, Curve::IN_QUAD, {.y = _yEnd});
  co_await Wait(t / 2);
  // A finished flight also counts as done, so the scale tells the two apart: a completed one has
  // reached _minScale, give or take the slack. A ball bound for 1.5 but stopped at 2 is off by 0.5
  // and is removed without a landing.
  if (ball && flight.done() && std::fabs(ball->transform()->localScale.x - _minScale) > kLandingSlack) {
    // Stopped on its way down: it lands nowhere.
    Destroy(ball.get());
    _ball = Ref<GameObject>();
    _coolDown = false;
    co_return;
  }
  SpongeShowParts::PlayOwned(_sounds, _hit, false);
  if (_collisionParticles) {
    if (ball) _collisionParticles->transform()->SetPosition(ball->transform()->position());
    _collisionParticles->Emit(hit ? kHitParticles : kMissParticles);
  }
  // A higher order draws in front, so the burst of a hit covers more of the scene than that of a
  // miss.
  if (_sortingGroupParticles) _sortingGroupParticles->sortingOrder = hit ? kHitOrder : kMissOrder;
  if (ball) {
    if (_parent) ball->transform()->SetParent(_parent.get(), true);
    ball->SetActive(false);
  }
  _ball = Ref<GameObject>();
  _coolDown = false;
  ++_totalBalls;
}
