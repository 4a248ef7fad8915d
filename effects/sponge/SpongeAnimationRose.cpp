/*
 * Runs the rose show's phases as coroutines and paces the character with one flag,
 * _characterCanReact. AnimationIn raises the flag once the opening wait is over. ContactEffectStay
 * lowers it and starts CharacterReaction, which raises it again after a random pause.
 */
#include "effects/sponge/SpongeAnimationRose.h"

#include "effects/sponge/SpongeShowParts.h"

using namespace SpongeShowParts;

Routine SpongeAnimationRose::AnimationIn() {
  _handEnabled = true;
  StartRoutine(HandTutorial());
  co_await Wait(kReadyAfter);
  _characterCanReact = true;
  co_await BathSaltAnimation::AnimationIn();
}

Routine SpongeAnimationRose::ContactEffectIn() {
  AddReaction("face_water", true);
  _handEnabled = false;
  PlayAll(_particlesReaction);
  co_await NextFrame();
}

Routine SpongeAnimationRose::ContactEffectStay() {
  if (_characterCanReact) {
    // Lowered before the routine starts, so that another stay call cannot start a second reaction
    // during the pause.
    _characterCanReact = false;
    StartRoutine(CharacterReaction());
  }
  co_await BathSaltAnimation::ContactEffectStay();
}

Routine SpongeAnimationRose::CharacterReaction() {
  const std::string name = PickPleasedReaction();
  SetReaction(name, false);
  AddReaction("face_water", true);
  if (Character* c = TheCharacter()) {
    if (name == "ok" || name == "laugh")
      c->SoundLaugh();
    else
      c->SoundWaws();
  }
  co_await Wait(Random::Range(2.0f, 4.0f));
  _characterCanReact = true;
}

Routine SpongeAnimationRose::ContactEffectOut() {
  AddReaction("idle", true);
  StopAll(_particlesReaction);
  co_await NextFrame();
}
