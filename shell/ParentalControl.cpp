/*
 * Builds an answer from key presses and compares it with a random product. CallbackNumber and
 * CallbackRestart edit temporaryResult and index; CallbackCheck either clears them or starts
 * Solved, which runs solutionCallback and then closes. CallbackClose is the common way out, and
 * OnDestroy covers removal from outside.
 */
#include "shell/ParentalControl.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

bool ParentalControl::parentalControlOpened = false;
ParentalControl::Action ParentalControl::solutionCallback;
int ParentalControl::closedFrame_ = -1;

bool ParentalControl::OpenThisFrame() { return parentalControlOpened || closedFrame_ == Time::frameCount(); }

bool ParentalControl::IsAnswerableRange(int minOperand, int maxOperand) {
  if (maxOperand <= minOperand || minOperand < 0) return false;
  int largest = maxOperand - 1;
  // The upper bound is exclusive: 10 gives a largest factor of 9 and 81 fits, while 11 gives 100
  // and is refused.
  return largest * largest <= 99;
}

void ParentalControl::Awake() { parentalControlOpened = true; }

void ParentalControl::Start() {
  if (!IsAnswerableRange(minOperand, maxOperand)) {
    Log::Error("ParentalControl: factors from " + std::to_string(minOperand) + " below " +
               std::to_string(maxOperand) + " cannot be answered in two digits; the gate closes");
    CallbackClose();
    return;
  }
  operand1 = Random::Range(minOperand, maxOperand);
  operand2 = Random::Range(minOperand, maxOperand);
  operationResult = operand1 * operand2;
  temporaryResult = -1;
  Refresh();
}

void ParentalControl::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) CallbackClose();
}

void ParentalControl::OnDestroy() {
  // A scene load that takes the gate away closes it too.
  if (!closed_) {
    // Skipped after CallbackClose, so a late destruction cannot wipe the flag and callback of a
    // gate opened since.
    parentalControlOpened = false;
    solutionCallback = nullptr;
  }
}

void ParentalControl::Refresh() {
  if (operationText) operationText->text = std::to_string(operand1) + " x\n" + std::to_string(operand2) + " =";
  if (resultText) resultText->text = temporaryResult == -1 ? "" : std::to_string(temporaryResult);
}

void ParentalControl::CallbackNumber(int value) {
  if (solving_ || closed_) return;
  if (temporaryResult == -1) temporaryResult = 0;
  if (index > 1) return;
  // Pressing 4 and then 2 gives 4 + 0 * 1 = 4, then 2 + 4 * 10 = 42; a third press finds index at
  // 2 and is ignored.
  int power = index == 0 ? 1 : 10;
  temporaryResult = value + temporaryResult * power;
  Refresh();
  ++index;
}

void ParentalControl::CallbackRestart() {
  if (solving_ || closed_) return;
  temporaryResult = -1;
  index = 0;
  Refresh();
}

void ParentalControl::CallbackCheck() {
  if (solving_ || closed_) return;
  if (temporaryResult == operationResult) {
    solving_ = true;
    StartRoutine(Solved());
  } else {
    CallbackRestart();
  }
}

Routine ParentalControl::Solved() {
  co_await WaitRealtime(kSolvedDelay);
  // If Escape closes the gate during the delay, the callback is already empty and nothing runs.
  Action action = std::move(solutionCallback);
  solutionCallback = nullptr;
  if (action) action();
  CallbackClose();
}

void ParentalControl::CallbackClose() {
  if (closed_) return;
  closed_ = true;
  solutionCallback = nullptr;
  parentalControlOpened = false;
  closedFrame_ = Time::frameCount();
  Destroy(gameObject());
}
