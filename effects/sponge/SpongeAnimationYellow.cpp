/*
 * Takes the lemons through the show's phases and keeps a sour face on the character while it is
 * scrubbed. AnimationIn starts the lemons off, AnimationIdle runs one routine for each, and
 * AnimationOut sends them away before the base class's exit. _characterCanReact spaces the disgust
 * sounds: ContactEffectStay lowers it and CharacterReaction raises it after the pause.
 */
#include "effects/sponge/SpongeAnimationYellow.h"

#include "effects/sponge/SpongeShowParts.h"

using namespace SpongeShowParts;

Routine SpongeAnimationYellow::AnimationIn() {
  _handEnabled = true;
  StartRoutine(HandTutorial());
  for (Lemon& lemon : _lemons) lemon.StartToSpecificPosition();
  co_await Wait(kReadyAfter);
  _characterCanReact = true;
  co_await BathSaltAnimation::AnimationIn();
}

Routine SpongeAnimationYellow::AnimationIdle() {
  _handEnabled = false;  // the hand goes even if nobody scrubbed
  for (Lemon& lemon : _lemons) StartRoutine(lemon.IdleLemon());
  co_await BathSaltAnimation::AnimationIdle();
}

Routine SpongeAnimationYellow::ContactEffectIn() {
  _handEnabled = false;
  co_await NextFrame();
}

Routine SpongeAnimationYellow::ContactEffectStay() {
  // Set only when another reaction is current, so repeated stay calls do not restart the looping
  // face.
  if (CurrentReaction() != "face_lemon") SetReaction("face_lemon", true);
  if (_characterCanReact) {
    _characterCanReact = false;
    StartRoutine(CharacterReaction());
  }
  co_await BathSaltAnimation::ContactEffectStay();
}

Routine SpongeAnimationYellow::CharacterReaction() {
  if (Character* c = TheCharacter()) c->SoundDisgust();
  co_await Wait(Random::Range(2.0f, 4.0f));
  _characterCanReact = true;
}

Routine SpongeAnimationYellow::ContactEffectOut() {
  AddReaction("idle", true);
  co_await NextFrame();
}

Routine SpongeAnimationYellow::AnimationOut() {
  for (Lemon& lemon : _lemons) lemon.LeaveLemon();
  // No lemons, no wait.
  if (!_lemons.empty()) co_await Wait(_lemons.back()._time);
  co_await BathSaltAnimation::AnimationOut();
}
