// The graphics on the screen from the back to the front: the one order that drawing and pointing both follow.
#pragma once

#include <vector>

#include "engine/draw/graphic.h"

namespace Engine {

struct ShownGraphic {
  // Whether the pointer stops here when it is at that point of the screen.
  bool Blocks(Vec2 point) const;

  Handle<Graphic> graphic;
  Affine toWorld;
  // What the masks leave it of the screen.
  Rect clip = kScreenRect;
  // These two are what the groups above it allow.
  float opacity = 1;
  bool reachable = true;
};

// Those that are off the screen or wholly clipped are left out.
std::vector<ShownGraphic> ShownGraphics();

}  // namespace Engine
