/*
 * Draws all numbers from one generator, seeded from the system until `Seed` restarts it.
 */
#include "engine/core/random.h"

#include <random>

#include "engine/core/describe.h"

namespace Engine::Random {
namespace {

std::mt19937_64& Source() {
  static std::mt19937_64 source(std::random_device{}());
  return source;
}

}  // namespace

void Seed(uint64_t seed) { Source().seed(seed); }

// The distribution includes both its ends, hence `max - 1`, which cannot overflow once `max > min`
// holds.
int Range(int min, int max) { return max <= min ? min : std::uniform_int_distribution(min, max - 1)(Source()); }

float Range(float min, float max) {
  // A float holds every whole number up to 2^24 exactly; drawing `kSteps` itself gives `max`.
  constexpr int kSteps = 1 << 24;
  return std::lerp(min, max, static_cast<float>(Range(0, kSteps + 1)) / kSteps);
}

DESCRIBE_NAMESPACE("Random") {
  type.Static("Seed", Seed).StaticProperty("value", [] { return Range(0.0f, 1.0f); });
  type.Static("Range", [](int min, int max) { return Range(min, max); });
  type.Static("Range", [](float min, float max) { return Range(min, max); });
}

}  // namespace Engine::Random
