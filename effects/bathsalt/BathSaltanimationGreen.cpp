/*
 * Runs a jungle scene whose toucan and snake can be set off and make the character react.
 * ToucanReaction and SnakeReaction check Resting and start an animation with PlayThenIdle; the
 * skeletons' events then call ToucanPeakEvent or ScareEvent, so the character's reaction is timed
 * by the animal's animation. Both reactions also clear _handEnabled, which ends the hand's loop.
 * Clips go through _sounds, and OnDestroy stops them.
 */
#include "effects/bathsalt/BathSaltanimationGreen.h"

#include "app/wobblecrest/Routines.h"
#include "bath/ShowerManager.h"
#include "effects/sponge/SpongeShowParts.h"
#include "platform/base/Random.h"
#include "toolkit/hand/Hand.h"
#include "toolkit/tween/CodeAnimation.h"

using namespace SpongeShowParts;
using Curve = CodeAnimation::CurveType;

namespace {
// The idle is queued behind the first animation, so the animal or leaf comes to rest by itself,
// and Resting can recognise that by the name.
void PlayThenIdle(SkeletonAnimation* s, const char* first) {
  if (!s) return;
  s->AnimationState().SetAnimation(0, first, false);
  s->AnimationState().AddAnimation(0, "idle", true, 0);
}
// Goes by the name of what plays on track 0. A missing skeleton, an empty track, or an "in" or
// "action" still running counts as not resting.
bool Resting(SkeletonAnimation* s) {
  const TrackEntry* e = s ? s->AnimationState().GetCurrent(0) : nullptr;
  return e && e->Animation && e->Animation->Name == "idle";
}
}  // namespace

void BathSaltanimationGreen::Start() {
  if (_snake)
    _snakeListener = _snake->AddListener({.Event = [this](const SkeletonNotice& n) {
                                           if (n.EventName() == "scare") ScareEvent();
                                         }},
                                         this);
  if (_toucan)
    _toucanListener = _toucan->AddListener({.Event = [this](const SkeletonNotice& n) {
                                             if (n.EventName() == "ToucanAttack") ToucanPeakEvent();
                                           }},
                                           this);
  _handEnabled = true;
  _idleAnim = "idle";
}

void BathSaltanimationGreen::OnDisable() {
  if (_snake && _snakeListener) _snake->RemoveListener(_snakeListener);
  _snakeListener = 0;
}

void BathSaltanimationGreen::OnDestroy() { StopOwned(_sounds); }

void BathSaltanimationGreen::Play(const AudioClipPtr& clip, bool randomize) { PlayOwned(_sounds, clip, randomize); }

Routine BathSaltanimationGreen::AnimationIn() {
  ShowerManager::ChangeEffectIfAny(_bathType);
  if (_background) {
    _background->color = Color(1, 1, 1, 0);
    Register(CodeAnimation::BlendColor(_background.get(), kBackgroundFade, Curve::LINEAR, {.a = 1.0f}));
  }
  for (const Ref<SkeletonAnimation>& leaf : _leaves) PlayThenIdle(leaf.get(), "in");
  PlayThenIdle(_toucan.get(), "in");
  Play(_toucanFlying);
  ChangeWater(_bathType);
  PlayThenIdle(_snake.get(), "in");
  co_await Wait(kEntry);
  Play(_toucanBranchig);
  StartRoutine(HandTutorial());
  co_await BathSaltAnimation::AnimationIn();
}

void BathSaltanimationGreen::ToucanReaction() {
  // Cleared before the Resting check, so the hand goes even when the toucan is busy.
  _handEnabled = false;
  if (!Resting(_toucan.get())) return;
  static const char* const kPicks[] = {"action", "action2", "attack"};
  // Gives 0, 1 or 2, an index into kPicks. For 2 no clip is played here: ToucanPeakEvent plays one
  // when "ToucanAttack" arrives.
  const int pick = Random::Range(0, 3);
  if (pick == 0) Play(_toucanScreaming, true);
  if (pick == 1) Play(_toucanBrushing, true);
  PlayThenIdle(_toucan.get(), kPicks[pick]);
}

void BathSaltanimationGreen::SnakeReaction() {
  _handEnabled = false;
  if (!Resting(_snake.get())) return;
  // Even odds: the gulp's sound follows after kGulpAfter, while the hiss starts with the
  // animation.
  if (Random::value() <= 0.5f) {
    PlayThenIdle(_snake.get(), "action");
    StartRoutine(Wobblecrest::Routines::Do(kGulpAfter, [this] { Play(_snakeGulping); }));
  } else {
    Play(_snakeHissing);
    PlayThenIdle(_snake.get(), "scare");
  }
}

void BathSaltanimationGreen::ScareEvent() {
  Character* c = TheCharacter();
  if (!c) return;
  c->SoundScare();
  c->SetReaction("scare", false, 0);
  c->TrailActivation(true, kTrailsOn, kTrailsFor);
  c->AddReaction("idle", true, 0, 0);
}

void BathSaltanimationGreen::ToucanPeakEvent() {
  Play(_toucanPeaking);
  Character* c = TheCharacter();
  if (!c) return;
  // Range gives 0 to 99 here, so 50 of 100 values are a hit and the rest a dodge.
  if (Random::Range(0, 100) < 50) {
    c->SoundSad();
    c->SetReaction("hit", false, 0);
    c->AddReaction("no", true, 0, 0);
    c->AddReaction("idle", true, 0, 0);
  } else {
    c->SetReaction("dodge", false, 0);
    c->AddReaction("laugh", true, 0, 0);
    c->AddReaction("idle", true, 0, 0);
    // The laugh comes kDodgeLaughAfter later, and the character is looked up afresh because it may
    // have gone meanwhile.
    StartRoutine(Wobblecrest::Routines::Do(kDodgeLaughAfter, [] {
      if (Character* later = TheCharacter()) later->SoundLaugh();
    }));
  }
}

Routine BathSaltanimationGreen::HandTutorial() {
  co_await Wait(kHandAfter);
  Washing::Controller* c = Bath();
  if (!c || !c->HandPrefab) co_return;
  _handObject = Instantiate(c->HandPrefab.get(), kHandStart, Quaternion::identity(), transform());
  Ref<Hand> hand = _handObject->GetComponent<Hand>();
  // One of the two at random; if it is missing, the hand stays at kHandStart.
  SkeletonAnimation* animal = Random::value() <= 0.5f ? _toucan.get() : _snake.get();
  if (animal && hand) {
    // A first child gives the spot to tap; without children the skeleton's own place is used.
    Transform* spot = animal->transform()->childCount() > 0 ? animal->transform()->GetChild(0) : animal->transform();
    const Vector3 p = spot->position();
    hand->StartRoutine(hand->Teleport(hand->transform(), {p.x, p.y}));
  }
  while (_handEnabled && hand) {
    hand->StartRoutine(hand->Click());
    co_await Wait(kHandTap);
    if (hand) hand->StartRoutine(hand->Release());
  }
  if (_handObject) Destroy(_handObject.get());
}

Routine BathSaltanimationGreen::AnimationOut() {
  for (const Ref<SkeletonAnimation>& leaf : _leaves)
    if (leaf) leaf->AnimationState().SetAnimation(0, "out", false);
  // The leaves go first; the animals and the background start only after kLeavesOut.
  co_await Wait(kLeavesOut);
  if (_background) CodeAnimation::BlendColor(_background.get(), kBackgroundFade, Curve::LINEAR, {.a = 0.0f});
  if (_toucan) _toucan->AnimationState().SetAnimation(0, "out", false);
  if (_snake) _snake->AnimationState().SetAnimation(0, "out", false);
  co_await Wait(kAnimalsOut);
  Play(_toucanBranchig);
  Play(_toucanFlying);
  // The base exit starts only after this wait, kLeavesOut + kAnimalsOut + kFlyAway in all.
  co_await Wait(kFlyAway);
  co_await BathSaltAnimation::AnimationOut();
}
