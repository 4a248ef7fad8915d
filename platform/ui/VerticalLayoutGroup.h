#pragma once
// Stacks the children from the top down, `spacing` apart, inside the padding. Children keep their
// own size unless the group controls it (then they get their preferred size, or the full width
// with childForceExpandWidth).

#include <vector>

#include "platform/ui/LayoutGroup.h"

class VerticalLayoutGroup : public LayoutGroup {
  COMPONENT(VerticalLayoutGroup)

 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;

  void Arrange(RectTransform& self) override;
  Vector2 PreferredSize(RectTransform& self) override;

 private:
  Vector2 ChildSize(RectTransform& child, float availableWidth) const;
  std::vector<RectTransform*> children_;  // scratch, kept between frames
};
