// The layout pass. It runs at the end of each frame, over the paths that were marked as changed and no others.
//
// All widths are settled before any height, which is what lets a list of wrapped texts come out right in one pass.
#pragma once

#include "engine/scene/node.h"

namespace Engine::Layout {

// Brings the node, and all that its size and place depend on, up to date at once. It may be hidden.
void Now(Handle<Node> node);

// The length that the node takes when its parent leaves it alone. Axis 0 is x, 1 is y.
float OwnLength(const Node& node, int axis);
// The length that its group, else its text, else its children need. Heights hold for the present widths.
float ContentLength(const Node& node, int axis);

void SetLength(Node& node, int axis, float length);

}  // namespace Engine::Layout
