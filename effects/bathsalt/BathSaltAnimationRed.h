#pragma once
// The red bath salt's show: the tub becomes a rocket. A countdown while it rumbles, the launch at
// 3.7 s (up and out of sight in 0.5 s), and from 5.7 s it comes back down in 2 s while space scrolls
// in behind it. The show takes picks of other items from its start. From 7.2 s a touch on the
// character shoots the tub through a pinball of planets: the character gasps, the tub spins away
// (750° in 0.3 s) and vanishes; each "planet_hit" of the planets' animation plays a hit and the
// next burst in turn; "end" brings the tub back, the character dizzy for 2 s.

#include <vector>

#include "bath/BathItemColor.h"
#include "effects/BathSaltAnimation.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Running.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

class BathSaltAnimationRed : public BathSaltAnimation {
  COMPONENT(BathSaltAnimationRed)

 public:
  enum class MovementType : int { VIBRATING = 0, FLOATING = 1, STOPPED = 2 };

  static constexpr float kCountdown = 3.7f;
  static constexpr float kTravel = 19.2f;
  static constexpr float kLaunchTime = 0.5f;
  static constexpr float kAwayTime = 2;
  static constexpr float kReturnTime = 2;
  static constexpr float kSpaceFade = 0.5f;
  static constexpr float kSpaceFadeDelay = 0.5f;
  static constexpr float kTouchableAfterReturn = 1.5f;
  static constexpr float kHandFirstWait = 0.1f;
  // The rumble: x and y offsets about the tub's place.
  static constexpr Vector2 kRumble{0.1f, 0.3f};
  // The pinball: the gasp, the spin away, the way back and the dizziness.
  static constexpr float kGasp = 1;
  static constexpr float kSpinTime = 0.3f;
  static constexpr float kSpinScale = 0.1f;
  static constexpr float kSpinDegrees = 750;
  static constexpr float kBackTime = 0.3f;
  static constexpr float kDizzy = 2;
  // The exit.
  static constexpr float kTubBackTime = 0.2f;
  static constexpr float kAnchorBackTime = 0.3f;

  BathSaltAnimationRed() { receivesUpdates_ = true; }

  BathItemColor _bathType = BathItemColor::RED;
  Ref<Transform> _bathTub, _bathTubAnchor;
  std::vector<Ref<Transform>> _bathTubChildren;
  Ref<SkeletonAnimation> _rocketFire;
  Ref<SkeletonAnimation> _planets;
  Running<MovementType> _state = MovementType::VIBRATING;
  Vector3 _originalTubPosition;
  Ref<GameObject> _backgrounds;
  AudioClipPtr _sfxcountdown, _sfxrocketlaunch;
  std::vector<AudioClipPtr> _pinballSounds;
  AudioClipPtr _startPinballSound, _endPinballSound;
  std::vector<Ref<ParticleSystem>> _particlesPlanet;
  Running<int> _indexPinball = 0;
  Running<bool> _canTouchCharacter = false;
  // Set when the exit begins: the planets' events are not heard any more.
  Running<bool> _leaving = false;
  // The clips the show plays, each on a channel of its own (stopped if the show goes first).
  Running<std::vector<Ref<AudioSource>>> _sounds;

  void OnTouchCharacter();
  // An event of the planets' animation: "planet_hit" or "end".
  void PlanetsEvent(const std::string& name);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Routine AnimationIn() override;
  Routine AnimationOut() override;
  Routine HandTutorial() override;

 private:
  Routine PinballAnimationIn();
  Routine PinballAnimationOut();
  // The first two children of _backgrounds, the space pictures.
  std::vector<SpriteRenderer*> SpacePictures() const;

  Running<int> _planetsListener = -1;
};
