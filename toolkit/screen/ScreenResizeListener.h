#pragma once
// Relays the camera-resize notice to scene actions while enabled.

#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"

class ScreenResizeListener : public Behaviour {
  COMPONENT(ScreenResizeListener)

 public:
  ScreenResizeListener() { receivesUpdates_ = false; }

  EventList OnResizeScreen;

  void OnEnable() override;
  void OnDisable() override;

 private:
  int subscription_ = 0;
};
