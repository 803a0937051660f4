// What a child asks of its parent's layout.
#pragma once

#include "engine/layout/layout_component.h"

namespace Engine {

class LayoutItem final : public LayoutComponent {
 public:
  // Shown and not ignored.
  static bool TakesPart(const Node& child);
  static float GrowthOf(const Node& child);

  // An ignored child, such as a background, is neither placed nor measured.
  bool IsIgnored() const { return _ignored; }
  void SetIgnored(bool ignored) { Change(_ignored, ignored); }
  // Above 0, the child's length is this share of what the others leave of the row or column.
  float Growth() const { return _growth; }
  void SetGrowth(float growth) { Change(_growth, growth); }

 private:
  bool _ignored = false;
  float _growth = 0;
};

}  // namespace Engine
