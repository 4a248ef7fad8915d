/*
 * Plays the angry show in two parts: puffs and an angry face during contact, then a whistling
 * reaction that runs on its own after the sponge leaves. _animating keeps those reactions from
 * overlapping.
 */
#include "effects/sponge/SpongeAnimationRed.h"

#include "app/ManagerSound.h"
#include "effects/sponge/SpongeShowParts.h"

using namespace SpongeShowParts;

void SpongeAnimationRed::OnDestroy() { StopOwned(_sounds); }

Routine SpongeAnimationRed::AnimationIn() {
  _handEnabled = true;
  StartRoutine(HandTutorial());
  co_await BathSaltAnimation::AnimationIn();
}

Routine SpongeAnimationRed::ContactEffectIn() {
  _handEnabled = false;
  PlayAll(_particlesReaction);
  SetReaction("angry_idle", true);
  co_await NextFrame();
}

Routine SpongeAnimationRed::ContactEffectOut() {
  StopAll(_particlesReaction);
  StartRoutine(CharacterReaction());
  co_await NextFrame();
}

Routine SpongeAnimationRed::CharacterReaction() {
  if (_animating) {
    SetReaction("idle", true);
    co_return;
  }
  _animating = true;
  PlayOwned(_sounds, _whistleSFX, false);
  PlayAll(_earParticles);
  // The face calms after 1 s but the flag holds for 3, so a sponge leaving again at 2 s sets off
  // no second whistle.
  co_await Wait(1);
  SetReaction("idle", true);
  co_await Wait(2);
  _animating = false;
}

Routine SpongeAnimationRed::AnimationOut() {
  SetReaction("idle", true);
  co_await BathSaltAnimation::AnimationOut();
}
