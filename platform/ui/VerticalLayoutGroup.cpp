/*
 * Stacks the children from top to bottom and reports the size such a stack needs. Arrange and
 * PreferredSize both take heights from ChildSize, so the measured and the placed stack agree. Each
 * refills the shared children_ list first, so neither relies on the other having run.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

Vector2 VerticalLayoutGroup::ChildSize(RectTransform& child, float availableWidth) const {
  Vector2 current = ChildCurrentSize(child);
  Vector2 preferred = (childControlWidth || childControlHeight) ? ChildPreferredSize(child) : current;
  Vector2 size;
  // Expanding does not squeeze a child below its preferred width: 80 available and 100 preferred
  // gives 100.
  size.x = childControlWidth ? (childForceExpandWidth ? std::max(availableWidth, preferred.x) : preferred.x) : current.x;
  size.y = childControlHeight ? preferred.y : current.y;
  return size;
}

void VerticalLayoutGroup::Arrange(RectTransform& self) {
  CollectChildren(self, children_);
  const Rect r = self.rect();
  const float availableW = r.width - padding.left - padding.right;
  const float availableH = r.height - padding.top - padding.bottom;
  float total = 0;
  for (size_t i = 0; i < children_.size(); ++i) total += ChildSize(*children_[i], availableW).y + (i ? spacing : 0);
  // The total has to be known before the first child is placed. Heights 20 and 30 with spacing 5
  // make 55; with 100 available and AlignY of 0.5, the stack starts 22.5 below the top padding.
  float top = padding.top + (availableH - total) * AlignY();
  for (RectTransform* child : children_) {
    Vector2 size = ChildSize(*child, availableW);
    float left = padding.left + (availableW - size.x) * AlignX();
    child->DriveTo(left, top, size);
    top += size.y + spacing;
  }
}

Vector2 VerticalLayoutGroup::PreferredSize(RectTransform& self) {
  CollectChildren(self, children_);
  const float availableW = self.rect().width - padding.left - padding.right;
  float width = 0, height = 0;
  for (size_t i = 0; i < children_.size(); ++i) {
    Vector2 size = ChildSize(*children_[i], availableW);
    // A child stretched to the width asks for no width of its own.
    width = std::max(width, childControlWidth && childForceExpandWidth ? ChildPreferredSize(*children_[i]).x : size.x);
    height += size.y + (i ? spacing : 0);
  }
  return {width + padding.left + padding.right, height + padding.top + padding.bottom};
}
