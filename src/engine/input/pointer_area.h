// A graphic that stops the pointer and draws nothing.
#pragma once

#include "engine/draw/graphic.h"

namespace Engine {

class PointerArea final : public Graphic {
 public:
  PointerArea() : Graphic(true) {}

  // Adds one unless a graphic of the node stops the pointer already.
  static void Ensure(Node& node);

  float PreferredWidth() const override { return 0; }
  float PreferredHeightAt(float) const override { return 0; }
  void Draw(Painter&) const override {}
};

}  // namespace Engine
