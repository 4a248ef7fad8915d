/*
 * Lets contact steps drop worms, spaced by a flag that a random timer sets again, while smoke
 * plays until the contact ends. A worm's Used flag, which this code only reads, links the two
 * halves of the show: unused worms are candidates for a drop, and used ones are sent away at the
 * end.
 */
#include "effects/shampoo/ShampooAnimationGreen.h"

#include "effects/sponge/SpongeShowParts.h"
#include "platform/base/Random.h"

using namespace SpongeShowParts;

Routine ShampooAnimationGreen::AnimationIn() {
  _handEnabled = true;
  StartRoutine(HandTutorial());
  co_await BathSaltAnimation::AnimationIn();
}

Routine ShampooAnimationGreen::ContactEffectIn() {
  _handEnabled = false;
  ChangeWater(_bathType);
  SetReaction("slime_disgust", false);
  AddReaction("slime_idle", false);
  if (Character* c = TheCharacter()) c->SoundSurprise();
  // Runs beside the contact, so the second sound follows the surprise by 0.6 s without holding up
  // the smoke.
  StartRoutine(Disgust());
  if (_smokeParticles) _smokeParticles->Play();
  co_await BathSaltAnimation::ContactEffectIn();
}

Routine ShampooAnimationGreen::Disgust() {
  co_await WaitRealtime(kDisgustAfter);
  if (Character* c = TheCharacter()) c->SoundDisgust();
}

LittleWorm* ShampooAnimationGreen::GetUnusedWorm() const {
  for (const Ref<LittleWorm>& worm : _worms)
    if (worm && !worm->Used) return worm.get();
  return nullptr;
}

Routine ShampooAnimationGreen::ContactEffectStay() {
  if (_canTakeWorm) {
    _canTakeWorm = false;
    // The pause is drawn whether or not a worm is left; once all are used the timer keeps cycling
    // and nothing drops.
    StartRoutine(AllowWorm(Random::Range(kMinWormPause, kMaxWormPause)));
    // A hidden worm runs no routines: its first drop runs on the show.
    if (LittleWorm* worm = GetUnusedWorm()) StartRoutine(worm->Fall());
  }
  if (_smokeParticles) _smokeParticles->Play();
  co_await BathSaltAnimation::ContactEffectStay();
}

Routine ShampooAnimationGreen::AllowWorm(float seconds) {
  co_await WaitRealtime(seconds);
  _canTakeWorm = true;
}

Routine ShampooAnimationGreen::ContactEffectOut() {
  if (_smokeParticles) _smokeParticles->Stop();
  co_await BathSaltAnimation::ContactEffectOut();
}

void ShampooAnimationGreen::CharacterReaction() {
  static const char* const kNames[] = {"slime_disgust", "slime_dizzy", "slime_no"};
  // Pick 1 has an animation but no sound.
  const int pick = Random::Range(0, 3);
  SetReaction(kNames[pick], false);
  AddReaction("slime_idle", false);
  if (Character* c = TheCharacter()) {
    if (pick == 0) c->SoundDisgust();
    if (pick == 2) c->SoundOh();
  }
}

// The exits run side by side on the worms themselves. The 1.3 s wait is fixed and does not follow
// their progress, so a longer worm exit needs a longer kWormsLeave.
Routine ShampooAnimationGreen::AnimationOut() {
  // Worms never dropped stay hidden; the others leave for good.
  for (const Ref<LittleWorm>& worm : _worms)
    if (worm && worm->Used && worm->gameObject()->activeInHierarchy()) worm->StartRoutine(worm->AnimationOut(false));
  co_await Wait(kWormsLeave);
  SetReaction("idle", true);
  co_await BathSaltAnimation::AnimationOut();
}
