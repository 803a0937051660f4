// The one random source. Main thread only, and not for secrets.
#pragma once

#include <cstdint>

namespace Engine::Random {

void Seed(uint64_t seed);
// From `min` up to but not including `max`; `min` when there is nothing between them.
int Range(int min, int max);
// Both ends included.
float Range(float min, float max);

}  // namespace Engine::Random
