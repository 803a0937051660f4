/*
 * Derives the columns and rows from the number of members and the width, then places each child by
 * its index, row by row. The same counts serve measuring and arranging. Since the columns can
 * depend on the width, the x axis has to be settled before y.
 */
#include "engine/layout/grid_layout.h"

#include <algorithm>

#include "engine/core/describe.h"

namespace Engine {

void GridLayout::Arrange(int axis) const {
  const int columns = CellCounts().x;
  const float start = AlignedStart(axis, MeasureChildren(axis));
  int index = 0;
  for (Node* child : Members()) {
    // With 3 columns, index 5 lands in column 2 of row 1. Without members there are 0 columns, but
    // then the loop never divides.
    const IntVec2 cell{index % columns, index / columns};
    Place(*child, axis, start + static_cast<float>(cell[axis]) * (_cellSize + _spacing)[axis], _cellSize[axis]);
    ++index;
  }
}

float GridLayout::MeasureChildren(int axis) const {
  const int cells = CellCounts()[axis];
  // The last cell has no gap after it: 3 cells of 100 with a spacing of 10 take 320.
  return cells == 0 ? 0 : static_cast<float>(cells) * (_cellSize + _spacing)[axis] - _spacing[axis];
}

IntVec2 GridLayout::CellCounts() const {
  const int count = static_cast<int>(Members().size());
  if (count == 0) return {0, 0};
  // Cells that fill the width exactly must not lose a column to rounding.
  const float fitting = (Room(0) + _spacing.x + 0.01f) / std::max(_cellSize.x + _spacing.x, 1.0f);
  const float wanted = _columns > 0 ? static_cast<float>(_columns) : fitting;
  // At least one column is kept however narrow the node is, and no more than there are children,
  // so alignment sees only columns in use.
  const int columns = wanted >= 1 ? static_cast<int>(std::min(wanted, static_cast<float>(count))) : 1;
  // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
  return {columns, (count + columns - 1) / columns};
}

DESCRIBE(GridLayout) {
  type.Base<LayoutGroup>();
  type.Field("cellSize", &GridLayout::CellSize, &GridLayout::SetCellSize);
  type.Field("spacing", &GridLayout::Spacing, &GridLayout::SetSpacing);
  type.Field("columns", &GridLayout::Columns, &GridLayout::SetColumns);
}

}  // namespace Engine
