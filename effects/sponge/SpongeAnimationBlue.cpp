/*
 * Ties the blue show's effects to the contact phases. The first touch ends the tutorial hand and
 * starts the bubbles, and the last stops them. In between, _canMakeSounds limits the gulps.
 */
#include "effects/sponge/SpongeAnimationBlue.h"

#include "effects/sponge/SpongeShowParts.h"
#include "platform/base/Random.h"

using namespace SpongeShowParts;

Routine SpongeAnimationBlue::AnimationIn() {
  _handEnabled = true;
  // Started without waiting, so the entry can finish while the hand still sweeps.
  StartRoutine(HandTutorial());
  ChangeWater(_bathType);
  co_await BathSaltAnimation::AnimationIn();
}

Routine SpongeAnimationBlue::ContactEffectIn() {
  _handEnabled = false;
  PlayAll(_bubbleParticleSystems);
  co_await BathSaltAnimation::ContactEffectIn();
}

Routine SpongeAnimationBlue::ContactEffectStay() {
  SetReaction("surprise_idle", true);
  if (!_canMakeSounds) co_return;
  _canMakeSounds = false;
  if (Character* c = TheCharacter()) c->SoundGlups();
  // A separate routine reopens the gate, so this phase need not last as long as the pause.
  StartRoutine(AllowSounds(Random::Range(1.5f, 3.0f)));
  co_await BathSaltAnimation::ContactEffectStay();
}

Routine SpongeAnimationBlue::AllowSounds(float seconds) {
  co_await WaitRealtime(seconds);
  _canMakeSounds = true;
}

Routine SpongeAnimationBlue::ContactEffectOut() {
  SetReaction("idle", true);
  StopAll(_bubbleParticleSystems);
  co_await BathSaltAnimation::ContactEffectOut();
}

Routine SpongeAnimationBlue::AnimationOut() {
  SetReaction("idle", true);
  co_await BathSaltAnimation::AnimationOut();
}
