#pragma once
// LobbyController: the lobby's intro, played once by itself. A bubble ball bounces from the rabbit
// to the elephant and back, the unicorn jumps at it, the ball bursts, the unicorn falls into the mud
// while the others laugh; then the game's logo comes in with the theme jingle and, 10 seconds after
// the scene began, the lobby changes to "Lab" on the first run of the game and to "Washing" later.
//
// The unicorn is moved through its parent object (its anchor). Releasing Space replays the intro
// from the start pose (a developer aid): the running intro and its tweens are stopped first.

#include <vector>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/particles/ParticleSystem.h"

class LobbyController : public Behaviour {
  COMPONENT(LobbyController)

 public:
  Ref<SkeletonAnimation> _unicorn, _elephant, _rabbit;
  Ref<SkeletonAnimation> _appLogo;
  AudioClipPtr _mainMusic;
  AudioClipPtr _touchBubbleSFX, _boingSFX, _explodeSFX, _unicornJumpSFX, _mudFallSFX, _ohnoSFX, _yeahSFX,
      _laugh1SFX, _laugh2SFX, _flumbitsThemeSFX;
  Ref<GameObject> _playButtonAnchor;
  Ref<GameObject> _ball;
  Ref<ParticleSystem> _mudParticles, _ballonExplosionParticles;

  Vector3 _unicornInitPosition, _unicornInitScale{1, 1, 1};
  Vector3 _unicornFinalPosition{-6.67f, -4.92f, 0};
  Vector3 _unicornFinalScale{1, 1, 1};

  // The ball's path: its start, the rabbit's and the elephant's touch points, its highest point
  // and the time of one bounce.
  static constexpr Vector3 kBallStart{-9.52f, 2.75f, 0};
  static constexpr Vector2 kRabbitPoint{-3.68f, 1.17f};
  static constexpr Vector2 kElephantPoint{3, 0.86f};
  static constexpr float maxBallY = 2.5f;
  static constexpr float ballTouchTime = 1;
  // The whole intro: the delay, the ball, a pause and the logo's jingle.
  static constexpr float kBallRoutineTime = 5.5f;
  static constexpr float kAfterBall = 0.5f;
  static constexpr float kLogoTime = 3;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The intro; `_delay` seconds of music before the ball comes.
  Routine AnimationIn(float _delay);
  // The start pose: logo hidden, play button shrunk and disabled, everyone idle, the unicorn and
  // the ball back at their places.
  void Reset();
  void LogoIn();
  void PlayButtonIn();
  Routine BallIn();

  // The scene the lobby leads to: "Lab" on the first run, else "Washing".
  static const char* NextScene();
  // Replays the intro after a delay of `_delay` seconds, stopping the one that runs.
  void Replay(float _delay);
  bool introRunning() const { return intro_.running(); }
  // True once the ball's gag has played out (the characters are free to answer touches).
  bool GagOver() const { return gagOver_; }

 private:
  Transform* UnicornAnchor() const;
  // Starts a tween and keeps its handle, so that a replay can stop it.
  void Keep(RoutineHandle tween);
  void StopIntro();
  void Boing(SkeletonAnimation* character);
  Routine BoingLater(Ref<SkeletonAnimation> character, float delay);
  Routine EnableButtonLater(float seconds);
  void Play(const AudioClipPtr& clip, bool randomize);

  RoutineHandle intro_;
  bool gagOver_ = false;
  std::vector<RoutineHandle> tweens_;
};
