/*
 * Answers a parent's questions about a child; a missing or disabled item counts as not ignored and
 * without growth.
 */
#include "engine/layout/layout_item.h"

#include "engine/core/describe.h"

namespace Engine {

bool LayoutItem::TakesPart(const Node& child) {
  const auto* item = child.FindComponent<LayoutItem>();
  return child.IsActive() && !(item && item->IsEnabled() && item->_ignored);
}

float LayoutItem::GrowthOf(const Node& child) {
  const auto* item = child.FindComponent<LayoutItem>();
  // Negative growth counts as 0, so it cannot shrink the sum by which a line divides its spare
  // length.
  return item && item->IsEnabled() ? std::max(item->_growth, 0.0f) : 0;
}

DESCRIBE(LayoutItem) {
  type.Field("ignored", &LayoutItem::IsIgnored, &LayoutItem::SetIgnored);
  type.Field("growth", &LayoutItem::Growth, &LayoutItem::SetGrowth);
}

}  // namespace Engine
