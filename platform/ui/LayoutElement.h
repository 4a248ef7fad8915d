#pragma once
// What a child tells the layout group that arranges it: sizes it asks for, or to be left alone.
// An object without a RectTransform gets one of zero size when the element wakes, so plain scene
// objects (sprites with their own colliders) can be put into a laid-out list.

#include "platform/core/Behaviour.h"

class LayoutElement : public Behaviour {
  COMPONENT(LayoutElement)

 public:
  LayoutElement() { receivesUpdates_ = false; }

  bool ignoreLayout = false;
  // Negative: not set.
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;

  void Awake() override;
};
