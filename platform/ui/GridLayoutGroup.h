#pragma once
// Places the children in cells of one size, row by row from the top left, `spacing` apart. The
// number of columns is fixed, follows from a fixed number of rows, or (Flexible) is as many as
// fit the width.

#include <vector>

#include "platform/ui/LayoutGroup.h"

class GridLayoutGroup : public LayoutGroup {
  COMPONENT(GridLayoutGroup)

 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Arrange(RectTransform& self) override;
  Vector2 PreferredSize(RectTransform& self) override;

  // Columns used for `count` children in a rectangle of this width.
  int ColumnsFor(int count, float width) const;

 private:
  std::vector<RectTransform*> children_;  // scratch, kept between frames
};
