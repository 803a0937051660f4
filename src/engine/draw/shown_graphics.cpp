#include "engine/draw/shown_graphics.h"

#include "engine/draw/mask.h"
#include "engine/draw/opacity_group.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

// Both classes are final, and asking for the exact class is several times quicker than a cast.
template <class T>
const T* Exactly(const Component& component) {
  return typeid(component) == typeid(T) ? static_cast<const T*>(&component) : nullptr;
}

void Inherit(const Node& node, ShownGraphic& state) {
  state.toWorld = state.toWorld * node.ToParent();
  for (const Handle<Component> component : node.ComponentsView()) {
    if (!component->IsRunning()) continue;
    if (Exactly<Mask>(*component)) state.clip = state.clip.Intersection(state.toWorld.Apply(node.LocalRect()));
    if (const auto* group = Exactly<OpacityGroup>(*component)) {
      state.opacity *= group->Alpha();
      state.reachable &= group->blocksPointer;
    }
  }
}

void Collect(const Node& node, ShownGraphic state, std::vector<ShownGraphic>& shown) {
  if (!node.IsActiveInTree()) return;
  Inherit(node, state);
  for (const Handle<Component> component : node.ComponentsView()) {
    ShownGraphic own = state;
    own.graphic = component.As<Graphic>();
    if (!own.graphic || !own.graphic->IsRunning()) continue;
    if (!own.graphic->IsMaskable()) own.clip = kScreenRect;
    const auto inSight = [&](const Rect& local) { return own.toWorld.Apply(local).Overlaps(own.clip); };
    if (inSight(own.graphic->Bounds()) || (own.graphic->BlocksPointer() && inSight(node.LocalRect()))) {
      shown.push_back(own);
    }
  }
  for (const Handle<Node> child : node.ChildrenView()) Collect(*child, state, shown);
}

}  // namespace

bool ShownGraphic::Blocks(Vec2 point) const {
  return reachable && graphic->BlocksPointer() && clip.Contains(point) &&
         graphic->GetNode()->LocalRect().Contains(toWorld.Inverse().Apply(point));
}

std::vector<ShownGraphic> ShownGraphics() {
  std::vector<ShownGraphic> shown;
  for (const Handle<Node> root : Scene::Roots()) Collect(*root, {}, shown);
  return shown;
}

}  // namespace Engine
