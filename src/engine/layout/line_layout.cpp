/*
 * Across the line each child is placed on its own, with its own length or the full room. Along the
 * line the children follow one another, and those with growth divide what the others leave.
 * Measuring leaves growing children out of the sum, which is why ArrangeAlong can use it as the
 * fixed part.
 */
#include "engine/layout/line_layout.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/layout/layout.h"
#include "engine/layout/layout_item.h"

namespace Engine {

void LineLayout::Arrange(int axis) const {
  if (axis == _axis) return ArrangeAlong();
  for (Node* child : Members()) {
    const float length = _stretch ? std::max(Room(axis), 0.0f) : Layout::OwnLength(*child, axis);
    Place(*child, axis, AlignedStart(axis, length), length);
  }
}

void LineLayout::ArrangeAlong() const {
  const auto members = Members();
  float growth = 0;
  for (const Node* child : members) growth += LayoutItem::GrowthOf(*child);
  const float fixed = MeasureChildren(_axis);
  const float spare = growth > 0 ? std::max(Room(_axis) - fixed, 0.0f) : 0;

  // With growth and room to spare, the line fills the room and the alignment has no effect.
  float start = AlignedStart(_axis, fixed + spare);
  for (Node* child : members) {
    const float share = LayoutItem::GrowthOf(*child);
    // With 200 to spare, growths of 1 and 3 give 50 and 150. Only the ratio counts: a single child
    // with a growth of 0.5 takes all 200.
    const float length = share > 0 ? spare * (share / growth) : Layout::OwnLength(*child, _axis);
    Place(*child, _axis, start, length);
    start += length + _spacing;
  }
}

float LineLayout::MeasureChildren(int axis) const {
  const auto members = Members();
  float length = 0;
  for (const Node* child : members) {
    if (axis != _axis) {
      length = std::max(length, Layout::OwnLength(*child, axis));
    } else if (LayoutItem::GrowthOf(*child) == 0) {
      length += Layout::OwnLength(*child, axis);
    }
  }
  // Growing children have gaps too, so all members count. The test for empty comes first because
  // the unsigned size less 1 would wrap around.
  return axis != _axis || members.empty() ? length : length + _spacing * static_cast<float>(members.size() - 1);
}

DESCRIBE(LineLayout) {
  type.Base<LayoutGroup>();
  type.Field("spacing", &LineLayout::Spacing, &LineLayout::SetSpacing);
  type.Field("stretch", &LineLayout::Stretches, &LineLayout::SetStretches);
}

DESCRIBE(HorizontalLayout) { type.Base<LineLayout>(); }

DESCRIBE(VerticalLayout) { type.Base<LineLayout>(); }

}  // namespace Engine
