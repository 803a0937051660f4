// What the pointer does, and the interfaces through which a component hears of it.
//
// An event goes to the nearest node, from the one that was hit upwards, that handles its kind: through one of these
// interfaces on a running component, or through an `EventTrigger`. Every handler on that node gets it.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/handle.h"

namespace Engine {

class Node;

enum class PointerEventKind { Enter, Exit, Down, Up, Click, BeginDrag, Drag, EndDrag, Drop, Wheel };

// In screen units.
struct PointerEvent {
  Vec2 position{0};
  // The way since the last event. The first step of a drag counts from the press.
  Vec2 delta{0};
  Vec2 pressPosition{0};
  // Notches; y is positive away from the player.
  Vec2 wheel{0};
  // What is under the pointer now, and what was when it was pressed.
  Handle<Node> hit;
  Handle<Node> pressed;
  // The node that owns the drag, if there is one.
  Handle<Node> dragged;
};

class HoverHandler {
 public:
  virtual ~HoverHandler() = default;
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
};

// The release comes wherever it happens, or as soon as a node further up takes the press over as its drag.
class PressHandler {
 public:
  virtual ~PressHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
};

// A press and a release over the same node, with no drag owned by anyone between them.
class ClickHandler {
 public:
  virtual ~ClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

enum class DragRole {
  Pass,       // It hears nothing of this drag.
  Watch,      // It hears of the beginning and the end, and the drag goes on to the nodes above.
  Own,        // It hears of all of it, once the pointer has moved far enough not to mean a click.
  OwnAtOnce,  // The same from the least move on.
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // It is asked as the pointer moves away from the press, and must change nothing.
  virtual DragRole RoleInDrag(const PointerEvent&) const { return DragRole::Own; }
  // A press has landed on this node or under it, whoever takes it.
  virtual void OnPressWithin() {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

// A drag was let go over this node. It comes before the drag's end.
class DropHandler {
 public:
  virtual ~DropHandler() = default;
  virtual void OnDrop(const PointerEvent& event) = 0;
};

class WheelHandler {
 public:
  virtual ~WheelHandler() = default;
  virtual void OnWheel(const PointerEvent& event) = 0;
};

}  // namespace Engine
