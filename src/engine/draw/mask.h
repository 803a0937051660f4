// Clips the graphics at and under its node to the node's rectangle, for the eye and for the pointer.
#pragma once

#include "engine/scene/component.h"

namespace Engine {

class Mask final : public Component {
 public:
  Mask() : Component(Drawing::Mask) {}
};

}  // namespace Engine
