#pragma once
// The blue bath salt's show: the tub becomes a plane. Wings and tail go under the tub, the engine
// hums, and the tub follows a guide object with a little shake while it shrinks to 0.7 (1 s) and then
// breathes between 0.7 and 0.75 (5 s). Two birds fly in from scale 2 (the pink one 2 s later).
//
// A touch on the plane makes the engine fail: mostly a power loss (a dive, 1.3 s), but once in a while
// a fall, at the earliest on the fourth touch since the last fall and always by the seventh: the
// character is left hanging in the air while the plane drops away, falls, and comes back in the tub
// after 6 s as the plane climbs back (3 s). Touches during either are ignored. A touched bird flies
// off (both birds untouchable for 0.8 s) and comes back 2 s later.
//
// The engine and bird channels are the show's: they stop with its exit or with the show itself.

#include <vector>

#include "app/SoundParams.h"
#include "bath/BathItemColor.h"
#include "effects/BathSaltAnimation.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Running.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "toolkit/tween/CodeAnimation.h"

class BathSaltAnimationBlue : public BathSaltAnimation {
  COMPONENT(BathSaltAnimationBlue)

 public:
  // The plane's scale after its first second, and its breathing.
  static constexpr float kFlyingScale = 0.7f;
  static constexpr float kBreathScale = 0.75f;
  static constexpr float kShrinkTime = 1;
  static constexpr float kBreathTime = 5;
  // The engine's shake, added to the guide's position every frame.
  static constexpr Vector2 kShakeX{0, 0.1f};
  static constexpr Vector2 kShakeY{0.05f, 0.1f};
  static constexpr float kBirdFlight = 2;
  static constexpr float kPinkBirdDelay = 2;
  // A fall comes when a draw in [kFallDrawMin, kFallDrawMax] is below the touches since the last fall.
  static constexpr int kFallDrawMin = 3;
  static constexpr int kFallDrawMax = 6;
  // The power loss: the dive's depth range and its three steps.
  static constexpr Vector2 kDiveDepth{-2, -0.5f};
  static constexpr float kEngineFade = 1;
  static constexpr float kLossStall = 0.3f;
  static constexpr float kDiveTime = 0.3f;
  static constexpr float kRecoverTime = 0.7f;
  static constexpr float kStallPitch = 0.4f;
  // The fall: the plane drops to kDropDepth; the fall sounds, the character comes back, the climb.
  static constexpr float kFallStall = 1;
  static constexpr float kDropDepth = -10;
  static constexpr float kDropTime = 0.3f;
  static constexpr float kFallSoundAfter = 2;
  static constexpr float kBackAfter = 3;
  static constexpr float kClimbTime = 3;
  // A bird's accident: it shrinks away for 0.5 s, both birds untouchable for 0.8 s, back 2 s later.
  static constexpr float kBirdGoneTime = 0.5f;
  static constexpr float kBirdSoundFade = 0.7f;
  static constexpr float kBirdPitch = 0.3f;
  static constexpr float kBirdsLocked = 0.8f;
  static constexpr float kBirdBackAfter = 2;
  static constexpr float kBirdGoneX = 2;
  // The exit: the tub (0.2 s) and its anchor (0.3 s) back, and where the character sits again.
  static constexpr float kTubBackTime = 0.2f;
  static constexpr float kAnchorBackTime = 0.3f;
  static constexpr float kExitSettle = 0.31f;
  static constexpr Vector3 kCharacterRest{-8.14f, -4.82f, 0.1f};

  BathSaltAnimationBlue() { receivesUpdates_ = true; }

  BathItemColor _bathType = BathItemColor::BLUE;
  Ref<Transform> _bathTub;
  Ref<Transform> _bathTubAnchor;
  Vector3 _originalTubPosition;
  Ref<Transform> _planeMovementDummy;
  std::vector<Ref<Transform>> _bathTubChildren;
  AudioClipPtr _engineSound;
  std::vector<AudioClipPtr> _engineFailureFX;
  std::vector<Ref<ParticleSystem>> _engineSparks;
  AudioClipPtr _fallingFX;
  AudioClipPtr _birdFX;
  Ref<ParticleSystem> _engineSmoke;
  Ref<SkeletonAnimation> _helix;
  Ref<SkeletonAnimation> _greenBird, _pinkBird;
  Ref<Transform> _greenBirdAnchor, _pinkBirdAnchor;
  Vector3 _greenBirdPosition, _pinkBirdPosition;
  Vector3 _greenBirdOutPosition{-9.55f, 2.8f, 0};
  Vector3 _pinkBirdOutPosition{9.55f, -4.7f, 0};
  Running<Ref<AudioSource>> _engineAudioSource, _birdAudioSource;
  Running<int> _touchesNumber = 0;
  Running<bool> _touchesEnabled = true;
  Running<bool> _stopped = false;
  // Whether the character is out of the tub, hanging in the air (a fall).
  Running<bool> _characterOut = false;
  // The failure and fall sounds now playing (stopped if the show goes first).
  Running<std::vector<Ref<AudioSource>>> _sounds;

  void OnTouchPlane();
  void OnTouchGreenBird();
  void OnTouchPinkBird();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  Routine AnimationIn() override;
  Routine AnimationOut() override;
  Routine HandTutorial() override;

 private:
  // The two birds' fields side by side: the green one, or the pink one.
  struct Bird {
    Ref<SkeletonAnimation> skeleton;
    Ref<Transform> anchor;
    Vector3 position, outPosition;
    const char* idle;
    const char* gone;
    float goneX;
  };
  Bird TheBird(bool green) const;
  void BirdAnimationIn(bool green, float delay);
  Routine BirdAccident(bool green);
  void BirdsTouchable(bool on);
  Routine LoosePowerAnimation();
  Routine FallAnimation();
  // The engine's volume and pitch ramped together; a new ramp replaces the one running.
  void RampEngine(SoundParams volume, SoundParams pitch);
  Routine Ramp(Ref<AudioSource> source, SoundParams volume, SoundParams pitch);
  void EngineFailure(const AudioClipPtr& clip);
  void MoveGuideY(float y, float seconds, CodeAnimation::CurveType curve);

  Running<RoutineHandle> _engineRamp;
  Running<Vector3> _characterLocalPosition;
};
