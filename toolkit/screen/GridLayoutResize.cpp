/*
 * Derives the cell size from the grid's current width and the proportions Awake takes from
 * cellSize, so UpdateSize must run again after the width changes.
 */
#include "toolkit/screen/GridLayoutResize.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace {
std::string Number(float v) { return Numbers::ShortestText(v); }
}  // namespace

void GridLayoutResize::Awake() {
  if (!rt) rt = GetComponent<RectTransform>();
  if (!layout) layout = GetComponent<GridLayoutGroup>();
  // A design cell of zero height counts as square, which avoids dividing by zero.
  ra = cellSize.y != 0 ? cellSize.x / cellSize.y : 1;
  Log::Warning("GridLayoutResize\n" + Number(cellSize.x) + "\n" + Number(cellSize.y) + "\n" + Number(ra));
  UpdateSize();
}

void GridLayoutResize::UpdateSize() {
  if (!rt || !layout || cols <= 0 || ra == 0) return;
  // Each column gives up one spacing: a width of 630 with 3 columns and spacing 10 makes cells 200
  // wide, and 100 high at a ratio of 2.
  const float cellWidth = rt->rect().width / cols - layout->spacing.x;
  const float cellHeight = cellWidth / ra;
  layout->cellSize = {cellWidth, cellHeight};
  if (resizeWidthChildren) {
    const float n = static_cast<float>(transform()->childCount());
    if (vertical) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, (cellHeight + layout->spacing.y) * n / cols);
    if (horizontal && rows > 0)
      rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, (cellWidth + layout->spacing.x) * n / rows);
  }
  finished = true;
}
