#include "engine/draw/shown_graphics.h"

#include "engine/draw/mask.h"
#include "engine/draw/opacity_group.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

// The walk runs every frame over the whole scene, so it reads each node's placement from its parent's rectangle, which
// it carries down, and asks components what they are to drawing instead of casting them.
void Collect(const Node& node, const Rect& parentRect, ShownGraphic state, std::vector<ShownGraphic>& shown) {
  if (!node.IsActiveInTree()) return;
  const Rect rect = node.LocalRectIn(parentRect);
  state.toWorld = state.toWorld * node.ToParentIn(parentRect);
  for (const Handle<Component> handle : node.ComponentsView()) {
    const Component* component = handle.Get();
    if (!component || !component->IsRunning()) continue;
    switch (component->DrawingPart()) {
      case Component::Drawing::Mask: state.clip = state.clip.Intersection(state.toWorld.Apply(rect)); break;
      case Component::Drawing::OpacityGroup: {
        const auto* group = static_cast<const OpacityGroup*>(component);
        state.opacity *= group->Alpha();
        state.reachable &= group->blocksPointer;
        break;
      }
      case Component::Drawing::Graphic:
      case Component::Drawing::Nothing: break;
    }
  }
  // After every mask and group of the node, whatever their order among its components.
  for (const Handle<Component> handle : node.ComponentsView()) {
    const Component* component = handle.Get();
    if (!component || !component->IsRunning() || component->DrawingPart() != Component::Drawing::Graphic) continue;
    const auto* graphic = static_cast<const Graphic*>(component);
    const Rect clip = graphic->IsMaskable() ? state.clip : kScreenRect;
    const auto inSight = [&](const Rect& local) { return state.toWorld.Apply(local).Overlaps(clip); };
    if (inSight(graphic->Bounds()) || (graphic->BlocksPointer() && inSight(rect))) {
      ShownGraphic& own = shown.emplace_back(state);
      own.graphic = Handle<Graphic>(const_cast<Graphic*>(graphic));
      own.clip = clip;
    }
  }
  for (const Handle<Node> child : node.ChildrenView()) {
    if (const Node* below = child.Get()) Collect(*below, rect, state, shown);
  }
}

}  // namespace

bool ShownGraphic::Blocks(Vec2 point) const {
  return reachable && graphic->BlocksPointer() && clip.Contains(point) &&
         graphic->GetNode()->LocalRect().Contains(toWorld.Inverse().Apply(point));
}

std::vector<ShownGraphic> ShownGraphics() {
  std::vector<ShownGraphic> shown;
  for (const Handle<Node> root : Scene::Roots()) {
    if (const Node* node = root.Get()) Collect(*node, kScreenRect, {}, shown);
  }
  return shown;
}

}  // namespace Engine
