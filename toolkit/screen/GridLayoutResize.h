#pragma once
// GridLayoutResize: sizes the cells of a user-interface grid to the grid's width, keeping the
// design cell's proportions: cols cells (less the spacing) fill the width. Optionally it also
// sizes the grid itself to hold all its children.

#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"

class GridLayoutResize : public Behaviour {
  COMPONENT(GridLayoutResize)

 public:
  GridLayoutResize() { receivesUpdates_ = false; }

  int rows = 1;
  int cols = 1;
  bool resizeWidthChildren = false;
  bool vertical = false;
  bool horizontal = false;
  bool finished = false;
  Ref<RectTransform> rt;
  Ref<GridLayoutGroup> layout;
  // The design cell size, and its aspect (width / height).
  Vector2 cellSize{100, 100};
  float ra = 1;

  void Awake() override;
  // Resizes the cells (and, with resizeWidthChildren, the grid).
  void UpdateSize();
};
