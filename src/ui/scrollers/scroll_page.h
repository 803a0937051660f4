// A vertical scroller that follows the pointer one to one and glides on after release, slowing every frame.
#pragma once

#include <vector>

#include "engine/input/pointer_event.h"
#include "engine/scene/node.h"

// The content hangs from the viewport's top by its own top: its anchored y is the scroll position, 0 showing the
// top of the content and larger values lower parts, up to the hidden length.
class ScrollPage final : public Engine::Component,
                         public Engine::PressHandler,
                         public Engine::DragHandler,
                         public Engine::WheelHandler {
 public:
  // Raised on every move and every check of the bounds, whether or not the content went anywhere.
  using OnValueChanged = Engine::Signal<>;

  Handle<Engine::Node> viewport;
  Handle<Engine::Node> content;
  // The share of the speed lost each frame.
  float decelration = 0.135f;
  // Canvas units a wheel notch.
  float scrollSensitivity = 0;
  OnValueChanged onValueChanged;

  // 1 at the top, 0 at the bottom, and 0 when nothing is hidden.
  float GetVerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  // The hidden length of the content.
  float CaculateDeltaSize() const;
  // Moves the content within its bounds; says so in any case.
  void OffsetContent(float givenOffset);
  // Canvas units a frame.
  float Velocity() const { return velocity; }

 private:
  void Awake() override;
  void LateUpdate() override;
  void OnPointerDown(const Engine::PointerEvent& event) override;
  void OnDrag(const Engine::PointerEvent& event) override;
  void OnPointerUp(const Engine::PointerEvent& event) override;
  void OnWheel(const Engine::PointerEvent& event) override;

  float Position() const;
  Engine::Vec2 ToCanvas(Engine::Vec2 point) const;
  // Records where the pointer is and moves the content by the way since the last point.
  void Follow(Engine::Vec2 point);
  void Remember(float movement);

  Handle<Engine::Node> canvas;
  Engine::Rect viewportOld;
  Engine::Rect contentOld;
  std::vector<Engine::Vec2> dragCoordinates;
  std::vector<float> offsets;
  int32_t offsetsAveraged = 4;
  float offset = 0;
  float velocity = 0;
  bool changesMade = false;
};
