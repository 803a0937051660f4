/*
 * Keeps whether a control is hovered, pressed and interactable, and tints its graphics to match.
 * Pointer events and setters change a flag and then have the look worked out again from all of
 * them.
 */
#include "engine/widgets/control.h"

#include <utility>

#include "engine/core/describe.h"
#include "engine/input/input.h"
#include "engine/input/pointer_area.h"

namespace Engine {
namespace {

constexpr Color kHoveredTint{0.92f, 0.92f, 0.92f, 1};
constexpr Color kPressedTint{0.72f, 0.72f, 0.72f, 1};
constexpr Color kUnavailableTint{0.55f, 0.55f, 0.55f, 0.8f};

// Controls within a control show their own state.
void Tint(const Node& node, Color tint) {
  for (const Handle<Graphic> graphic : node.GetComponents<Graphic>()) graphic->SetTint(tint);
  for (const Handle<Node> child : node.ChildrenView()) {
    // The walk stops at a child that is a control, and so leaves out everything below it too.
    if (!child->FindComponent<Control>()) Tint(*child, tint);
  }
}

}  // namespace

void Control::SetInteractable(bool interactable) {
  SetState(_interactable, interactable);
  // A control that takes no input must not keep the selection.
  if (!interactable && Input::Selected() == GetNode()) Input::Select(nullptr);
}

void Control::SetTransition(Transition transition) {
  _transition = transition;
  ShowState();
}

void Control::OnEnable() {
  PointerArea::Ensure(*GetNode());
  ShowState();
}

void Control::OnDisable() {
  // Once disabled, it may never hear of the release or exit that would clear these.
  _hovered = _pressed = false;
  ShowState();
}

void Control::OnPointerDown(const PointerEvent&) { SetState(_pressed, true); }

void Control::OnPointerUp(const PointerEvent&) { SetState(_pressed, false); }

void Control::OnPointerEnter(const PointerEvent&) { SetState(_hovered, true); }

void Control::OnPointerExit(const PointerEvent&) { SetState(_hovered, false); }

void Control::SetState(bool& state, bool value) {
  if (std::exchange(state, value) != value) ShowState();
}

void Control::ShowState() {
  const bool tinted = _transition == Transition::Tint && (!_interactable || _pressed || _hovered);
  // Graphics that were not tinted and need no tint are left alone. Going from tinted to untinted
  // passes once, to paint them white.
  if (!std::exchange(_tinted, tinted) && !tinted) return;
  // Not being interactable outranks being pressed, which outranks hovering.
  const Color tint = !_interactable ? kUnavailableTint : _pressed ? kPressedTint : kHoveredTint;
  Tint(*GetNode(), tinted ? tint : kWhite);
}

DESCRIBE(Transition) { type.Enumerator("none", Transition::None).Enumerator("tint", Transition::Tint); }

DESCRIBE(Control) {
  type.Field("interactable", &Control::IsInteractable, &Control::SetInteractable);
  type.Field("transition", &Control::GetTransition, &Control::SetTransition);
}

}  // namespace Engine
