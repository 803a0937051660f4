// Fades the graphics at and under its node together, and can let the pointer through all of them.
#pragma once

#include "engine/scene/component.h"

namespace Engine {

class OpacityGroup final : public Component {
 public:
  OpacityGroup() : Component(Drawing::OpacityGroup) {}

  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha);

  bool blocksPointer = true;

 private:
  float _alpha = 1;
};

}  // namespace Engine
