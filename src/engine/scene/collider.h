// Makes its node's rectangle something that rays from the camera can hit.
#pragma once

#include <optional>

#include "engine/scene/node.h"

namespace Engine {

class Collider final : public Component {};

struct RayHit {
  Handle<Node> node;
  Vec3 point;
};

// The running collider of least depth behind the screen point; among equals, the one drawn last.
std::optional<RayHit> CastRay(Vec2 screenPoint);

}  // namespace Engine
