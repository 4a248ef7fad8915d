#pragma once
// ParentalControl: the gate in front of grown-up actions. It asks a multiplication of two factors
// drawn from [minOperand, maxOperand); a right answer of at most two digits runs the stored action
// 0.42 s (real time) later and closes the gate; a wrong one clears the digits and keeps the question.
// The close key and the back key close it without running the action.

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;

class ParentalControl : public Behaviour {
  COMPONENT(ParentalControl)

 public:
  using Action = std::function<void()>;

  // True while a gate exists.
  static bool parentalControlOpened;
  // Run when the answer is right; cleared by every close.
  static Action solutionCallback;

  Ref<Text> operationText;
  Ref<Text> resultText;
  int minOperand = 2;
  int maxOperand = 10;
  int operand1 = 0, operand2 = 0;
  int operationResult = 0;
  int temporaryResult = -1;
  int index = 0;

  // The wait between a right answer and its action.
  static constexpr float kSolvedDelay = 0.42f;

  // True while a gate is open, and for the rest of the frame in which one closed: a back key that
  // closes the gate is not seen again by the shop behind it in the same frame.
  static bool OpenThisFrame();

  // Factor ranges that are empty or whose products need more than two digits cannot be answered.
  static bool IsAnswerableRange(int minOperand, int maxOperand);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void CallbackNumber(int value);
  void CallbackRestart();
  void CallbackCheck();
  void CallbackClose();

 private:
  void Refresh();
  Routine Solved();
  // After a right answer the keypad waits for the gate to close.
  bool solving_ = false;
  bool closed_ = false;
  static int closedFrame_;
};
