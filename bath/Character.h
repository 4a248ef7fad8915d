#pragma once
// The bathed character and its two companions.
//
// Character: the figure in the tub. Everything in the bath changes its pose and voice through these
// operations, never through the skeleton itself. Track 0 carries the body and face reactions, track 1
// a coating ("mud" from the start, "ice", "slime"), track 2 the showers' accessories ("scubaglasses").
// It also plays the snowball game of the ice show: it throws snowballs at the screen over and over,
// and answers the player's balls that hit or miss it (Hit).
//
// BathTubCharacter: the tub's own little figure, looping "idle" from its creation.
// FaceCollision: the character's face, which flinches when a ball tagged "Ball" bounces into it
// (once a second at most).

#include <string>
#include <vector>

#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/render/TrailRenderer.h"

class Character : public Behaviour {
  COMPONENT(Character)

 public:
  // The snowball's flight: up to kBallTop and down to kBallLanding while it grows towards the viewer.
  static constexpr float kThrowWindUp = 0.3f;
  static constexpr float kBallFlight = 0.5f;
  static constexpr float kBallScale = 12;
  static constexpr float kBallTop = 4;
  static constexpr float kBallLanding = 1;
  static constexpr float kBallX = 0.1f;
  static constexpr float kLandingSlack = 1e-3f;
  static constexpr float kHitWait = 0.3f;
  static constexpr float kAnswerTime = 1;
  static constexpr float kMudFade = 0.5f;

  Character() = default;
  // A copy finds its own collider and skeleton when it wakes and runs no routine of the original.
  Character(const Character& o) = default;

  bool _canHit = false;
  // The snow game is on: from StartHit until StopHitAndClear. A ball's answer (Hit) starts the
  // throwing again only while it is on, so a ball landing during the snow show's exit throws no more.
  bool _snowGameOn = false;
  // Shortest (x) and longest (y) pause before each throw, in seconds.
  Vector2 _rangeTime{2, 4};
  // Scene values that no code reads.
  Vector2 _rangeTimeBall, _scaleMinMax;
  // The snowball thrown at the screen.
  Ref<GameObject> _prefab;
  // The pink flash of a snowball landing on the screen.
  Color c1{0.92156863f, 0.7490196f, 0.85490197f, 0};
  Color c2{0.92156863f, 0.7490196f, 0.85490197f, 1};
  AudioClipPtr _throwBallHit;
  // The voice sets.
  std::vector<AudioClipPtr> _laughs, _sad, _scare, _yeahs, _surprise, _ohs, _disgust, _rainbows, _waws, _glups;
  Ref<TrailRenderer> _trailLeft, _trailRight;
  Ref<CapsuleCollider2D> _coll;
  Ref<SkeletonAnimation> _skeleton;
  RoutineHandle throwRoutine;
  // Track-0 animation saved by the last shower reaction.
  std::string previous;

  void Awake() override;

  // Replaces what plays on `track` by `setName` now.
  void SetReaction(const std::string& setName, bool loop, int track);
  // Queues `addName` on `track` after its last entry; delay 0 starts it when that entry has played once.
  void AddReaction(const std::string& addName, bool loop, int delay, int track);
  // The animation now playing on track 0, or "" when the track is empty.
  std::string GetCurrentReaction();
  // The coating on track 1 fades out over half a second.
  void RemoveMud();
  void StartShowerReaction(const std::string& reaction, int track);
  void EndShowerReaction();
  void ModifySlot(const std::string& slotName, int alpha);
  // Clears the track and puts the whole skeleton back into its setup pose.
  void ResetTrack(int track);
  void TrailActivation(bool val, float timeToActiveDelay, float timeToDesactive);

  // The snowball game: StartHit (re)starts the one throwing loop; StopHitAndClear ends the game.
  void StartHit();
  void StopHitAndClear();
  // The answer to a ball the player threw: hit or missed, in the slime or the snow game.
  Routine Hit(bool hit, bool isSlime);

  void SoundLaugh() { PlayVoice(_laughs); }
  void SoundSad() { PlayVoice(_sad); }
  void SoundScare() { PlayVoice(_scare); }
  void SoundYeah() { PlayVoice(_yeahs); }
  void SoundSurprise() { PlayVoice(_surprise); }
  void SoundOh() { PlayVoice(_ohs); }
  void SoundDisgust() { PlayVoice(_disgust); }
  void SoundRainbows() { PlayVoice(_rainbows); }
  void SoundWaws() { PlayVoice(_waws); }
  void SoundGlups() { PlayVoice(_glups); }

 private:
  void StopHit();
  void ClearSnowBalls();
  Routine TrailRoutine(bool val, float timeToActiveDelay, float timeToDesactive);
  Routine StartHitRoutine();
  void SetTrails(bool on);
  // One clip of the set, chosen at random; an empty set stays silent.
  static void PlayVoice(const std::vector<AudioClipPtr>& set);
};

class BathTubCharacter : public Behaviour {
  COMPONENT(BathTubCharacter)

 public:
  BathTubCharacter() { receivesUpdates_ = false; }
  Ref<SkeletonAnimation> _skeletonObject;
  void Awake() override;
};

class FaceCollision : public Behaviour {
  COMPONENT(FaceCollision)

 public:
  // Real seconds before the face reacts again.
  static constexpr float kRearm = 1;

  FaceCollision() { receivesUpdates_ = false; }
  bool _canCollide = true;
  AudioClipPtr _impactSFX;
  void OnCollisionEnter2D(const Collision2D& collision) override;
};
