/*
 * Works out an effect's play time from the clock when asked, with no update per frame.
 */
#include "engine/animation/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/describe.h"

namespace Engine {

float ParticleEffect::Time() const {
  if (!_start || duration <= 0) return 0;
  const float played = std::chrono::duration<float>(Clock::Now() - *_start).count();
  // After 2.5 seconds with a duration of 1, a loop gives 0.5 and a single pass stays at 1.
  return loop ? std::fmod(played, duration) : std::min(played, duration);
}

DESCRIBE(ParticleEffect) {
  type.Field("duration", &ParticleEffect::duration).Field("loop", &ParticleEffect::loop);
  type.Property("time", &ParticleEffect::Time);
  type.Method("Play", &ParticleEffect::Play).Method("Stop", &ParticleEffect::Stop);
}

}  // namespace Engine
