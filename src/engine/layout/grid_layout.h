// Gives the children one size and puts them in rows, from the top left.
#pragma once

#include "engine/layout/layout_group.h"

namespace Engine {

class GridLayout final : public LayoutGroup {
 public:
  Vec2 CellSize() const { return _cellSize; }
  void SetCellSize(Vec2 size) { Change(_cellSize, size); }
  Vec2 Spacing() const { return _spacing; }
  void SetSpacing(Vec2 spacing) { Change(_spacing, spacing); }
  // 0 for as many as fit.
  int Columns() const { return _columns; }
  void SetColumns(int columns) { Change(_columns, columns); }

  void Arrange(int axis) const override;

 private:
  float MeasureChildren(int axis) const override;
  // The columns and the rows that have a child.
  IntVec2 CellCounts() const;

  Vec2 _cellSize{100};
  Vec2 _spacing{0};
  int _columns = 0;
};

}  // namespace Engine
