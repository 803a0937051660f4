/*
 * Walks the shown graphics from last to first, so that the topmost is met first, and gives null
 * when none blocks the point.
 */
#include "engine/input/hit_test.h"

#include "engine/draw/shown_graphics.h"

namespace Engine {

Handle<Node> HitTest(Vec2 point, Handle<Node> ignored) {
  const auto shown = ShownGraphics();
  for (auto each = shown.rbegin(); each != shown.rend(); ++each) {
    const Handle<Node> node = each->graphic->GetNode();
    if (each->Blocks(point) && !node->IsUnder(ignored)) return node;
  }
  return nullptr;
}

}  // namespace Engine
