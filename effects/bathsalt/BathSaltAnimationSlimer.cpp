/*
 * Plays slime over the bath and the character, then clears it in a fixed order. Start sets the
 * shower reaction, AnimationIn starts the blobs, water and sounds, and AnimationOut removes the
 * ball game before it changes the character's pose. Blobs, emitter and thrower may be null and are
 * then skipped.
 */
#include "effects/bathsalt/BathSaltAnimationSlimer.h"

#include "app/wobblecrest/Routines.h"
#include "bath/ShowerManager.h"
#include "effects/sponge/SpongeShowParts.h"

using namespace SpongeShowParts;

namespace {
void PlayThenIdle(SkeletonAnimation* s) {
  if (!s) return;
  s->AnimationState().SetAnimation(0, "in", false);
  s->AnimationState().AddAnimation(0, "idle", true, 0);
}
// The ball game goes before the show's closing pose: a ball in flight and its answer with it.
void EndGame(Ref<ThrowBalls>& thrower) {
  if (!thrower) return;
  thrower->gameObject()->SetActive(false);
  Destroy(thrower->gameObject());
  // Emptied so that a second call returns at the check above.
  thrower = {};
}
}  // namespace

void BathSaltAnimationSlimer::Start() {
  _idleAnim = "slime_idle";
  if (Character* c = TheCharacter()) c->StartShowerReaction("slime", 1);
}

Routine BathSaltAnimationSlimer::AnimationIn() {
  ShowerManager::ChangeEffectIfAny(_bathType);
  for (const Ref<SkeletonAnimation>& slime : _animatedSlimes) PlayThenIdle(slime.get());
  ChangeWater(_bathType);
  SetReaction("slime_disgust", false);
  AddReaction("slime_idle", false);
  if (Character* c = TheCharacter()) c->SoundSurprise();
  // The character is looked up again when the 0.6 s are over, since it may be gone by then.
  StartRoutine(Wobblecrest::Routines::Do(kDisgustAfter, [] {
    if (Character* c = TheCharacter()) c->SoundDisgust();
  }));
  co_await BathSaltAnimation::AnimationIn();
}

Routine BathSaltAnimationSlimer::AnimationOut() {
  EndGame(_thrower);
  if (_particle) {
    _particle->Stop();
    // The emitter is already stopped; its object lingers 5 s before it is destroyed.
    if (Washing::Controller* c = Bath()) c->DestroyAnyObject(_particle->gameObject(), kDropsLinger, true);
  }
  SetReaction("idle", false);
  AddReaction("idle", true);
  for (const Ref<SkeletonAnimation>& slime : _animatedSlimes)
    if (slime) slime->AnimationState().SetAnimation(0, "out", false);
  co_await Wait(_slimeTime);
  co_await BathSaltAnimation::AnimationOut();
}
