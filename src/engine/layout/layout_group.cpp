/*
 * Supplies what derived groups share: the children that take part, the start that the alignment
 * gives, and the step from a start to an anchored position. A group measures, picks a start for
 * each child and calls Place, one axis at a time.
 */
#include "engine/layout/layout_group.h"

#include "engine/core/describe.h"
#include "engine/layout/layout.h"
#include "engine/layout/layout_item.h"

namespace Engine {

std::vector<Node*> LayoutGroup::Members() const {
  std::vector<Node*> members;
  for (const Handle<Node> child : GetNode()->ChildrenView()) {
    if (LayoutItem::TakesPart(*child)) members.push_back(child.Get());
  }
  return members;
}

float LayoutGroup::AlignedStart(int axis, float length) const {
  // A room of 200, a length of 120 and a share of 0.5 start at 40. Children longer than the room
  // make the start negative.
  return (Room(axis) - length) * SharesOf(_alignment)[axis];
}

void LayoutGroup::Place(Node& child, int axis, float start, float length) const {
  Layout::SetLength(child, axis, length);
  const float whole = GetNode()->Size()[axis];
  // Starts run down from the top but y runs up. In a height of 200 with a top padding of 10, a
  // start of 30 and a length of 50 give a low edge of 110.
  const float low = axis == 0 ? _padding.left + start : whole - _padding.top - start - length;
  const float pivot = child.Pivot()[axis];
  const float anchor = std::lerp(child.AnchorMin()[axis], child.AnchorMax()[axis], pivot);
  Vec2 position = child.AnchoredPosition();
  // The position leads from the anchor point to the pivot: with both at 0.5, that low edge gives
  // 110 + 25 - 100 = 35.
  position[axis] = low + length * pivot - whole * anchor;
  child.SetAnchoredPosition(position);
}

float LayoutGroup::PaddingAlong(int axis) const {
  return axis == 0 ? _padding.left + _padding.right : _padding.top + _padding.bottom;
}

DESCRIBE(Padding) {
  type.Field("left", &Padding::left).Field("top", &Padding::top);
  type.Field("right", &Padding::right).Field("bottom", &Padding::bottom);
}

DESCRIBE(LayoutGroup) {
  type.Field("padding", &LayoutGroup::GetPadding, &LayoutGroup::SetPadding);
  type.Field("align", &LayoutGroup::GetAlignment, &LayoutGroup::SetAlignment);
}

}  // namespace Engine
