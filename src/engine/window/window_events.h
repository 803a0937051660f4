// Hands what the window system reports to the input queue and the frame loop.
#pragma once

#include "engine/draw/viewport.h"

namespace Engine {

struct WindowNews {
  // False when the graphics device was reset.
  bool texturesKept = true;
  // True when the window has to be shown whole again.
  bool exposed = false;
};

// The first finger on a touch screen arrives as the mouse.
WindowNews TakeWindowEvents(const Viewport& viewport);

}  // namespace Engine
