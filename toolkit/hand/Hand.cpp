/*
 * Plays the hand's gestures and moves its transform. The four gesture methods share Gesture, which
 * waits and then calls PlayAnimation on the skeleton found by Awake. Movement is separate: Travel
 * keeps its tween handle so that StopActiveCoroutine can end it, while Teleport has no tween to
 * stop.
 */
#include "toolkit/hand/Hand.h"

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "toolkit/tween/CodeAnimation.h"

void Hand::Awake() {
  Transform* first = transform()->GetChild(0);
  SkeletonAnimation* skeleton = first ? first->GetComponent<SkeletonAnimation>() : nullptr;
  if (!skeleton) {
    Log::Error("Hand: the hand needs a skeletal animation on the first child of \"" + gameObject()->name + "\"");
    // _skeletonAnimation stays empty, so gestures still take their delay but PlayAnimation does
    // nothing.
    return;
  }
  _skeletonAnimation = skeleton;
}

void Hand::PlayAnimation(const char* animation) const {
  if (SkeletonAnimation* skeleton = _skeletonAnimation.get())
    skeleton->AnimationState().SetAnimation(0, animation, false);
}

// The routine may run nested in another object's routine: `self` notices the hand's end.
Routine Hand::Gesture(const char* animation) {
  Ref<Hand> self(this);
  co_await Wait(kGestureDelay);
  if (self) self->PlayAnimation(animation);
}

Routine Hand::Click() { return Gesture("click"); }
Routine Hand::Hold() { return Gesture("in"); }
Routine Hand::Release() { return Gesture("out"); }
// Idle plays the same animation as Release, so an idle hand is an open one only as far as "out"
// shows it.
Routine Hand::Idle() { return Gesture("out"); }

RoutineHandle Hand::Travel(Transform* hand, float time, Vector2 destination) {
  _activeCoroutine = CodeAnimation::Animate(hand, time, CodeAnimation::CurveType::OUT_QUAD, {.x = destination.x, .y = destination.y});
  return _activeCoroutine;
}

Routine Hand::Teleport(Transform* hand, Vector2 destination) {
  if (hand) hand->SetPosition({destination.x, destination.y, 0});
  // Gives the jump one frame before a waiting command goes on.
  co_await NextFrame();
}

void Hand::StopActiveCoroutine() {
  if (_activeCoroutine) {
    CodeAnimation::Stop(_activeCoroutine);
    // Forgetting the handle makes a second call do nothing.
    _activeCoroutine.Reset();
  }
}
