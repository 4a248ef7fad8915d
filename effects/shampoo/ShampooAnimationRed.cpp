/*
 * Brings in night and fireworks while the contact lasts and takes both back when it ends. The stay
 * routine is entered again and again, so its parts guard themselves: the fade by the backdrop's
 * alpha and _nightFalling, the reaction by a timed flag. Both fades go through one handle, so a
 * new one replaces the old.
 */
#include "effects/shampoo/ShampooAnimationRed.h"

#include "effects/sponge/SpongeShowParts.h"
#include "platform/base/Random.h"
#include "toolkit/tween/CodeAnimation.h"

using namespace SpongeShowParts;
using Curve = CodeAnimation::CurveType;

Routine ShampooAnimationRed::AnimationIn() {
  _handEnabled = true;
  StartRoutine(HandTutorial());
  co_await BathSaltAnimation::AnimationIn();
}

Routine ShampooAnimationRed::ContactEffectIn() {
  _handEnabled = false;
  ChangeWater(_bathType);
  co_await BathSaltAnimation::ContactEffectIn();
}

void ShampooAnimationRed::FadeBackground(float alpha) {
  // Without this stop, leaving 0.1 s into the fade-in would set two fades pulling the same alpha
  // towards 0.5 and 0.
  CodeAnimation::Stop(_backgroundCoroutine);
  _backgroundCoroutine.Reset();
  if (_background) _backgroundCoroutine = CodeAnimation::BlendColor(_background.get(), kFadeTime, Curve::LINEAR, {.a = alpha});
}

Routine ShampooAnimationRed::ContactEffectStay() {
  // Only from a fully clear backdrop (not while it fades out), and once: a fade restarted at every
  // step would never get past its first frame.
  if (_background && _background->color.a == 0 && !_nightFalling) {
    _nightFalling = true;
    FadeBackground(kNightAlpha);
  }
  // Outside the fade's guard, so the launcher is switched on even without a backdrop or while an
  // earlier night is still clearing.
  if (_rocketLauncher) _rocketLauncher->EnableFireWorks(true);
  CharacterReaction();
  co_await BathSaltAnimation::ContactEffectStay();
}

void ShampooAnimationRed::CharacterReaction() {
  if (!_characterCanReact) return;
  _characterCanReact = false;
  StartRoutine(AllowReaction(Random::Range(kMinReactPause, kMaxReactPause)));
  static const char* const kNames[] = {"surprise", "cute", "cute2", "laugh", "ok"};
  SetReaction(kNames[Random::Range(0, 5)], false);
  AddReaction("idle", true);
  if (Character* c = TheCharacter()) c->SoundWaws();
}

Routine ShampooAnimationRed::AllowReaction(float seconds) {
  co_await WaitRealtime(seconds);
  _characterCanReact = true;
}

Routine ShampooAnimationRed::ContactEffectOut() {
  // Cleared so that the next contact can darken the room again, once the fade-out has reached 0.
  _nightFalling = false;
  FadeBackground(0);
  if (_rocketLauncher) _rocketLauncher->EnableFireWorks(false);
  co_await BathSaltAnimation::ContactEffectOut();
}
