/*
 * Poses and voices the bathed character through skeleton tracks, and runs the timed loop that
 * throws snowballs at the screen. A reaction is usually one animation set at once with others
 * queued behind it, so that a single gesture runs on into a lasting pose. Two flags steer the
 * throwing: _canHit keeps the present loop going, while _snowGameOn remembers across an answer
 * that the game is still on. The face's collision handler reaches the character through the
 * controller.
 */
#include "bath/Character.h"

#include <cmath>

#include "app/ManagerSound.h"
#include "app/wobblecrest/Routines.h"
#include "bath/Controller.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/skeleton/TrackEntry.h"
#include "toolkit/fades/Fade.h"
#include "toolkit/tween/CodeAnimation.h"

namespace {
using Curve = CodeAnimation::CurveType;

Transform* SnowBallParent() {
  Washing::Controller* c = Washing::Controller::controller.get();
  return c ? c->ParentSnowBall.get() : nullptr;
}
}  // namespace

void Character::Awake() {
  // A copy must not hold the original's throwing loop.
  throwRoutine = {};
  _coll = GetComponent<CapsuleCollider2D>();
  // The skeleton is on the character's object, or on a child of it when the drawing must sit away
  // from the object's own place (the bath's character rests at a fixed point of the tub).
  _skeleton = GetComponent<SkeletonAnimation>();
  if (!_skeleton) _skeleton = GetComponentInChildren<SkeletonAnimation>(true);
  SetReaction("idle", true, 0);
  // The mud has a track of its own, so body reactions set on track 0 leave it in place until
  // RemoveMud.
  AddReaction("mud", false, 0, 1);
  // With both times at zero the routine waits for nothing and just switches the trails off.
  StartRoutine(TrailRoutine(false, 0, 0));
}

void Character::SetReaction(const std::string& setName, bool loop, int track) {
  if (!_skeleton) return;
  _skeleton->AnimationState().SetAnimation(track, setName, loop);
}

void Character::AddReaction(const std::string& addName, bool loop, int delay, int track) {
  if (!_skeleton) return;
  _skeleton->AnimationState().AddAnimation(track, addName, loop, static_cast<float>(delay));
}

std::string Character::GetCurrentReaction() {
  if (!_skeleton) return {};
  const TrackEntry* entry = _skeleton->AnimationState().GetCurrent(0);
  return entry && entry->Animation ? entry->Animation->Name : std::string();
}

void Character::RemoveMud() {
  if (!_skeleton) return;
  // An empty animation mixes the coating out over kMudFade; clearing the track would end it
  // without a fade.
  _skeleton->AnimationState().AddEmptyAnimation(1, kMudFade, 0);
}

// The reaction is saved from track 0 whatever track the shower uses, and EndShowerReaction puts it
// back on track 0. Only one name is kept, so starts and ends must come in pairs.
void Character::StartShowerReaction(const std::string& reaction, int track) {
  previous = GetCurrentReaction();
  SetReaction(reaction, true, track);
}

void Character::EndShowerReaction() { SetReaction(previous, true, 0); }

void Character::ModifySlot(const std::string& slotName, int alpha) {
  Log::Info("ModifySlot " + slotName);
  if (!_skeleton) return;
  if (Slot* slot = _skeleton->FindSlot(slotName)) slot->Color.a = static_cast<float>(alpha);
}

void Character::ResetTrack(int track) {
  if (!_skeleton) return;
  _skeleton->AnimationState().ClearTrack(track);
  // Clearing a track leaves the bones where its animation last put them, hence the return to the
  // setup pose.
  _skeleton->Skeleton().SetToSetupPose();
}

void Character::TrailActivation(bool val, float timeToActiveDelay, float timeToDesactive) {
  StartRoutine(TrailRoutine(val, timeToActiveDelay, timeToDesactive));
}

void Character::SetTrails(bool on) {
  if (_trailLeft) _trailLeft->SetEnabled(on);
  if (_trailRight) _trailRight->SetEnabled(on);
}

// With (true, 0.5, 2) the trails come on after 0.5 s and go off at 2.5 s. A zero timeToDesactive
// leaves them as set.
Routine Character::TrailRoutine(bool val, float timeToActiveDelay, float timeToDesactive) {
  if (timeToActiveDelay != 0) co_await Wait(timeToActiveDelay);
  SetTrails(val);
  if (timeToDesactive != 0) {
    co_await Wait(timeToDesactive);
    SetTrails(false);
  }
}

void Character::StartHit() {
  _snowGameOn = true;
  _canHit = true;
  // One loop at most: a second start replaces the first.
  throwRoutine.Stop();
  throwRoutine = StartRoutine(StartHitRoutine());
}

// Leaves _snowGameOn alone, so Hit can pause the throwing and still know whether to resume it.
void Character::StopHit() {
  _canHit = false;
  throwRoutine.Stop();
}

void Character::StopHitAndClear() {
  _snowGameOn = false;
  StopHit();
  ClearSnowBalls();
}

void Character::ClearSnowBalls() {
  if (Transform* parent = SnowBallParent())
    for (Transform* ball : parent->children()) Destroy(ball->gameObject());
}

Routine Character::StartHitRoutine() {
  while (_canHit) {
    co_await Wait(Random::Range(_rangeTime.x, _rangeTime.y));
    // The loop may have been called off during the pause.
    if (!_canHit) co_return;
    SetReaction("ice_throw", false, 0);
    // The laugh loops, yet gives way after one round because "cold" is queued behind it.
    AddReaction("ice_laugh", true, 0, 0);
    AddReaction("cold", true, 0, 0);
    co_await Wait(kThrowWindUp);

    Ref<GameObject> ball;
    RoutineHandle flight;
    if (_prefab) {
      ball = Instantiate(_prefab.get(), SnowBallParent(), false);
      if (TrailRenderer* trail = ball->GetComponentInChildren<TrailRenderer>(true)) trail->SetEnabled(false);
      ball->transform()->SetPosition({0, 0, 0});
      ball->transform()->SetLocalScale({1, 1, 1});
      flight = CodeAnimation::Animate(ball->transform(), kBallFlight, Curve::IN_QUAD,
                                      {.xScale = kBallScale, .yScale = kBallScale, .x = kBallX});
      // The height has its own tweens because the arc has two halves: up to 4 in the first 0.25 s,
      // down to 1 in the second, while the scale grows from 1 to 12 over the whole 0.5 s.
      CodeAnimation::Animate(ball->transform(), kBallFlight / 2, Curve::OUT_QUAD, {.y = kBallTop});
    }
    co_await Wait(kBallFlight / 2);
    // The ball may be gone after a wait, so the Ref is tested again.
    if (ball) CodeAnimation::Animate(ball->transform(), kBallFlight / 2, Curve::IN_QUAD, {.y = kBallLanding});
    co_await Wait(kBallFlight / 2);
    // A snowball whose flight was stopped on the way (the scene is being left: every tween was
    // stopped) never reaches the screen: no splash, no laugh.
    if (ball && flight.done() && std::fabs(ball->transform()->localScale.x - kBallScale) > kLandingSlack) {
      ball->SetActive(false);
      continue;
    }

    ManagerSound::PlaySound(_throwBallHit, true);
    co_await NextFrame();
    SoundLaugh();
    if (Fade* fade = Fade::_instance.get()) fade->FadeTo(c1, c2, Fade::Option::Standard, 0.05f, 0.1f);
    // Landed balls are only hidden; they stay under their parent until ClearSnowBalls.
    if (ball) ball->SetActive(false);
  }
}

// A hit is answered after 0.3 s and a miss at once, so the whole answer lasts 1.3 s or 1 s.
Routine Character::Hit(bool hit, bool isSlime) {
  StopHit();
  if (hit) {
    co_await Wait(kHitWait);
    if (isSlime) {
      SetReaction("slime_hit", false, 0);
      AddReaction("slime_disgust", true, 0, 0);
      AddReaction("slime_idle", true, 0, 0);
      SoundDisgust();
    } else {
      SetReaction("ice_hit", false, 0);
      AddReaction("cold", true, 0, 0);
      SoundSad();
    }
  } else {
    SoundLaugh();
    SetReaction(isSlime ? "slime_dodge" : "ice_dodge", false, 0);
    AddReaction(isSlime ? "slime_idle" : "cold", true, 0, 0);
  }
  co_await Wait(kAnswerTime);
  // StartHit may have been called while the answer played, so the loop is stopped again before its
  // balls are cleared.
  StopHit();
  ClearSnowBalls();
  if (!isSlime && _snowGameOn) StartHit();
}

void Character::PlayVoice(const std::vector<AudioClipPtr>& set) {
  if (set.empty()) return;
  // The upper bound is the size itself, so this relies on Range leaving it out for integers.
  ManagerSound::PlaySound(set[Random::Range(0, static_cast<int>(set.size()))], false);
}

void BathTubCharacter::Awake() {
  _skeletonObject = GetComponent<SkeletonAnimation>();
  if (_skeletonObject) _skeletonObject->AnimationState().SetAnimation(0, "idle", true);
}

void FaceCollision::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.collider || !collision.collider->CompareTag("Ball") || !_canCollide) return;
  // Lowered before the reaction starts, so further contacts within the next second are ignored.
  _canCollide = false;
  // The callback holds a Ref because the face may be destroyed before the second is over.
  StartRoutine(Wobblecrest::Routines::Do(kRearm, [self = Ref<FaceCollision>(this)] {
    if (self) self->_canCollide = true;
  }));
  ManagerSound::PlaySound(_impactSFX, false);
  Washing::Controller* c = Washing::Controller::controller.get();
  if (!c || !c->Character) return;
  c->Character->SoundSad();
  c->Character->SetReaction("hit", false, 0);
  c->Character->AddReaction("idle", false, 0, 0);
}
