#pragma once
// ControllerBorrar: a developer aid of the test bench, beside its scenes. Every frame: a released
// pointer bursts the celebration particles (with sound) at the world point under it; the released
// key G flashes the wrong-move overlay (with sound); the released key C starts the count-down.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "shell/FullScreenCountDown.h"

class ControllerBorrar : public Behaviour {
  COMPONENT(ControllerBorrar)

 public:
  Ref<FullScreenCountDown> countDown;

  void Update() override;
};
