/*
 * Runs the phases of a bath show as routines and offers two tutorial hands to the shows built on
 * it. PlayAnimation awaits the entry and then the idle, keeping both handles so that StopAnimation
 * can cut either short before it runs the exit. The exit ends by destroying the show's object, so
 * a stopped show isn't played again. The controller is shared state that may be absent, so it is
 * looked up and checked at each use.
 */
#include "effects/BathSaltAnimation.h"

#include <memory>

#include "app/ManagerSound.h"
#include "bath/BathManager.h"
#include "bath/Character.h"
#include "bath/Controller.h"
#include "bath/ShowerManager.h"
#include "platform/base/Log.h"
#include "toolkit/hand/Command.h"
#include "toolkit/hand/Hand.h"
#include "toolkit/hand/HandInvoker.h"
#include "toolkit/tween/CodeAnimation.h"

namespace {
// Null when there is no controller. Fetch it again after a wait instead of keeping the pointer
// across it.
Washing::Controller* Bath() { return Washing::Controller::controller.get(); }
}  // namespace

Routine BathSaltAnimation::PlayAnimation() {
  Log::Info(std::string("show started: ") + TypeName());
  if (_music) {
    ManagerSound::PlayMusic(_music, true);
  } else if (Washing::Controller* c = Bath()) {
    ManagerSound::PlayMusic(c->backgroundSound, false);
  }
  // The product that started this routine may outlive the show: a show destroyed meanwhile ends
  // its entry's wait, and then nothing of it may be touched.
  const Ref<BathSaltAnimation> self(this);
  _animationInCoroutine = StartRoutine(AnimationIn());
  co_await _animationInCoroutine;
  if (!self || _stopped) co_return;
  _animationIdleCoroutine = StartRoutine(AnimationIdle());
  co_await _animationIdleCoroutine;
}

// The flag goes up before the handles are stopped, so PlayAnimation finds it set whenever its wait
// on the entry ends. Only tweens passed to Register are stopped here; contact routines are not.
Routine BathSaltAnimation::StopAnimation() {
  _stopped = true;
  _animationInCoroutine.Stop();
  _animationIdleCoroutine.Stop();
  for (RoutineHandle& tween : _animationCoroutines) CodeAnimation::Stop(tween);
  _animationCoroutines.clear();
  RoutineHandle exit = StartRoutine(AnimationOut());
  co_await exit;
}

// The handle is local, so overlapping contacts each wait for their own effect and none overwrites
// another's.
Routine BathSaltAnimation::PlayContact() {
  RoutineHandle h = StartRoutine(ContactEffectIn());
  co_await h;
}

Routine BathSaltAnimation::PlayStayContact() {
  RoutineHandle h = StartRoutine(ContactEffectStay());
  co_await h;
}

Routine BathSaltAnimation::StopContact() {
  RoutineHandle h = StartRoutine(ContactEffectOut());
  co_await h;
}

// "none" marks a show without a resting animation of its own; its character goes back to "idle".
void BathSaltAnimation::ResetAnim() {
  Washing::Controller* c = Bath();
  if (!c || !c->Character) return;
  c->Character->SetReaction(_idleAnim != "none" ? _idleAnim : "idle", true, 0);
}

Routine BathSaltAnimation::AnimationIn() {
  co_await NextFrame();
  if (Washing::Controller* c = Bath()) c->IsChanging = false;
}

Routine BathSaltAnimation::AnimationIdle() { co_await NextFrame(); }

Routine BathSaltAnimation::AnimationOut() {
  if (Washing::Controller* c = Bath()) {
    if (c->BathManager) c->BathManager->ChangeEffect(BathManager::BathItemColor::DEFAULT);
    if (c->Character) c->Character->ResetTrack(1);
  }
  co_await Wait(kExitPause);
  if (Washing::Controller* c = Bath()) c->IsChanging = false;
  // The showers take touches again; they stay blocked until their look next changes.
  ShowerManager::BlockIfAny(false);
  // Comes last because destroying the object also ends its routines. With the pause above, the
  // show goes about 0.4 s after the exit began.
  Destroy(gameObject(), kDestroyDelay);
}

Routine BathSaltAnimation::ContactEffectIn() { co_await NextFrame(); }
Routine BathSaltAnimation::ContactEffectStay() { co_await NextFrame(); }
Routine BathSaltAnimation::ContactEffectOut() { co_await NextFrame(); }

// Set _handEnabled before starting this: if it is false, the wait ends at once and the hand goes
// after the 0.3 s linger. One sweep left and right takes two moves of 0.25 s.
Routine BathSaltAnimation::HandTutorial() {
  Washing::Controller* c = Bath();
  if (!c || !c->HandPrefab) co_return;
  _handObject = Instantiate(c->HandPrefab.get(), kSweepHandStart, Quaternion::identity(), transform());
  Hand* hand = _handObject->GetComponent<Hand>();
  auto invoker = std::make_shared<HandInvoker>(hand);
  invoker->AddCommand(std::make_shared<CommandTravel>(kSweepLeft, kSweepTime, Hand::HandAnimation::Hold));
  invoker->AddCommand(std::make_shared<CommandTravel>(kSweepRight, kSweepTime, Hand::HandAnimation::Hold));
  RoutineHandle loop = StartRoutine(invoker->ExecuteLoop());
  co_await WaitWhile([this] { return _handEnabled; });
  loop.Stop();
  invoker->ClearQueue();
  co_await Wait(kHandLinger);
  // The hand may already have gone during the linger, so the reference is checked again.
  if (_handObject) Destroy(_handObject.get());
  co_await NextFrame();
}

Routine BathSaltAnimation::ClickHandTutorial(float firstWait) {
  co_await Wait(firstWait);
  Washing::Controller* c = Bath();
  if (!c || !c->HandPrefab) co_return;
  _handObject = Instantiate(c->HandPrefab.get(), kClickHandPosition, Quaternion::identity(), transform());
  // Held as a Ref because the hand can be destroyed during the waits below, which then ends the
  // loop.
  Ref<Hand> hand = _handObject->GetComponent<Hand>();
  while (true) {
    // The flag is read once per tap, so the hand can stay up to 0.5 s after it is cleared.
    if (!_handEnabled || !hand) {
      if (_handObject) Destroy(_handObject.get());
      co_return;
    }
    hand->StartRoutine(hand->Click());
    co_await Wait(kClickHandTap);
    if (hand) hand->StartRoutine(hand->Release());
  }
}
