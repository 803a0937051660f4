/*
 * Turns presses and drags into shares of a line, which the derived control takes through
 * MoveHandleTo and shows again through Span.
 */
#include "engine/widgets/track.h"

#include "engine/core/describe_signal.h"

namespace Engine {

void Track::SetDirection(TrackDirection direction) {
  _direction = direction;
  ShowValue();
}

void Track::SetHandleNode(Handle<Node> handle) {
  _handle = handle;
  ShowValue();
}

float Track::ShareAt(Vec2 point) const {
  const Node& line = *(_handle && _handle->Parent() ? _handle->Parent() : GetNode());
  const Rect rect = line.LocalRect();
  // The negated test also catches a size that is not a number.
  if (!(rect.Size()[Axis()] > 0)) return 0;
  const float share = (line.WorldToLocal(point) - rect.Min())[Axis()] / rect.Size()[Axis()];
  return IsReversed() ? 1 - share : share;
}

void Track::Span(Node& part, float from, float to) const {
  Vec2 min = part.AnchorMin();
  Vec2 max = part.AnchorMax();
  // Reversed, the ends swap as well as mirror, so min stays the smaller: 0.2 to 0.5 becomes 0.5 to
  // 0.8.
  min[Axis()] = IsReversed() ? 1 - to : from;
  max[Axis()] = IsReversed() ? 1 - from : to;
  part.SetAnchors(min, max);
}

DragRole Track::RoleInDrag(const PointerEvent&) const { return TakesInput() ? DragRole::OwnAtOnce : DragRole::Pass; }

void Track::OnPointerDown(const PointerEvent& event) {
  Control::OnPointerDown(event);
  if (!TakesInput()) return;
  const bool onHandle = _handle && _handle->WorldRect().Contains(event.position);
  // Keeps the handle from jumping to the pointer: gripped at 0.55 with its middle at 0.5, it keeps
  // 0.05, and a drag to 0.75 puts the middle at 0.7.
  _grip = onHandle ? ShareAt(event.position) - HandleShare() : 0;
  if (!onHandle) MoveHandleTo(ShareAt(event.position));
}

void Track::OnDrag(const PointerEvent& event) {
  if (TakesInput()) MoveHandleTo(ShareAt(event.position) - _grip);
}

DESCRIBE(TrackDirection) {
  using enum TrackDirection;
  type.Enumerator("right", Right).Enumerator("left", Left).Enumerator("up", Up).Enumerator("down", Down);
}

DESCRIBE(Track) {
  type.Base<Control>();
  type.Field("direction", &Track::Direction, &Track::SetDirection);
  type.Field("handle", &Track::HandleNode, &Track::SetHandleNode);
  DescribeSignal<&Track::onValueChanged>(type, "ValueChanged");
}

}  // namespace Engine
