#pragma once
// The transition's loading indicator: turns clockwise in steps of `angle` degrees every `time`
// seconds, at most one step per frame (a long frame is caught up over the following frames).

#include "platform/core/Behaviour.h"

class LoadingGif : public Behaviour {
  COMPONENT(LoadingGif)

 public:
  float angle = 30;
  float time = 0.1f;
  float t = 0;

  void Update() override;
};
