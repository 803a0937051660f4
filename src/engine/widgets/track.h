// The base of the controls whose handle runs along a line.
#pragma once

#include "engine/widgets/control.h"

namespace Engine {

// Towards where the value grows.
enum class TrackDirection { Right, Left, Up, Down };

class Track : public Control, public DragHandler {
 public:
  TrackDirection Direction() const { return _direction; }
  void SetDirection(TrackDirection direction);
  // It runs along its parent's rectangle.
  Handle<Node> HandleNode() const { return _handle; }
  void SetHandleNode(Handle<Node> handle);

  Signal<float> onValueChanged;

 protected:
  using Control::Control;

  // How far along the line a point of the screen lies: 0 at its start, 1 at its end, and beyond.
  float ShareAt(Vec2 point) const;
  // Anchors a node to that stretch of its parent.
  void Span(Node& part, float from, float to) const;

 private:
  virtual void ShowValue() const = 0;
  // Where the middle of the handle is on the line.
  virtual float HandleShare() const = 0;
  virtual void MoveHandleTo(float share) = 0;

  DragRole RoleInDrag(const PointerEvent&) const override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  int Axis() const { return _direction == TrackDirection::Up || _direction == TrackDirection::Down; }
  bool IsReversed() const { return _direction == TrackDirection::Left || _direction == TrackDirection::Down; }

  TrackDirection _direction = TrackDirection::Right;
  Handle<Node> _handle;
  // From the middle of the handle to where the pointer holds it.
  float _grip = 0;
};

}  // namespace Engine
