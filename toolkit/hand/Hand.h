#pragma once
// Hand: the tutorial hand that shows a hesitating child the gesture to make. It plays the hand's
// skeletal animations ("click", "in", "out") on track 0 and moves the hand object.
//
// The SkeletonAnimation sits on the hand object's first child; a hand without one logs an error
// when it is created and plays no animation. The gesture routines wait 0.5 s and then set their
// animation once (skipped quietly if the skeleton has gone meanwhile).

#include "platform/animation/SkeletonAnimation.h"
#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Hand : public Behaviour {
  COMPONENT(Hand)

 public:
  // The gesture a command performs around its movement.
  enum class HandAnimation { Click = 0, ClickAndRelease = 1, Hold = 2, Idle = 3, HoldAndRelease = 4 };

  static constexpr float kGestureDelay = 0.5f;

  Hand() { receivesUpdates_ = false; }
  // A copy finds its own skeletal animation and has no travel of its own.
  Hand(const Hand& o) : Behaviour(o) {}

  // The travel tween in progress, or empty.
  RoutineHandle _activeCoroutine;

  void Awake() override;

  // Each waits 0.5 s of game time, then sets one animation on track 0, not looping.
  Routine Click();    // "click"
  Routine Hold();     // "in"
  Routine Release();  // "out"
  Routine Idle();     // "out"

  // Slides the hand's local position x and y to destination over `time` (OUT_QUAD); the handle is kept
  // in _activeCoroutine and returned.
  RoutineHandle Travel(Transform* hand, float time, Vector2 destination);
  // Puts the hand at the world point (destination, 0) at once, then waits one frame.
  Routine Teleport(Transform* hand, Vector2 destination);
  // Stops the travel tween where it stands and forgets it.
  void StopActiveCoroutine();

  // True when the hand found its skeletal animation and it is still there.
  bool HasSkeletalAnimation() const { return static_cast<bool>(_skeletonAnimation); }

 private:
  Routine Gesture(const char* animation);
  void PlayAnimation(const char* animation) const;

  Ref<SkeletonAnimation> _skeletonAnimation;
};
