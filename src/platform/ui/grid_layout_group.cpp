/*
 * Computes a grid from the number of active child rectangles and writes each one's anchoring. A
 * first pass counts the cells, from which the columns, rows and the size of the used block follow;
 * a second pass places the children in sibling order. Both passes must pick children by the same
 * test, or the indices would not match the count. Settings are read afresh at each layout, so a
 * changed value shows at the next one.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace vellomar {

void GridLayoutGroup::LayoutChildren() {
  if (!isActiveAndEnabled()) return;
  auto* self = dynamic_cast<RectTransform*>(&transform());
  if (self == nullptr) return;
  // Laid out every frame: the cells are walked in place, twice, rather than gathered.
  const auto cellOf = [](Transform* child) -> RectTransform* {
    // Inactive children take no cell, so the later ones close the gap.
    auto* rect = dynamic_cast<RectTransform*>(child);
    return rect != nullptr && rect->gameObject().activeSelf() ? rect : nullptr;
  };
  int count = 0;
  for (Transform* child : self->children()) {
    if (cellOf(child) != nullptr) ++count;
  }
  // Past this point count is at least 1, which the clamps below need for a valid upper bound.
  if (count == 0) return;

  const Rect area = self->rect();
  const Vec2 step = _cellSize + _spacing;
  // Columns and rows the grid has room for, or as the constraint fixes them.
  int columns = 1;
  int rows = 1;
  if (_constraint == Constraint::FixedColumnCount) {
    columns = _constraintCount;
    // Division rounded up: 7 cells in 3 columns need (7 + 2) / 3 = 3 rows.
    rows = (count + columns - 1) / columns;
  } else if (_constraint == Constraint::FixedRowCount) {
    rows = _constraintCount;
    columns = (count + rows - 1) / rows;
  } else {
    const float width = area.width - _padding.left - _padding.right;
    const float height = area.height - _padding.top - _padding.bottom;
    // n cells have only n - 1 gaps, so one spacing is added before dividing by the step: width
    // 320, cell 100 and spacing 10 give 330 / 110 = 3 columns. The 0.001 keeps an exact fit from
    // being rounded down a column.
    columns = step.x > 0.f ? std::max(1, static_cast<int>(std::floor((width + _spacing.x + 0.001f) / step.x)))
                           : count;
    rows = step.y > 0.f ? std::max(1, static_cast<int>(std::floor((height + _spacing.y + 0.001f) / step.y)))
                        : count;
  }

  const bool horizontal = _startAxis == Axis::Horizontal;
  const int perLine = std::max(1, horizontal ? columns : rows);
  const int lines = (count + perLine - 1) / perLine;
  // Only columns and rows in use count towards the aligned block: 2 cells in a row with room for 5
  // make a block 2 wide.
  const int actualColumns = horizontal ? std::clamp(columns, 1, count) : std::clamp(columns, 1, lines);
  const int actualRows = horizontal ? std::clamp(rows, 1, lines) : std::clamp(rows, 1, count);

  // The block of used cells is aligned inside the padded area by the child alignment.
  const Vec2 required{actualColumns * _cellSize.x + (actualColumns - 1) * _spacing.x,
                      actualRows * _cellSize.y + (actualRows - 1) * _spacing.y};
  const Vec2 available{area.width - _padding.left - _padding.right,
                       area.height - _padding.top - _padding.bottom};
  const float startX = _padding.left + (available.x - required.x) * HorizontalFraction(_childAlignment);
  const float startY = _padding.top + (available.y - required.y) * VerticalFractionFromTop(_childAlignment);
  const bool fromRight = _startCorner == Corner::UpperRight || _startCorner == Corner::LowerRight;
  const bool fromBottom = _startCorner == Corner::LowerLeft || _startCorner == Corner::LowerRight;

  int i = -1;
  for (Transform* child : self->children()) {
    RectTransform* placed = cellOf(child);
    if (placed == nullptr) continue;
    ++i;
    int column = horizontal ? i % perLine : i / perLine;
    int row = horizontal ? i / perLine : i % perLine;
    // Mirrored within the used columns, so a short last row starts at the right edge of the block.
    if (fromRight) column = actualColumns - 1 - column;
    if (fromBottom) row = actualRows - 1 - row;
    RectTransform& cell = *placed;
    // Cells hang from the top-left corner: x grows right, y grows down.
    const Vec2 pivot = cell.pivot();
    RectAnchoring anchoring = cell.anchoring();
    anchoring.anchorMin = {0.f, 1.f};
    anchoring.anchorMax = {0.f, 1.f};
    anchoring.sizeDelta = _cellSize;
    // The offset leads to the cell's pivot, not its corner: with startX 10, step 110, cell width
    // 100 and pivot 0.5, column 1 lands at 10 + 110 + 50 = 170.
    anchoring.anchoredPosition = {startX + column * step.x + _cellSize.x * pivot.x,
                                  -(startY + row * step.y + _cellSize.y * (1.f - pivot.y))};
    cell.SetAnchoring(anchoring);
  }
}

}  // namespace vellomar
