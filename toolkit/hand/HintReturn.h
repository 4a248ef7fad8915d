#pragma once
// HintReturn: the tutorial hand steps aside while the child acts and comes back when the child
// hesitates. A press anywhere hides the hand's picture (its first child); once no finger has been
// down for kReturnAfter seconds it shows again. The hand's own routines go on meanwhile, so it
// comes back wherever its tutorial has moved it, showing the move still to make. The tutorial that
// owns the hand removes it when the move is made.

#include "platform/core/Behaviour.h"

class HintReturn : public Behaviour {
  COMPONENT(HintReturn)

 public:
  static constexpr float kReturnAfter = 6;

  void Update() override;

  // Shows the hand at once (a new move to show) and starts the clock again.
  void ShowNow();
  bool Shown() const { return shown_; }
  // Seconds since the last finger was lifted (0 while one is down).
  float Idle() const { return idle_; }

 private:
  void SetShown(bool shown);

  float idle_ = 0;
  bool shown_ = true;
};
