#include "engine/input/hit_test.h"

#include <algorithm>

#include "engine/input/pointer_event.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

bool StopsPointer(Handle<Component> component) {
  return component->IsRunning() && dynamic_cast<PointerArea*>(component.Get());
}

Handle<Node> HitAmong(std::span<const Handle<Node>> nodes, Vec2 inParent, Handle<Node> ignored) {
  for (size_t i = nodes.size(); i-- > 0;) {
    const Node& node = *nodes[i];
    if (!node.IsActive() || nodes[i] == ignored) continue;
    const Vec2 point = node.ToParent().Inverse().Apply(inParent);
    if (const Handle<Node> hit = HitAmong(node.ChildrenView(), point, ignored)) return hit;
    if (node.LocalRect().Contains(point) && std::ranges::any_of(node.ComponentsView(), StopsPointer)) return nodes[i];
  }
  return nullptr;
}

}  // namespace

Handle<Node> HitTest(Vec2 point, Handle<Node> ignored) { return HitAmong(Scene::Roots(), point, ignored); }

}  // namespace Engine
