/*
 * Turns pointer events on the stick into a knob position and an angle for `onDrag`. A press counts
 * as a move, so the angle is told before any drag; release centres the knob and then calls
 * `onEndDrag`. MoveTo places the knob freely, and Update pulls it back within the radius.
 */
#include "ui/behaviours/move_stick.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>

#include "engine/core/describe.h"
#include "engine/scene/node.h"
#include "foundation/pointer_events.h"

using namespace Engine;

float MoveStick::AngleOf(Vec2 point) {
  const float degrees = std::atan2(point.y, point.x) * 180.0f / std::numbers::pi_v<float>;
  // atan2 gives -180 to 180 degrees, so a point straight below, at -90, becomes 270.
  return degrees < 0 ? degrees + 360 : degrees;
}

void MoveStick::Awake() {
  knob = GetNode()->ChildAt(0);
  radius = 0.5f * GetNode()->Size().x;
  const Handle<MoveStick> self = this;
  const auto move = [self](const PointerEvent& event) { self->MoveTo(event.position); };
  Utils::OnEvent(GetNode(), PointerEventKind::Drag, move);
  Utils::OnEvent(GetNode(), PointerEventKind::Down, move);
  Utils::OnEvent(GetNode(), PointerEventKind::Up, [self](const PointerEvent&) {
    self->knob->SetLocalPosition(Vec3(0));
    if (self->onEndDrag) self->onEndDrag();
  });
}

void MoveStick::MoveTo(Vec2 screenPoint) {
  const Vec2 point = GetNode()->WorldToLocal(screenPoint);
  knob->SetLocalPosition(Vec3(point, 0));
  if (onDrag) onDrag(AngleOf(point));
}

// The knob may be dragged beyond the rim for a frame: the angle is that of the pointer, the place within reach.
void MoveStick::Update() {
  const Vec2 at(knob->LocalPosition());
  // With a radius of 50, a knob at (60, 80) is 100 away and goes to (30, 40). A knob at the centre
  // is not beyond the radius, so normalize gets no zero vector.
  if (glm::length(at) > radius) knob->SetLocalPosition(Vec3(glm::normalize(at) * radius, 0));
}

DESCRIBE(MoveStick) {
  type.Field("onDrag", &MoveStick::onDrag).Field("onEndDrag", &MoveStick::onEndDrag);
  type.Method("GetRadius", &MoveStick::GetRadius);
}
