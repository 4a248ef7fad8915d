/*
 * Runs the show and hide sequences of a step as routines that await one another. Each animation
 * gets a wrapper routine whose handle sits in a member while it runs, and the calling sequence
 * waits on that wrapper. Entry ends by launching the tutorial without waiting for it; exit hides
 * the elements first and the step's own object last.
 */
#include "toolkit/level/Step.h"

#include <cmath>

Step::Step(const Step& o)
    : Behaviour(o),
      Id(o.Id),
      _stepElements(o._stepElements),
      _stepButtons(o._stepButtons),
      _inAnimationTime(o._inAnimationTime),
      _outAnimationTime(o._outAnimationTime),
      HandObject(o.HandObject) {}

void Step::Awake() { gameObject()->SetActive(false); }

namespace {
void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const auto& o : objects)
    if (o) o->SetActive(active);
}
// A routine that ended while it was being started leaves no handle behind.
void ForgetIfDone(RoutineHandle& h) {
  // A routine that finishes at once resets the member before StartRoutine returns, and the
  // assignment then puts the finished handle back.
  if (h.done()) h.Reset();
}
}  // namespace

// The sequences run as nested routines of their caller; `self` notices the step's end between waits.

Routine Step::StartStep() {
  Ref<Step> self(this);
  gameObject()->SetActive(true);
  SetAllActive(_stepElements, true);
  _inAnimationRoutine = StartRoutine(InAnimationRoutine(std::fabs(_inAnimationTime)));
  ForgetIfDone(_inAnimationRoutine);
  // Waits on a copy, since the wrapper resets the member itself before it ends.
  co_await RoutineHandle(_inAnimationRoutine);
  // The step may be destroyed or hidden during the wait; then no tutorial starts.
  if (!self || !gameObject()->activeInHierarchy()) co_return;
  _handTutorialCoroutine = StartRoutine(HandTutorial());
  ForgetIfDone(_handTutorialCoroutine);
}

Routine Step::InAnimationRoutine(float animationTime) {
  co_await InAnimationImplementation(animationTime);
  _inAnimationRoutine.Reset();
}

Routine Step::EndStep() { co_await ExitRoutine(); }

Routine Step::EndStep(int /*nextStep*/) { co_await ExitRoutine(); }

Routine Step::ExitRoutine() {
  Ref<Step> self(this);
  _outAnimationRoutine = StartRoutine(OutAnimationRoutine(std::fabs(_outAnimationTime)));
  ForgetIfDone(_outAnimationRoutine);
  co_await RoutineHandle(_outAnimationRoutine);
  if (!self) co_return;
  gameObject()->SetActive(false);
}

Routine Step::OutAnimationRoutine(float animationTime) {
  co_await OutAnimationImplementation(animationTime);
  _outAnimationRoutine.Reset();
  SetAllActive(_stepElements, false);
}

void Step::StopHandCoroutine() {
  if (_handTutorialCoroutine) {
    _handTutorialCoroutine.Stop();
    _handTutorialCoroutine.Reset();
  }
}
