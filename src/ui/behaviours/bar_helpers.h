// Helpers of bars: a health or mana bar that eases to its share, and an experience bar.
#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace Engine {
class Scrollbar;
}  // namespace Engine

class ExpBarHelper final : public Engine::Component {
 private:
  void Awake() override;

  Handle<Engine::Scrollbar> bar;
};

class BarHelper final : public Engine::Component {
 public:
  enum class Mode : int32_t { HP, MP };

  void SetMode(Mode value) { mode = value; }
  // `max` is not 0.
  void SetSize(float cur, float max);
  void ResetPosition(Engine::Vec3 p);

  Handle<Engine::Scrollbar> bar;
  Mode mode = Mode::HP;

 private:
  void Awake() override;
  void Start() override;
};
