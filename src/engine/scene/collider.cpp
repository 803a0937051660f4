/*
 * Finds what a screen point hits by walking the colliders below the scene's roots and keeping the
 * nearest so far.
 */
#include "engine/scene/collider.h"

#include "engine/core/describe.h"
#include "engine/scene/scene.h"

namespace Engine {

std::optional<RayHit> CastRay(Vec2 screenPoint) {
  std::optional<RayHit> nearest;
  for (const Handle<Node> root : Scene::Roots()) {
    for (const Handle<Collider> collider : root->GetComponentsInChildren<Collider>()) {
      const Handle<Node> node = collider->GetNode();
      if (!collider->IsRunning() || node->WorldRect().Empty()) continue;
      if (!node->LocalRect().Contains(node->WorldToLocal(screenPoint))) continue;
      const float depth = node->WorldPosition().z;
      // With <=, a later collider of equal depth replaces an earlier one: of depths 5, 3, 3 the
      // last wins.
      if (!nearest || depth <= nearest->point.z) nearest = RayHit{node, {screenPoint, depth}};
    }
  }
  return nearest;
}

DESCRIBE(Collider) {}

}  // namespace Engine
