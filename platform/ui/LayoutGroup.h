#pragma once
// Base of the components that arrange their children (VerticalLayoutGroup, GridLayoutGroup).
// The interface system calls Arrange on every frame's layout, before it lays out the children:
// each arranged child is anchored at the top-left corner of this element and given its place and
// size. Children that are inactive, have no RectTransform or whose LayoutElement says
// ignoreLayout are left alone.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Rect.h"

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Behaviour {
 public:
  LayoutGroup() { receivesUpdates_ = false; }

  RectOffset padding;
  // Where the block of children sits when it does not fill the element.
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children inside `self`'s current rectangle.
  virtual void Arrange(RectTransform& self) = 0;
  // The size that holds every child (for content size fitting).
  virtual Vector2 PreferredSize(RectTransform& self) = 0;

  // The preferred size of a child: its LayoutElement's, else what its graphic or its own layout
  // group asks for, else zero; never below the LayoutElement's minimum.
  static Vector2 ChildPreferredSize(RectTransform& child);
  // The size a child has now.
  static Vector2 ChildCurrentSize(const RectTransform& child);

 protected:
  // The children this group arranges, in order.
  void CollectChildren(RectTransform& self, std::vector<RectTransform*>& out) const;
  // 0, 0.5 or 1 for the alignment's horizontal and vertical (from the top) part.
  float AlignX() const;
  float AlignY() const;
};
