// An on-screen joystick: its first child is the knob, which follows the pointer and stays within the stick's circle.
#pragma once

#include <functional>

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

class MoveStick final : public Engine::Component {
 public:
  float GetRadius() const { return radius; }

  // The knob's angle in degrees, counter-clockwise from the right: 0 right, 90 up, 180 left, 270 down.
  std::function<void(float)> onDrag;
  Engine::Action onEndDrag;

  // The counter-clockwise angle from the stick's x axis to the point, in [0, 360); the centre gives 0.
  static float AngleOf(Engine::Vec2 point);

 private:
  void Awake() override;
  void Update() override;
  void MoveTo(Engine::Vec2 screenPoint);

  float radius = 0;
  Handle<Engine::Node> knob;
};
