// The way panels come and go: in from the upper right, out to the lower left.
#pragma once

#include "engine/scene/node.h"

namespace Utils {

// Input is masked meanwhile. Either way the node ends at home, which is where it stood when it first slid.
void UIAnimation(Handle<Engine::Node> node, float timeLong, bool back, Engine::Action end = {});

}  // namespace Utils
