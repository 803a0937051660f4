// The base of the components that place their node's children.
#pragma once

#include <vector>

#include "engine/draw/text.h"
#include "engine/layout/layout_component.h"

namespace Engine {

struct Padding {
  float left = 0, top = 0, right = 0, bottom = 0;

  bool operator==(const Padding&) const = default;
};

class LayoutGroup : public LayoutComponent {
 public:
  Padding GetPadding() const { return _padding; }
  void SetPadding(Padding padding) { Change(_padding, padding); }
  // Where the children go when there is room to spare.
  TextAlign GetAlignment() const { return _alignment; }
  void SetAlignment(TextAlign alignment) { Change(_alignment, alignment); }

  // What the children need, with the padding.
  float Measure(int axis) const { return MeasureChildren(axis) + PaddingAlong(axis); }
  virtual void Arrange(int axis) const = 0;

 protected:
  std::vector<Node*> Members() const;
  // The length inside the padding.
  float Room(int axis) const { return GetNode()->Size()[axis] - PaddingAlong(axis); }
  // Where something of this length starts, by the alignment. Starts count from the padding's left and top.
  float AlignedStart(int axis, float length) const;
  void Place(Node& child, int axis, float start, float length) const;

 private:
  virtual float MeasureChildren(int axis) const = 0;
  float PaddingAlong(int axis) const;

  Padding _padding;
  TextAlign _alignment = TextAlign::TopLeft;
};

}  // namespace Engine
