/*
 * Turns contact steps into fish leaps: a step takes a hidden fish, sends it along an arc made of
 * separate sideways and up-and-down tweens, then hides it again and puts a splash from a second
 * pool where it landed. An object's active flag is the sole record of whether it is in use, so
 * activating it claims it and deactivating it gives it back. _canCreate and _canReact hold off
 * further leaps and reactions; each is cleared on use and set again by a timer routine.
 */
#include "effects/shampoo/ShampooAnimationBlue.h"

#include "effects/sponge/SpongeShowParts.h"
#include "platform/base/Random.h"
#include "toolkit/tween/CodeAnimation.h"

using namespace SpongeShowParts;
using Curve = CodeAnimation::CurveType;

// Hides both pools first, because an object left active would count as taken and never be picked.
void ShampooAnimationBlue::Awake() {
  for (const Ref<SkeletonAnimation>& fish : _fishes)
    if (fish) fish->gameObject()->SetActive(false);
  for (const Ref<ParticleSystem>& splash : _splashParticles)
    if (splash) splash->gameObject()->SetActive(false);
  _handEnabled = true;
  StartRoutine(HandTutorial());
}

void ShampooAnimationBlue::OnDestroy() { StopOwned(_sounds); }

Routine ShampooAnimationBlue::ContactEffectIn() {
  _handEnabled = false;
  co_await BathSaltAnimation::ContactEffectIn();
}

SkeletonAnimation* ShampooAnimationBlue::GetFreeFish() const {
  for (const Ref<SkeletonAnimation>& fish : _fishes)
    if (fish && !fish->gameObject()->activeSelf()) return fish.get();
  return nullptr;
}

ParticleSystem* ShampooAnimationBlue::GetFreeParticles() const {
  for (const Ref<ParticleSystem>& splash : _splashParticles)
    if (splash && !splash->gameObject()->activeSelf()) return splash.get();
  return nullptr;
}

Routine ShampooAnimationBlue::ContactEffectStay() {
  if (!_canCreate) co_return;
  _canCreate = false;
  CharacterReaction();
  // The timer starts before a fish is looked for, so a step that finds none still uses up its 0.4
  // s turn. As a leap lasts 1 s, leaps can overlap, each holding its own fish.
  StartRoutine(AllowLeap());
  Ref<SkeletonAnimation> fish(GetFreeFish());
  if (!fish) co_return;  // every fish is in the air

  // Claims the fish before the first wait; otherwise a later step could pick the same one in
  // mid-air.
  fish->gameObject()->SetActive(true);
  fish->AnimationState().SetAnimation(0, "idle", true);
  Transform* t = fish->transform();
  const float startX = Random::Range(-_maxJump, _maxJump);
  t->SetLocalPosition({startX, _initialY, 0});
  t->SetLocalScale({_fishScale, _fishScale, _fishScale});
  t->SetLocalRotation(Quaternion::identity());
  // A place, not a distance: a fish starting at -1.5 with a draw of 0.8 lands at 0.8. The sign
  // flip below makes right-hand starts cross the middle too.
  float landingX = Random::Range(0.0f, _maxJump);
  float lift = -45, landing = 200;
  if (startX > 0) {  // from the right it leaps to the left, mirrored
    t->SetLocalScale({-_fishScale, t->localScale.y, t->localScale.z});
    landingX = -landingX;
    lift = 45;
    landing = 180;
  }
  const float height = Random::Range(kMinHeight, kMaxHeight);
  // Sideways speed is constant for the whole leap while the height slows on the way up and gathers
  // speed on the way down, which gives the arc. With _initialY 1 and a height of 2, the fish peaks
  // at 3 after half a second and is back at 1 after a second.
  CodeAnimation::Animate(t, kLeapTime, Curve::LINEAR, {.x = landingX});
  CodeAnimation::Animate(t, kLeapTime / 2, Curve::OUT_QUAD, {.y = _initialY + height, .rotation = lift});
  co_await Wait(kLeapTime / 2);
  if (!fish) co_return;
  CodeAnimation::Animate(fish->transform(), kLeapTime / 2, Curve::IN_QUAD, {.y = _initialY, .rotation = landing});
  co_await Wait(kLeapTime / 2);
  PlayOwned(_sounds, _waterSplashFX, true);
  if (!fish) co_return;
  if (ParticleSystem* splash = GetFreeParticles()) {
    splash->gameObject()->SetActive(true);
    // The local position is copied unchanged, so the splash meets the fish only if the two parents
    // share the same space.
    splash->transform()->SetLocalPosition(fish->transform()->localPosition);
    splash->Play();
    // Hidden by its own routine, so the fish goes back to its pool now and not 2 s later.
    StartRoutine(HideSplash(Ref<ParticleSystem>(splash)));
  }
  fish->gameObject()->SetActive(false);
  co_await BathSaltAnimation::ContactEffectStay();
}

Routine ShampooAnimationBlue::AllowLeap() {
  co_await WaitRealtime(kLeapEvery);
  _canCreate = true;
}

Routine ShampooAnimationBlue::HideSplash(Ref<ParticleSystem> splash) {
  co_await WaitRealtime(kSplashShown);
  if (splash) splash->gameObject()->SetActive(false);
}

void ShampooAnimationBlue::CharacterReaction() {
  if (!_canReact) return;
  _canReact = false;
  static const char* const kNames[] = {"surprise", "ok", "laugh"};
  // The upper bound is exclusive: picks run from 0 to 2 and index both the names and the sounds,
  // so the two must stay in the same order.
  const int pick = Random::Range(0, 3);
  if (Character* c = TheCharacter()) {
    if (pick == 0) c->SoundSurprise();
    if (pick == 1) c->SoundYeah();
    if (pick == 2) c->SoundLaugh();
  }
  SetReaction(kNames[pick], false);
  AddReaction("idle", true);
  StartRoutine(AllowReaction(Random::Range(kMinReactPause, kMaxReactPause)));
}

Routine ShampooAnimationBlue::AllowReaction(float seconds) {
  co_await WaitRealtime(seconds);
  _canReact = true;
}
