#pragma once
// BathSaltAnimation: the base of every bath show. A show is an object cloned from a template when its
// product enters the bath; it becomes the controller's SummonedItemAnimation and runs in phases, each a
// routine of the show (destroying the show stops them):
//
//   PlayAnimation   its music (or the level's), then the entry (AnimationIn), then the idle
//   StopAnimation   the next pick: entry and idle stopped, the registered tweens stopped, the exit
//   PlayContact / PlayStayContact / StopContact   a sponge or shampoo touching the character
//
// A show fills the phases in by overriding the eight virtual operations; the base entry waits a frame
// and clears IsChanging, the base exit takes the bath back to its default colour, clears the
// character's coating, clears IsChanging 0.3 s later and destroys the show 0.1 s after that.
// Contact phases may come at any time and in any order, several at once.
//
// Two tutorial hands are offered: HandTutorial (a hand sweeping left and right), and
// ClickHandTutorial (a hand tapping in the middle of the bath), which the bath-salt shows share. Both
// stay while _handEnabled is true.
//
// Every show logs "show started: " + its class name when it starts playing.

#include <string>
#include <vector>

#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Running.h"

class BathSaltAnimation : public Behaviour {
  COMPONENT(BathSaltAnimation)

 public:
  // The exit's pause before IsChanging is cleared, and the show's end after it.
  static constexpr float kExitPause = 0.3f;
  static constexpr float kDestroyDelay = 0.1f;
  // The sweeping hand: where it is made, and its two stops.
  static constexpr Vector3 kSweepHandStart{1, 0, 0};
  static constexpr Vector2 kSweepLeft{-1, 0};
  static constexpr Vector2 kSweepRight{2, 0};
  static constexpr float kSweepTime = 0.25f;
  static constexpr float kHandLinger = 0.3f;
  // The tapping hand of the bath-salt shows.
  static constexpr Vector3 kClickHandPosition{0.2f, -0.5f, 0};
  static constexpr float kClickHandFirstWait = 1;
  static constexpr float kClickHandTap = 0.5f;

  BathSaltAnimation() { receivesUpdates_ = false; }

  // The show's music; none plays the level's background sound.
  AudioClipPtr _music;

  Routine PlayAnimation();
  Routine StopAnimation();
  Routine PlayContact();
  Routine PlayStayContact();
  Routine StopContact();
  // The character back into this show's resting animation.
  virtual void ResetAnim();

  const std::string& idleAnimation() const { return _idleAnim; }
  bool handEnabled() const { return _handEnabled; }
  GameObject* handObject() const { return _handObject.get(); }

 protected:
  virtual Routine AnimationIn();
  virtual Routine AnimationIdle();
  virtual Routine AnimationOut();
  virtual Routine ContactEffectIn();
  virtual Routine ContactEffectStay();
  virtual Routine ContactEffectOut();
  virtual Routine HandTutorial();

  // The tapping hand: after firstWait, a hand at kClickHandPosition taps until _handEnabled is cleared.
  Routine ClickHandTutorial(float firstWait = kClickHandFirstWait);
  // Keeps a tween's handle so that stopping the show stops it.
  void Register(RoutineHandle tween) { _animationCoroutines.push_back(std::move(tween)); }

  // Running state (Running<T>): a template and its clone copy the settings above and below by
  // default, while handles, the hand and the stop flag start empty in every copy.
  Running<std::vector<RoutineHandle>> _animationCoroutines;
  std::string _idleAnim = "none";
  bool _handEnabled = false;
  Running<Ref<GameObject>> _handObject;

 private:
  Running<RoutineHandle> _animationInCoroutine;
  Running<RoutineHandle> _animationIdleCoroutine;
  // Set by StopAnimation: an entry that was stopped is not followed by the idle.
  Running<bool> _stopped = false;
};
