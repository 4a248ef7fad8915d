#pragma once
// Step: the base behaviour of one step of a multi-step sequence (a screen or stage that is shown,
// offers a hand tutorial and is hidden again). It shows and hides the step's elements around two
// animations that a concrete step supplies, and starts the step's hand tutorial.
//
// Every step starts hidden. Run its sequences from a routine of another behaviour:
//   co_await step->StartStep();   // shown, entry animation played, tutorial started
//   co_await step->EndStep();     // exit animation played, step hidden
// The hand tutorial is not stopped by EndStep; a derived step calls StopHandCoroutine when it must.
//
// The step's buttons (_stepButtons) are scene data for derived steps: the base switches nothing on them.

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class HandInvoker;

class Step : public Behaviour {
 public:
  Step() = default;
  // A copy takes the scene data; running routines, and the invoker of the original, stay with it.
  Step(const Step& o);

  int Id = 0;
  std::vector<Ref<GameObject>> _stepElements;
  std::vector<Ref<GameObject>> _stepButtons;
  // Lengths given to the entry and exit animations (absolute values are used).
  float _inAnimationTime = 0;
  float _outAnimationTime = 0;
  // For derived steps: the tutorial hand's object and the command queue that drives it.
  Ref<GameObject> HandObject;
  std::shared_ptr<::HandInvoker> HandInvoker;
  // The running entry animation, exit animation and hand tutorial, or empty.
  RoutineHandle _inAnimationRoutine, _outAnimationRoutine, _handTutorialCoroutine;

  // Hides the step's own object.
  void Awake() override;

  // Shows the step and its elements, plays the entry animation, then starts the hand tutorial.
  virtual Routine StartStep();
  // Plays the exit animation, hides the elements and then the step. The base ignores nextStep.
  virtual Routine EndStep();
  virtual Routine EndStep(int nextStep);

  // Stops the hand tutorial routine if one runs.
  void StopHandCoroutine();

 protected:
  virtual Routine HandTutorial() = 0;
  virtual Routine InAnimationImplementation(float animationTime) = 0;
  virtual Routine OutAnimationImplementation(float animationTime) = 0;

 private:
  Routine InAnimationRoutine(float animationTime);
  Routine ExitRoutine();
  Routine OutAnimationRoutine(float animationTime);
};
