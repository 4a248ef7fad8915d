#pragma once
// Sizes its element to what its content asks for (the layout group's preferred size, else the
// graphic's), along the chosen axes: a scroll list's content grows with its items.

#include "platform/core/Behaviour.h"

class ContentSizeFitter : public Behaviour {
  COMPONENT(ContentSizeFitter)

 public:
  ContentSizeFitter() { receivesUpdates_ = false; }

  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};
