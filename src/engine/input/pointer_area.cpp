/*
 * Looks through the node's graphics for one that blocks the pointer and adds a PointerArea when
 * there is none, as on a node without graphics.
 */
#include "engine/input/pointer_area.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/scene/node.h"

namespace Engine {

void PointerArea::Ensure(Node& node) {
  const auto blocks = [](Handle<Graphic> graphic) { return graphic->BlocksPointer(); };
  if (std::ranges::none_of(node.GetComponents<Graphic>(), blocks)) node.AddComponent<PointerArea>();
}

DESCRIBE(PointerArea) { type.Base<Graphic>(); }

}  // namespace Engine
