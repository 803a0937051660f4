// The base of the widgets that the player operates: whether they take input, and how they show it.
#pragma once

#include "engine/input/focus_handler.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/node.h"

namespace Engine {

// `Tint` darkens the control's graphics a little under the pointer and more when pressed, and greys them when it is
// not interactable.
enum class Transition { None, Tint };

// A disabled control is not there for the pointer, whose events go to the nodes above it. One that is not interactable
// takes them and does nothing.
class Control : public Component, public HoverHandler, public PressHandler, public FocusHandler {
 public:
  bool IsInteractable() const { return _interactable; }
  void SetInteractable(bool interactable);
  Transition GetTransition() const { return _transition; }
  void SetTransition(Transition transition);

  bool TakesInput() const { return _interactable && IsRunning(); }

 protected:
  explicit Control(Transition transition = Transition::Tint) : _transition(transition) {}

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& event) override;

 private:
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void SetState(bool& state, bool value);
  void ShowState();

  Transition _transition;
  bool _interactable = true;
  bool _hovered = false;
  bool _pressed = false;
  bool _tinted = false;
};

}  // namespace Engine
