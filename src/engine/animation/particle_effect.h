// The play time of an effect. It starts whenever its node is shown, and leaves the drawing to the node's pictures.
#pragma once

#include <optional>

#include "engine/core/clock.h"
#include "engine/scene/component.h"

namespace Engine {

class ParticleEffect final : public Component {
 public:
  void Play() { _start = Clock::Now(); }
  void Stop() { _start.reset(); }
  // Seconds into the current pass; 0 while stopped. One that does not loop stays at its duration.
  float Time() const;

  float duration = 1;
  bool loop = false;

 private:
  void OnEnable() override { Play(); }
  void OnDisable() override { Stop(); }

  std::optional<Clock::Duration> _start;
};

}  // namespace Engine
