// Small motions that templates give their pictures: floating, pulsing, turning, breathing and swinging.
#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace Engine {
class Image;
class Tween;
}  // namespace Engine

// Drifts back and forth on the chosen axes for as long as it is shown.
class Floating final : public Engine::Component {
 public:
  bool x = false, y = false, z = false;
  int32_t gap = 10;
  float time = 1.0f;

 private:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  std::vector<Handle<Engine::Tween>> _tweens;
};

// Pulses its scale for ever.
class PunchScale final : public Engine::Component {
 public:
  float speed = 1.0f;

 private:
  void Awake() override;
};

// Turns by `perAngle` a hundredth of a second on the chosen axes. Nodes turn only in the screen's plane, so only z
// counts.
class Rolling final : public Engine::Component {
 public:
  float perAngle = 0;
  bool x = false, y = false, z = false;

 private:
  void LateUpdate() override;
};

// Turns whole turns a second, in the screen's plane.
class Rotator final : public Engine::Component {
 public:
  float rotationsPerSecond = 1.0f;

 private:
  void Update() override;
};

// Breathes its image's alpha between `min` and `max`, by `perUpdateAlpha` a fiftieth of a second.
class Shrink final : public Engine::Component {
 public:
  float min = 0.0f;
  float max = 1.0f;
  float perUpdateAlpha = 0.01f;

 private:
  void Awake() override;
  void Update() override;

  Handle<Engine::Image> _image;
  bool _rising = true;
};

// Swings between two points of the world.
class SineWobble final : public Engine::Component {
 public:
  Engine::Vec3 StartPos{0};
  Engine::Vec3 EndPos{0};
  float WobbleSpeed = 0;

 private:
  void Update() override;
};
