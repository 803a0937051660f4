// The red packets that other players send to the whole server.
#pragma once

#include "engine/scene/node.h"

// From now on small ones are taken at once, and each large one waits as a card under `pool`.
void ListenForRedPackets(Handle<Engine::Node> pool);
