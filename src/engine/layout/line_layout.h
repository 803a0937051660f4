// Puts the children in a row from the left, or in a column from the top.
#pragma once

#include "engine/layout/layout_group.h"

namespace Engine {

class LineLayout : public LayoutGroup {
 public:
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { Change(_spacing, spacing); }
  // Makes the children as wide as the column, or as high as the row.
  bool Stretches() const { return _stretch; }
  void SetStretches(bool stretch) { Change(_stretch, stretch); }

  void Arrange(int axis) const override;

 protected:
  explicit LineLayout(int axis) : _axis(axis) {}

 private:
  float MeasureChildren(int axis) const override;
  void ArrangeAlong() const;

  int _axis;
  float _spacing = 0;
  bool _stretch = false;
};

class HorizontalLayout final : public LineLayout {
 public:
  HorizontalLayout() : LineLayout(0) {}
};

class VerticalLayout final : public LineLayout {
 public:
  VerticalLayout() : LineLayout(1) {}
};

}  // namespace Engine
