/*
 * Every call updates one shared event, hit-tests again and sends that event to nodes found by
 * walking up from the hit. A press fixes the targets of its up and its click at once, while the
 * owner of a drag is settled only as the pointer moves away, and then the click target is cleared.
 * Release runs a last move, sends up, click and drop, and leaves it to Cancel to end the drag and
 * clear the press.
 */
#include "engine/input/pointer.h"

#include <cmath>
#include <utility>

#include "engine/input/focus_handler.h"
#include "engine/input/hit_test.h"
#include "engine/input/input.h"
#include "engine/input/pointer_delivery.h"

namespace Engine {
namespace {

using Kind = PointerEventKind;

Handle<Node> FindSelectable(Handle<Node> node) {
  while (node && !node->FindComponent<FocusHandler>()) node = node->Parent();
  return node;
}

}  // namespace

void Pointer::BeginFrame() {
  _liftedThisFrame = false;
  if (std::exchange(_hoverStale, false)) UpdateHover();
}

void Pointer::Press(Vec2 position) {
  // A second press while one is held ends the first, which then gets its up and its drag's end but
  // no click.
  Cancel();
  _down = true;
  _inWindow = true;
  _event.position = _event.pressPosition = position;
  _event.delta = {0, 0};
  UpdateHover();

  const Handle<Node> hit = _event.pressed = _event.hit;
  _upTarget = FindHandler(hit, Kind::Up);
  _clickTarget = FindHandler(hit, Kind::Click);
  Input::Select(FindSelectable(hit));
  AnnouncePress(hit);
  Send(FindHandler(hit, Kind::Down), Kind::Down);
}

void Pointer::Move(Vec2 position) {
  _inWindow = true;
  // The exchange stores the new position and yields the old one: from (10, 5) to (14, 5) the delta
  // is (4, 0).
  _event.delta = position - std::exchange(_event.position, position);
  UpdateHover();
  if (!_down || _event.delta == Vec2(0)) return;
  if (!_dragging) TryBeginDrag();
  Send(_event.dragged, Kind::Drag);
}

void Pointer::Release(Vec2 position) {
  Move(position);
  if (!_down) return;
  // The target is emptied before its handler runs, so neither the Cancel below nor one called by
  // the handler sends a second up.
  Send(std::exchange(_upTarget, nullptr), Kind::Up);
  // Both walks go upwards, so a press on a button's label and a release on its icon still click
  // the button.
  if (_clickTarget && FindHandler(_event.hit, Kind::Click) == _clickTarget) Send(_clickTarget, Kind::Click);
  // What is dragged usually follows the pointer, and would hide what it is dropped on.
  if (_event.dragged) Send(FindHandler(HitTest(position, _event.dragged), Kind::Drop), Kind::Drop);
  Cancel();
}

void Pointer::Cancel() {
  if (!_down) return;
  Send(std::exchange(_upTarget, nullptr), Kind::Up);
  for (const Handle<Node> listener : std::exchange(_dragListeners, {})) Send(listener, Kind::EndDrag);
  _event.pressed = _event.dragged = nullptr;
  _down = _dragging = false;
  _liftedThisFrame = _hoverStale = true;
}

void Pointer::Leave() {
  _inWindow = false;
  UpdateHover();
}

void Pointer::Wheel(Vec2 notches) {
  UpdateHover();
  _event.wheel = notches;
  Send(FindHandler(_event.hit, Kind::Wheel), Kind::Wheel);
  _event.wheel = {0, 0};
  _hoverStale = true;
}

void Pointer::UpdateHover() {
  _event.hit = _inWindow ? HitTest(_event.position) : nullptr;
  const Handle<Node> exitTarget = FindHandler(_event.hit, Kind::Exit);
  const Handle<Node> enterTarget = FindHandler(_event.hit, Kind::Enter);
  // The two targets are kept apart because the nearest node that handles exits need not be the one
  // that handles enters. The old node hears its exit before the new one its enter.
  if (exitTarget != _exitTarget) Send(std::exchange(_exitTarget, exitTarget), Kind::Exit);
  if (std::exchange(_enterTarget, enterTarget) != enterTarget) Send(enterTarget, Kind::Enter);
}

void Pointer::TryBeginDrag() {
  const Vec2 way = _event.position - _event.pressPosition;
  std::vector<Handle<Node>> listeners;
  DragRole role = DragRole::Pass;
  // The walk stops at the first owner, so an owner is the last listener and nodes above it are not
  // asked.
  for (Handle<Node> node = _event.pressed; node && role < DragRole::Own; node = node->Parent()) {
    role = RoleInDrag(*node, _event);
    if (role != DragRole::Pass) listeners.push_back(node);
  }
  // A way of (6, 8) is 10 long and begins the drag, while (6, 7) does not. With watchers alone it
  // begins too, but without an owner, and the click survives.
  if (role != DragRole::OwnAtOnce && std::hypot(way.x, way.y) < kDragThreshold) return;

  _dragging = true;
  _event.delta = way;
  _dragListeners = listeners;
  if (role >= DragRole::Own) {
    _event.dragged = listeners.back();
    CancelClick();
    // Only a node below the new owner loses its press here. One above it, or the owner itself,
    // gets its up at the release.
    const bool takenOver = _upTarget && _upTarget != _event.dragged && _upTarget->IsUnder(_event.dragged);
    if (takenOver) Send(std::exchange(_upTarget, nullptr), Kind::Up);
  }
  for (const Handle<Node> listener : listeners) Send(listener, Kind::BeginDrag);
}

void Pointer::Send(Handle<Node> node, Kind kind) const { Deliver(node, kind, _event); }

}  // namespace Engine
