#pragma once
// Settings for a whole branch of an interface: its opacity multiplies into every element below
// (nested groups multiply), and it can make the branch ignore the pointer or refuse clicks.

#include "platform/core/Behaviour.h"

class CanvasGroup : public Behaviour {
  COMPONENT(CanvasGroup)

 public:
  CanvasGroup() { receivesUpdates_ = false; }

  float alpha = 1;
  // Buttons below may be clicked.
  bool interactable = true;
  // Elements below take the pointer (and keep it from what lies behind).
  bool blocksRaycasts = true;
  // Start afresh here instead of combining with the groups above.
  bool ignoreParentGroups = false;
};
