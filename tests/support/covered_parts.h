// What a laid-out tree hides from the player of what reads or takes a tap: a part under a corner ornament of the frame
// it is drawn on, or a label under a mark that comes after it in its own cell.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"

// One line a part, naming it and what covers it. `hiddenToo` looks at the parts that are hidden now as well, as they
// would stand when shown: a template at rest hides most of what it can show.
std::vector<std::string> CoveredParts(Handle<Engine::Node> root, bool hiddenToo = false);
