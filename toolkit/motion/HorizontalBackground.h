#pragma once
// HorizontalBackground: on the first frame, stretches its sprite horizontally so that it spans
// exactly the width the main camera shows.

#include "platform/core/Behaviour.h"

class HorizontalBackground : public Behaviour {
  COMPONENT(HorizontalBackground)

 public:
  HorizontalBackground() { receivesUpdates_ = false; }
  void Start() override;
};
