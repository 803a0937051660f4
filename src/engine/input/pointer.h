// Turns the pointer's presses and moves into hovers, clicks and drags.
#pragma once

#include <optional>
#include <vector>

#include "engine/input/pointer_event.h"

namespace Engine {

class Pointer {
 public:
  // How far a press may wander and still be a click.
  static constexpr float kDragThreshold = 10;

  void BeginFrame();
  void Press(Vec2 position);
  void Move(Vec2 position);
  void Release(Vec2 position);
  // A release that clicks and drops nothing.
  void Cancel();
  void CancelClick() { _clickTarget = nullptr; }
  void Leave();
  void Wheel(Vec2 notches);

  Vec2 Position() const { return _event.position; }
  bool IsTouching() const { return _down || _liftedThisFrame; }

 private:
  void UpdateHover();
  void TryBeginDrag();
  void Send(Handle<Node> node, PointerEventKind kind) const;

  PointerEvent _event;
  bool _inWindow = false;
  bool _down = false;
  bool _liftedThisFrame = false;
  // A click or the wheel may have put something else under a pointer that stands still.
  bool _hoverStale = false;
  bool _dragging = false;
  Handle<Node> _enterTarget;
  Handle<Node> _exitTarget;
  Handle<Node> _upTarget;
  Handle<Node> _clickTarget;
  // The watchers of the drag, then its owner.
  std::vector<Handle<Node>> _dragListeners;
};

}  // namespace Engine
