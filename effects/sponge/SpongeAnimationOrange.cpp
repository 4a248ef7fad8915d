/*
 * Drives one sun with separate tweens: _sunIdle turns it, while _sunIdle2 holds the scale tween of
 * the moment, be it growing, pulsing or shrinking after a scrub. ContactEffectStay starts ShowSun;
 * ContactEffectOut stops it and runs HideSun. The flags _sunVisible and _animatingSun keep
 * repeated Stay calls from starting another ShowSun while the sun is up or changing.
 */
#include "effects/sponge/SpongeAnimationOrange.h"

#include "app/ManagerSound.h"
#include "effects/sponge/SpongeShowParts.h"
#include "platform/base/Random.h"
#include "toolkit/tween/CodeAnimation.h"

using namespace SpongeShowParts;
using Curve = CodeAnimation::CurveType;

void SpongeAnimationOrange::Start() {
  _handEnabled = true;
  StartRoutine(HandTutorial());
  _rotDir = Random::value() <= 0.5f ? 1.0f : -1.0f;
}

void SpongeAnimationOrange::OnDestroy() {
  ManagerSound* sound = ManagerSound::_instance.get();
  AudioSource* music = sound ? sound->_musicSource.get() : nullptr;
  if (music && _calypsoMusic && music->clip == _calypsoMusic && music->isPlaying()) ManagerSound::StopMusic(false);
}

Routine SpongeAnimationOrange::AnimationIdle() {
  co_await Wait(1.2f);
  // _rotDir, drawn once in Start, gives the turn its sign: 180 or -180 over 5 s per loop.
  if (_sun)
    _sunIdle = CodeAnimation::Animate(_sun->transform(), 5, Curve::LINEAR, {.rotation = _rotDir * 180, .loop = true});
  co_await BathSaltAnimation::AnimationIdle();
}

Routine SpongeAnimationOrange::ContactEffectIn() {
  _handEnabled = false;
  SetReaction("face_burned", true);
  co_await BathSaltAnimation::ContactEffectIn();
}

Routine SpongeAnimationOrange::ContactEffectStay() {
  if (!_sunVisible && !_animatingSun) _sunAnimation = StartRoutine(ShowSun());
  ManagerSound::PlayMusic(_calypsoMusic, false);
  co_await NextFrame();
}

Routine SpongeAnimationOrange::ShowSun() {
  if (_sunVisible || _animatingSun || !_sun) co_return;
  _animatingSun = true;
  Transform* sun = _sun->transform();
  _sunIdle2 = CodeAnimation::Animate(sun, 1, Curve::OUT_ELASTIC, {.xScale = 1.0f, .yScale = 1.0f});
  co_await Wait(1);
  const Vector3 own = transform()->localScale;
  // Started only after the 1 s growth, as both tweens write the sun's scale. With the show at
  // scale 1 and the default factor, the target is 1.15.
  _sunIdle2 = CodeAnimation::Animate(sun, 2, Curve::SOFT_LOOP,
                                     {.xScale = own.x * _scaleMultiply, .yScale = own.y * _scaleMultiply, .loop = true});
  co_await NextFrame();
  _sunVisible = true;
  _animatingSun = false;
}

Routine SpongeAnimationOrange::ContactEffectOut() {
  // Stopped first, or ShowSun could wake from its wait and start the pulse over the shrink. This
  // may leave _animatingSun set; HideSun clears it.
  _sunAnimation.Stop();
  StartRoutine(HideSun());
  ManagerSound::StopMusic(false);
  SetReaction("idle", true);
  co_await Wait(0.3f);
  _sunIdle2.Reset();
  _sunVisible = false;
  co_await BathSaltAnimation::ContactEffectOut();
}

Routine SpongeAnimationOrange::HideSun() {
  // Held during the 0.3 s shrink, so a scrub that resumes at once gets its sun back only after
  // this one is gone.
  _animatingSun = true;
  CodeAnimation::Stop(_sunIdle2);
  if (_sun)
    _sunIdle2 = CodeAnimation::Animate(_sun->transform(), 0.3f, Curve::IN_QUAD, {.xScale = 0.0f, .yScale = 0.0f});
  co_await Wait(0.3f);
  _sunVisible = false;
  _animatingSun = false;
}

Routine SpongeAnimationOrange::AnimationOut() {
  CodeAnimation::Stop(_sunIdle);
  CodeAnimation::Stop(_sunIdle2);
  _sunIdle.Reset();
  _sunIdle2.Reset();
  co_await NextFrame();
  if (_sun) CodeAnimation::Animate(_sun->transform(), 1, Curve::IN_ELASTIC, {.xScale = 0.0f, .yScale = 0.0f});
  co_await Wait(1);
  co_await BathSaltAnimation::AnimationOut();
}
