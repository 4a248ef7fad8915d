/*
 * Lays children out in equal cells. Arrange and PreferredSize both collect the children first and
 * then take the column count from ColumnsFor, so the height asked for matches the rows that the
 * current width will produce. Placement goes through RectTransform::DriveTo, which takes offsets
 * from the top-left corner.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

int GridLayoutGroup::ColumnsFor(int count, float width) const {
  // At least 1, so that the clamp below has a valid range even without children.
  const int n = std::max(count, 1);
  const int fixed = std::max(constraintCount, 1);
  int columns;
  switch (constraint) {
    case Constraint::FixedColumnCount: columns = fixed; break;
    // Rounds up: 7 children in 2 rows need 4 columns.
    case Constraint::FixedRowCount: columns = (n + fixed - 1) / fixed; break;
    default: {
      float available = width - padding.left - padding.right;
      float step = cellSize.x + spacing.x;
      // The last column has no spacing after it, so one spacing is added before dividing: width
      // 320, cell 100 and spacing 10 give 330 / 110 = 3. The small extra keeps rounding error from
      // losing a column that fits exactly.
      columns = step > 0 ? static_cast<int>(std::floor((available + spacing.x + 1e-3f) / step)) : n;
      break;
    }
  }
  return std::clamp(columns, 1, n);
}

void GridLayoutGroup::Arrange(RectTransform& self) {
  CollectChildren(self, children_);
  const int n = static_cast<int>(children_.size());
  if (n == 0) return;
  const Rect r = self.rect();
  const int columns = ColumnsFor(n, r.width);
  const int rows = (n + columns - 1) / columns;
  const float blockW = columns * cellSize.x + (columns - 1) * spacing.x;
  const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  // Alignment shares out the space left over: a block 320 wide in 400 without padding starts at 40
  // when centred.
  const float left0 = padding.left + (r.width - padding.left - padding.right - blockW) * AlignX();
  const float top0 = padding.top + (r.height - padding.top - padding.bottom - blockH) * AlignY();
  for (int i = 0; i < n; ++i) {
    int column = i % columns, row = i / columns;
    children_[i]->DriveTo(left0 + column * (cellSize.x + spacing.x), top0 + row * (cellSize.y + spacing.y), cellSize);
  }
}

Vector2 GridLayoutGroup::PreferredSize(RectTransform& self) {
  CollectChildren(self, children_);
  const int n = static_cast<int>(children_.size());
  int columns;
  // Flexible asks for a roughly square block, for example 3 columns for 7 children.
  if (constraint == Constraint::Flexible) columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
  else if (constraint == Constraint::FixedColumnCount) columns = std::max(constraintCount, 1);
  else columns = ColumnsFor(n, self.rect().width);
  // Height follows the columns that fit the current width.
  const int fitColumns = ColumnsFor(n, self.rect().width);
  const int rows = n > 0 ? (n + fitColumns - 1) / fitColumns : 0;
  float w = n > 0 ? columns * cellSize.x + (columns - 1) * spacing.x : 0;
  float h = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0;
  return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}
