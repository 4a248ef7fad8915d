/*
 * Runs the plane show by splitting movement between two objects: tweens move a guide object, and
 * Update copies the guide's position plus a shake onto the tub's anchor, whose scale is tweened
 * separately. Touches on the plane start one of two engine failure routines, which share their
 * opening and hold the touch flag down until they finish. Birds run on their own path, with their
 * colliders as the lock. Awake must record resting positions before anything is moved, because the
 * entrance and the exit steer back to them.
 */
#include "effects/bathsalt/BathSaltAnimationBlue.h"

#include "bath/ShowerManager.h"
#include "effects/bathsalt/BathSaltShowParts.h"
#include "platform/core/Time.h"
#include "toolkit/motion/FloatingMovement.h"

using namespace BathSaltShowParts;
using Curve = CodeAnimation::CurveType;

namespace {
FloatingMovement* Floating(Transform* tub) { return tub ? tub->gameObject()->GetComponent<FloatingMovement>() : nullptr; }
}  // namespace

// Bundles one bird's fields so that the code handling birds needs no branch of its own. The
// position is copied at the time of the call, so it is meaningful only after Awake has recorded
// it. The signs of goneX differ: a touched green bird leaves towards x = -2, a pink one towards x
// = 2.
BathSaltAnimationBlue::Bird BathSaltAnimationBlue::TheBird(bool green) const {
  if (green) return {_greenBird, _greenBirdAnchor, _greenBirdPosition, _greenBirdOutPosition, "green_idle", "green_gone", -kBirdGoneX};
  return {_pinkBird, _pinkBirdAnchor, _pinkBirdPosition, _pinkBirdOutPosition, "pink_idle", "pink_gone", kBirdGoneX};
}

void BathSaltAnimationBlue::Awake() {
  _bathTub = Tub();
  _bathTubAnchor = TubAnchor();
  // Recorded before any tween or floating movement touches the tub; AnimationOut brings the tub
  // back to this point.
  if (_bathTub) _originalTubPosition = _bathTub->localPosition;
  Attach(_bathTubChildren, _bathTub.get());
  if (_engineSound) _engineAudioSource = ManagerSound::PlaySoundCustom(_engineSound, true);
  SetReaction("fly_idle", true);
  Set(_helix, "idle", true);
  Set(_greenBird, "green_idle", true);
  Set(_pinkBird, "pink_idle", true);
  // The birds fly from out there to where they were placed.
  if (_greenBirdAnchor) _greenBirdPosition = _greenBirdAnchor->localPosition;
  // The placed position has to be read before the loop below moves the anchor out, or the bird
  // would later fly to its own starting point.
  if (_pinkBirdAnchor) _pinkBirdPosition = _pinkBirdAnchor->localPosition;
  for (bool green : {true, false}) {
    const Bird bird = TheBird(green);
    if (!bird.anchor) continue;
    bird.anchor->SetLocalPosition(bird.outPosition);
    bird.anchor->SetLocalScale({2, 2, 1});
  }
  _handEnabled = true;
}

// The position is built afresh from the guide each frame, so the shake never adds up. With the
// guide at y = -2 the anchor lies between -1.95 and -1.9. Anything else that writes the anchor's
// position is overwritten here until _stopped is set, which is why dives and falls move the guide.
void BathSaltAnimationBlue::Update() {
  if (_stopped || !_bathTubAnchor || !_planeMovementDummy) return;
  const Vector3 shake{Random::Range(kShakeX.x, kShakeX.y), Random::Range(kShakeY.x, kShakeY.y), 0};
  _bathTubAnchor->SetLocalPosition(_planeMovementDummy->localPosition + shake);
}

void BathSaltAnimationBlue::OnDestroy() {
  // The engine and bird channels belong to the sound manager, which outlives the show.
  StopAndDestroy(_engineAudioSource);
  StopAndDestroy(_birdAudioSource);
  StopOwned(_sounds);
}

// Serves both the first entrance and the return after an accident. Position and scale are set
// again first, since an accident leaves the anchor shrunk to 0 near the middle. A missing anchor
// still gets its idle animation but no flight.
void BathSaltAnimationBlue::BirdAnimationIn(bool green, float delay) {
  const Bird bird = TheBird(green);
  Set(bird.skeleton, bird.idle, true);
  if (!bird.anchor) return;
  bird.anchor->SetLocalPosition(bird.outPosition);
  bird.anchor->SetLocalScale({2, 2, 1});
  Register(CodeAnimation::Animate(bird.anchor.get(), kBirdFlight, Curve::OUT_QUAD,
                                  {.delay = delay, .xScale = 1, .yScale = 1, .x = bird.position.x, .y = bird.position.y}));
}

Routine BathSaltAnimationBlue::AnimationIn() {
  ShowerManager::ChangeEffectIfAny(_bathType);
  if (FloatingMovement* floating = Floating(_bathTub.get())) floating->Enable(true);
  if (_bathTubAnchor) {
    Register(CodeAnimation::Animate(_bathTubAnchor.get(), kShrinkTime, Curve::OUT_CUBIC, {.xScale = kFlyingScale, .yScale = kFlyingScale}));
  }
  // The shrink has to end before the breathing starts, as both tweens write the scale of the same
  // anchor.
  co_await Wait(kShrinkTime);
  if (_bathTubAnchor) {
    Register(CodeAnimation::Animate(_bathTubAnchor.get(), kBreathTime, Curve::SOFT_LOOP,
                                    {.xScale = kBreathScale, .yScale = kBreathScale, .loop = true}));
  }
  BirdAnimationIn(true, 0);
  BirdAnimationIn(false, kPinkBirdDelay);
  // Started without waiting for it, so the tutorial runs alongside the rest of the entrance.
  StartRoutine(HandTutorial());
  co_await NextFrame();
  co_await BathSaltAnimation::AnimationIn();
}

Routine BathSaltAnimationBlue::HandTutorial() { return ClickHandTutorial(kClickHandFirstWait); }

void BathSaltAnimationBlue::OnTouchPlane() {
  if (!_touchesEnabled) return;
  _handEnabled = false;
  _touchesNumber += 1;
  // The upper bound is excluded for integers, hence the + 1: the draw is 3, 4, 5 or 6. The fourth
  // touch falls only on a 3 (one in four), the fifth on a 3 or 4 (one in two), the sixth in three
  // of four cases, and the seventh on whatever is drawn.
  if (Random::Range(kFallDrawMin, kFallDrawMax + 1) < _touchesNumber) {
    _touchesNumber = 0;
    Register(StartRoutine(FallAnimation()));
  } else {
    Register(StartRoutine(LoosePowerAnimation()));
  }
  // Either routine sets this back to true only after its waits, so clearing it after the start
  // still locks out further touches.
  _touchesEnabled = false;
}

// Birds don't look at _touchesEnabled, so they can be touched while the engine is failing;
// BirdAccident locks them through their colliders instead.
void BathSaltAnimationBlue::OnTouchGreenBird() { Register(StartRoutine(BirdAccident(true))); }
void BathSaltAnimationBlue::OnTouchPinkBird() { Register(StartRoutine(BirdAccident(false))); }

// The running ramp is stopped first, or two routines would write volume and pitch in the same
// frame.
void BathSaltAnimationBlue::RampEngine(SoundParams volume, SoundParams pitch) {
  _engineRamp.Stop();
  if (_engineAudioSource) _engineRamp = StartRoutine(Ramp(_engineAudioSource, volume, pitch));
}

// Only volume.Time sets the duration; pitch.Time is not read. Halfway through a stall ramp, volume
// is 0.5 and pitch 0.7. A time of 0 or less jumps to the final values in the first pass. The loop
// also ends once the source is gone.
Routine BathSaltAnimationBlue::Ramp(Ref<AudioSource> source, SoundParams volume, SoundParams pitch) {
  // Volume and pitch follow one clock (the frame time) from their first to their last value.
  float t = 0;
  while (source) {
    t += volume.Time > 0 ? Time::deltaTime() / volume.Time : 1.0f;
    const float k = Mathf::Clamp01(t);
    source->volume = Mathf::Lerp(volume.InitialValue, volume.FinalValue, k);
    source->pitch = Mathf::Lerp(pitch.InitialValue, pitch.FinalValue, k);
    if (t >= 1) break;
    co_await NextFrame();
  }
}

// The opening shared by the power loss and the fall; the caller chooses the clip and must restart
// the helix and the engine afterwards.
void BathSaltAnimationBlue::EngineFailure(const AudioClipPtr& clip) {
  PlayOwned(_sounds, clip, false);
  PlayAll(_engineSparks);
  if (_engineSmoke) _engineSmoke->Play();
  if (Character* c = TheCharacter()) c->SoundScare();
  SetReaction("fly_surprise", false);
  Set(_helix, "brake", true);
  RampEngine({1, 0, kEngineFade}, {1, kStallPitch, kEngineFade});
}

void BathSaltAnimationBlue::MoveGuideY(float y, float seconds, Curve curve) {
  if (_planeMovementDummy) Register(CodeAnimation::Animate(_planeMovementDummy.get(), seconds, curve, {.y = y}));
}

// The steps last 0.3 + 0.3 + 0.7 = 1.3 s. The engine restarts at 0.6 s, so its new ramp replaces
// the one second fade before that has run out.
Routine BathSaltAnimationBlue::LoosePowerAnimation() {
  const float depth = Random::Range(kDiveDepth.x, kDiveDepth.y);
  EngineFailure(AnyOf(_engineFailureFX));
  AddReaction("fly_idle", true);
  co_await Wait(kLossStall);
  if (_engineSmoke) _engineSmoke->Stop();
  MoveGuideY(depth, kDiveTime, Curve::OUT_QUAD);
  co_await Wait(kDiveTime);
  RampEngine({0, 1, kEngineFade}, {kStallPitch, 1, kEngineFade});
  Set(_helix, "idle", true);
  MoveGuideY(0, kRecoverTime, Curve::IN_OUT_QUAD);
  co_await Wait(kRecoverTime);
  _touchesEnabled = true;
}

// Touches stay locked for about 9 s: 1 s of stall, 2 s until the falling sound, 3 s until the
// character is back, and 3 s of climb.
Routine BathSaltAnimationBlue::FallAnimation() {
  EngineFailure(_engineFailureFX.empty() ? nullptr : _engineFailureFX.front());
  co_await Wait(kFallStall);
  // The character stays in the air while the plane drops away under it.
  if (Character* c = TheCharacter()) {
    // Taken while the character is still a child of the tub, so the same local position fits once
    // it is parented there again.
    _characterLocalPosition = c->transform()->localPosition;
    if (Washing::Controller* level = Bath()) c->transform()->SetParent(level->transform(), true);
    _characterOut = true;
  }
  SetReaction("fly_fall", false);
  MoveGuideY(kDropDepth, kDropTime, Curve::OUT_QUAD);
  co_await Wait(kFallSoundAfter);
  PlayOwned(_sounds, _fallingFX, false);
  co_await Wait(kBackAfter);
  if (Character* c = TheCharacter(); c && _bathTub) c->transform()->SetParent(_bathTub.get(), true);
  _characterOut = false;
  co_await NextFrame();
  if (Character* c = TheCharacter()) {
    c->transform()->SetLocalPosition(_characterLocalPosition);
    c->transform()->SetLocalScale({1, 1, 1});
    c->transform()->SetLocalRotation(Quaternion::identity());
  }
  SetReaction("fly_idle", true);
  RampEngine({0, 1, kClimbTime}, {kStallPitch, 1, kClimbTime});
  Set(_helix, "idle", true);
  MoveGuideY(0, kClimbTime, Curve::IN_OUT_QUAD);
  co_await Wait(kClimbTime);
  _touchesEnabled = true;
}

void BathSaltAnimationBlue::BirdsTouchable(bool on) {
  for (const Ref<Transform>& anchor : {_greenBirdAnchor, _pinkBirdAnchor})
    if (anchor)
      if (auto* box = anchor->gameObject()->GetComponent<BoxCollider2D>()) box->SetEnabled(on);
}

// The colliders of both birds come back at 0.8 s, after the 0.7 s sound fade, and the touched bird
// starts its return flight at 2.8 s.
Routine BathSaltAnimationBlue::BirdAccident(bool green) {
  const Bird bird = TheBird(green);
  BirdsTouchable(false);
  StopAndDestroy(_birdAudioSource);
  if (_birdFX) {
    _birdAudioSource = ManagerSound::PlaySoundCustom(_birdFX, false);
    if (_birdAudioSource) StartRoutine(Ramp(_birdAudioSource, {1, 0, kBirdSoundFade}, {1, kBirdPitch, kBirdSoundFade}));
  }
  if (bird.anchor) {
    Register(CodeAnimation::Animate(bird.anchor.get(), kBirdGoneTime, Curve::LINEAR,
                                    {.xScale = 0, .yScale = 0, .x = bird.goneX, .y = 0}));
  }
  Set(bird.skeleton, bird.gone, true);
  co_await Wait(kBirdsLocked);
  BirdsTouchable(true);
  StopAndDestroy(_birdAudioSource);
  co_await Wait(kBirdBackAfter);
  BirdAnimationIn(green, 0);
}

Routine BathSaltAnimationBlue::AnimationOut() {
  if (FloatingMovement* floating = Floating(_bathTub.get())) floating->Enabled = false;
  if (_bathTub) {
    CodeAnimation::Animate(_bathTub.get(), kTubBackTime, Curve::IN_OUT_QUAD,
                           {.xScale = 1, .yScale = 1, .x = _originalTubPosition.x, .y = _originalTubPosition.y});
  }
  if (_bathTubAnchor) {
    CodeAnimation::Animate(_bathTubAnchor.get(), kAnchorBackTime, Curve::OUT_QUAD, {.xScale = 1, .yScale = 1, .x = 0, .y = 0});
  }
  _engineRamp.Stop();
  StopAndDestroy(_engineAudioSource);
  StopAndDestroy(_birdAudioSource);
  // 0.31 s is just longer than the 0.2 s and 0.3 s tweens above, so they are over before the
  // positions and parents are set for good.
  co_await Wait(kExitSettle);
  Attach(_bathTubChildren, transform());
  _stopped = true;
  if (_bathTubAnchor) _bathTubAnchor->SetPosition({0, 0, 0});
  if (_bathTub) _bathTub->SetLocalRotation(Quaternion::identity());
  // Back in the tub, wherever the show left the character (even in the middle of a fall).
  if (Character* c = TheCharacter(); c && _bathTub) {
    c->transform()->SetParent(_bathTub.get(), true);
    c->transform()->SetLocalScale({1, 1, 1});
    c->transform()->SetLocalRotation(Quaternion::identity());
    c->transform()->SetPosition(kCharacterRest);
    _characterOut = false;
  }
  co_await BathSaltAnimation::AnimationOut();
  SetReaction("idle", true);
}
