/*
 * Stages a disco around the bath and lets touches change the dance. AnimationIn records where the
 * microphone and speakers belong, moves them off stage and tweens them back; AnimationOut uses the
 * camera kept by AnimationIn to find the points where the props leave. Touches are gated by
 * _isCharacterTouchable, while _handEnabled goes off at the first touch.
 */
#include "effects/bathsalt/BathSaltAnimationViolet.h"

#include "app/wobblecrest/Routines.h"
#include "bath/ShowerManager.h"
#include "effects/bathsalt/BathSaltShowParts.h"
#include "toolkit/tween/CodeAnimation.h"

using namespace BathSaltShowParts;
using Curve = CodeAnimation::CurveType;

Vector3 BathSaltAnimationViolet::ViewportToWorld(Vector2 viewport) const {
  return _cam ? _cam->ViewportToWorldPoint(Vector3(viewport)) : Vector3(viewport);
}

Routine BathSaltAnimationViolet::AnimationIn() {
  ShowerManager::ChangeEffectIfAny(_bathType);
  // Taken before the first ViewportToWorld call, which without a camera returns the viewport
  // numbers unchanged as world ones.
  _cam = Camera::main();
  if (_micro) {
    const Vector3 at = _micro->position();
    _initPosMicro = {at.x, at.y};
    _micro->SetPosition({at.x, ViewportToWorld({0, kBelowScreen}).y, 0});
  }
  for (const Ref<SpriteRenderer>& sprite : _background) {
    if (!sprite) continue;
    sprite->color = _noneAlpha;
    Register(CodeAnimation::BlendColor(sprite.get(), kFadeTime, Curve::LINEAR, {.a = 1}));
  }
  ChangeWater(_bathType);
  Set(_backLights, "animation", true);
  Set(_colorball, "spinning", true);
  Set(_floor, "random", true);
  Set(_equalizer, "in", false);
  Queue(_equalizer, "idle", true);
  _initPosSpeakers.clear();
  for (size_t k = 0; k < _speakers.size(); ++k) {
    const Ref<SkeletonAnimation>& speaker = _speakers[k];
    if (!speaker) {
      // An empty entry keeps the indexes in step: _initPosSpeakers[k] must belong to _speakers[k].
      _initPosSpeakers.push_back({});
      continue;
    }
    Transform* t = speaker->transform();
    _initPosSpeakers.push_back({t->localPosition.x, t->localPosition.y});
    Set(speaker, "animation", true);
    // A speaker without an off-stage place stands where it was put.
    if (k >= _viewSpeakersPosition.size()) continue;
    t->SetPosition({_viewSpeakersPosition[k].x, t->position().y, 0});
    Register(CodeAnimation::Animate(t, kSpeakersIn, Curve::LINEAR, {.x = _initPosSpeakers[k].x}));
  }
  if (_micro) Register(CodeAnimation::Animate(_micro.get(), kMicroIn, Curve::LINEAR, {.y = _initPosMicro.y}));
  co_await BathSaltAnimation::AnimationIn();
  StartRoutine(HandTutorial());
  SetReaction("dance2", true);
}

Routine BathSaltAnimationViolet::HandTutorial() { return ClickHandTutorial(kClickHandFirstWait); }

void BathSaltAnimationViolet::OnTouchCharacter() {
  // Put before the lock check, so even a touch that is otherwise ignored turns the hand off.
  _handEnabled = false;
  if (!_isCharacterTouchable) return;
  _isCharacterTouchable = false;
  if (Character* c = TheCharacter()) c->SoundYeah();
  // The upper bound is left out, so this gives 1 to 4 and default stands for 4 alone.
  switch (Random::Range(1, 5)) {
    case 1:
      SetReaction("dance3", true);
      AddReaction("dance3", true);
      break;
    case 2:
      SetReaction("dance5", true);
      for (int i = 0; i < 3; ++i) AddReaction("dance5", true);
      break;
    case 3: AddReaction("dance4", true); break;
    default: SetReaction("ok", true); break;
  }
  // Queued last, so each pick leads back to the idle dance.
  AddReaction("dance2", true);
  // The lock lasts 2 s whatever the length of the dance picked, so the next touch may replace one
  // still playing.
  StartRoutine(Wobblecrest::Routines::Do(kLocked, [this] { _isCharacterTouchable = true; }));
}

Routine BathSaltAnimationViolet::AnimationOut() {
  Set(_equalizer, "out", false);
  for (size_t k = 0; k < _speakers.size() && k < _viewSpeakersPosition.size(); ++k) {
    if (!_speakers[k]) continue;
    Register(CodeAnimation::Animate(_speakers[k]->transform(), kSpeakersOut, Curve::LINEAR,
                                    {.x = ViewportToWorld(_viewSpeakersPosition[k]).x}));
  }
  for (const Ref<SpriteRenderer>& sprite : _background)
    if (sprite) Register(CodeAnimation::BlendColor(sprite.get(), kFadeTime, Curve::LINEAR, {.a = 0}));
  StopAll(_particles);
  const float top = ViewportToWorld({0, kAboveScreen}).y;
  for (const Ref<Transform>& ball : _balls) {
    if (!ball) continue;
    Register(CodeAnimation::Animate(ball.get(), kBallsOut, Curve::IN_BACK, {.y = top}));
    // The wait follows each ball, so the lights and microphone leave after the last one: four
    // balls hold them back 0.2 to 0.4 s.
    co_await Wait(Random::Range(kBallsApart.x, kBallsApart.y));
  }
  if (_lights) Register(CodeAnimation::Animate(_lights.get(), kLightsOut, Curve::IN_BACK, {.y = top}));
  if (_micro) Register(CodeAnimation::Animate(_micro.get(), kMicroOut, Curve::IN_BACK, {.y = ViewportToWorld({0, kBelowScreen}).y}));
  // 1.5 s covers the lights' 1 s, the microphone's 0.7 s and the speakers' 1.5 s, which began
  // earlier.
  co_await Wait(kExitWait);
  SetReaction("idle", true);
  co_await BathSaltAnimation::AnimationOut();
}
