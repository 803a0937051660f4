// Finds what the pointer is over.
#pragma once

#include "engine/scene/node.h"

namespace Engine {

// The topmost node that stops the pointer at this point of the screen, leaving out `ignored` and all under it.
Handle<Node> HitTest(Vec2 point, Handle<Node> ignored = nullptr);

}  // namespace Engine
