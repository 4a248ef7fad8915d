#pragma once
// ScrollItemsClip: keeps the scene objects of a scrolling list inside its viewport. On the list's
// content container: every frame, the pictures of its items show only inside the frame's sprite
// masks (the viewport carries one), and an item's touch areas take presses only while its centre lies
// within the viewport's box, so an item scrolled out of sight can't be picked.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/BoxCollider2D.h"

class ScrollItemsClip : public Behaviour {
  COMPONENT(ScrollItemsClip)

 public:
  // The viewport's box: its world bounds are the visible part of the list.
  Ref<BoxCollider2D> _viewport;

  void LateUpdate() override;
};
