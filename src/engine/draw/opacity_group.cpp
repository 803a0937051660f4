/*
 * Keeps a group's alpha between 0 and 1, and asks for a new picture only when the value really
 * changes while the component is running.
 */
#include "engine/draw/opacity_group.h"

#include <algorithm>
#include <utility>

#include "engine/core/describe.h"
#include "engine/scene/frame.h"

namespace Engine {

void OpacityGroup::SetAlpha(float alpha) {
  alpha = std::clamp(alpha, 0.f, 1.f);
  if (std::exchange(_alpha, alpha) != alpha && IsRunning()) RequestRedraw();
}

DESCRIBE(OpacityGroup) {
  type.Field("alpha", &OpacityGroup::Alpha, &OpacityGroup::SetAlpha);
  type.Field("blocksPointer", &OpacityGroup::blocksPointer);
}

}  // namespace Engine
