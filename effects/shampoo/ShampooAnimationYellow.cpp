/*
 * Handles two groups of ducks. The fixed ones in _ducks are parked at the start and pop up one
 * after another on the first contact; _preSave and _floating match them by index. The others are
 * spawned by stay steps until the front parent is full, after which existing ones are launched
 * again in turn. A spawned or relaunched duck sits under the back parent first and moves to the
 * front one after a wait.
 */
#include "effects/shampoo/ShampooAnimationYellow.h"

#include "effects/sponge/SpongeShowParts.h"
#include "platform/base/Random.h"
#include "toolkit/tween/CodeAnimation.h"

using namespace SpongeShowParts;
using Curve = CodeAnimation::CurveType;

void ShampooAnimationYellow::Start() {
  _preSave.clear();
  _floating.clear();
  for (const Ref<Transform>& duck : _ducks) {
    // Read before the duck is parked below, since this is the place it later pops up to. Empty
    // slots are stored as well, to keep the three lists in step.
    const Vector3 at = duck ? duck->position() : Vector3{};
    _preSave.push_back(at.xy());
    // Frozen while it waits: its floating starts again once it is on the water.
    FloatingMovement* floating = duck ? duck->gameObject()->GetComponent<FloatingMovement>() : nullptr;
    if (floating) floating->SetEnabled(false);
    _floating.emplace_back(floating);
    if (duck) duck->SetPosition({at.x, kWaitingY, 0});
  }
  _handEnabled = true;
  StartRoutine(HandTutorial());
}

void ShampooAnimationYellow::OnDestroy() { StopOwned(_sounds); }

Routine ShampooAnimationYellow::ContactEffectIn() {
  _handEnabled = false;
  co_await Wait(kFirstWait);
  // Tested after the wait and set at once, so of two contacts overlapping in that wait just one
  // goes on. Nothing here clears it again, so the ducks pop up once.
  if (_blocked) co_return;
  _blocked = true;
  for (size_t i = 0; i < _preSave.size(); ++i) {
    Ref<Transform> duck = i < _ducks.size() ? _ducks[i] : Ref<Transform>();
    if (!duck) continue;
    // This curve overshoots the saved place a little and settles back.
    CodeAnimation::Animate(duck.get(), kPopTime, Curve::OUT_BACK, {.x = _preSave[i].x, .y = _preSave[i].y});
    co_await Wait(kPopTime);
    // One splash object serves all the fixed ducks, moved to each in turn before it emits.
    if (_splash && duck) _splash->transform()->SetPosition({duck->position().x, duck->position().y - kSplashBelow, 0});
    co_await NextFrame();
    if (_splash) _splash->Emit(kSplashParticles);
    if (_floating[i]) _floating[i]->SetEnabled(true);
    if (Washing::Controller* c = Bath()) PlayOwned(_sounds, c->WaterSplash, true);
    co_await Wait(kBetweenDucks);
  }
}

Routine ShampooAnimationYellow::ContactEffectStay() {
  if (_creating) co_return;
  _creating = true;
  co_await Wait(kSpawnEvery);
  // Started on its own, so a duck's rise does not keep _creating set and the next one can be on
  // its way meanwhile.
  StartRoutine(DuckInstance());
  co_await NextFrame();
  _creating = false;
  co_await BathSaltAnimation::ContactEffectStay();
}

Routine ShampooAnimationYellow::DuckInstance() {
  // Counts the front parent's children, so ducks still rising under the back parent are not
  // included. Without a front parent the count stays 0.
  const int up = _parentFront ? _parentFront->transform()->childCount() : 0;
  if (_maxInstances > static_cast<float>(up)) {
    Ref<Duck> duck(Instantiate(_duckPrefab.get()));
    if (duck) {
      _allDucks.push_back(duck);
      if (_parentBack) duck->transform()->SetParent(_parentBack->transform(), true);
      co_await Wait(kRiseTime);
      if (duck && _parentFront) duck->transform()->SetParent(_parentFront->transform(), true);
      if (Washing::Controller* c = Bath(); c && !c->DucksSound.empty())
        PlayOwned(_sounds, c->DucksSound[static_cast<size_t>(Random::Range(0, static_cast<int>(c->DucksSound.size())))], true);
    }
  } else if (!_allDucks.empty()) {
    // The next duck again, from the first once every one has had its turn.
    if (_index >= static_cast<int>(_allDucks.size())) _index = 0;
    // With three ducks the index runs 0, 1, 2, and the 3 that follows is turned back to 0 above.
    Ref<Duck> duck = _allDucks[static_cast<size_t>(_index)];
    if (duck) {
      if (_parentBack) duck->transform()->SetParent(_parentBack->transform(), true);
      duck->transform()->SetPosition({0, 0, 0});
      duck->ForceDuck();
      co_await Wait(kRelaunchTime);
      if (duck && _parentFront) duck->transform()->SetParent(_parentFront->transform(), true);
    }
    // Outside the check, so a duck that is gone loses its turn and does not hold up the queue.
    ++_index;
  }
  StartRoutine(CharacterReaction());
  co_await Wait(Random::Range(_waitingTime.x, _waitingTime.y));
}

Routine ShampooAnimationYellow::CharacterReaction() {
  if (!_characterReady) co_return;
  _characterReady = false;
  const bool surprised = Random::value() < 0.5f;
  SetReaction(surprised ? "surprise" : "ok", false);
  AddReaction("idle", false);
  if (Character* c = TheCharacter()) {
    if (surprised)
      c->SoundSurprise();
    else
      c->SoundYeah();
  }
  // Whole seconds; the + 1 makes the longest pause possible, as the upper bound is exclusive.
  co_await Wait(static_cast<float>(Random::Range(kMinReactPause, kMaxReactPause + 1)));
  _characterReady = true;
}

Routine ShampooAnimationYellow::AnimationOut() {
  if (_adapted) _adapted->UnlockWalls(true, false, true, true);
  co_await NextFrame();
  for (const Ref<Transform>& duck : _ducks)
    if (duck) duck->gameObject()->SetActive(false);
  // Unlike the fixed ducks, which vanish at once, these are told to leave one frame apart, and the
  // last gets a second to go before the base exit begins.
  for (const Ref<Duck>& duck : _allDucks) {
    if (duck) duck->ExitDuck();
    co_await NextFrame();
  }
  co_await Wait(1);
  co_await BathSaltAnimation::AnimationOut();
}
