/*
 * Turns the queued events into one shared state in the input phase of a frame, and answers the
 * Input functions from it. Pointer events go to the Pointer. A key is offered to the selected
 * node's FocusHandler first and counts for the game only if that leaves it, while text goes to the
 * handler alone. Presses last until the next run of ProcessQueue, held keys until they are let go.
 */
#include "engine/input/input.h"

#include <set>
#include <utility>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/input/focus_handler.h"
#include "engine/input/input_queue.h"
#include "engine/input/pointer.h"
#include "engine/scene/frame.h"
#include "engine/scene/node.h"

namespace Engine {
namespace {

struct State {
  Pointer pointer;
  Handle<Node> selected;
  std::set<Key> held;
  std::set<Key> pressedThisFrame;
  // Held too, but the focus took them. Their repeats stay from the game even when the focus has moved on.
  std::set<Key> taken;
};

State& TheState() {
  // Never destroyed, so it can still be used while other static objects are torn down at exit.
  static State& state = *new State;
  return state;
}

template <class Call>
void TellFocus(Handle<Node> node, Call call) {
  // No node, or a node without a handler, means that `call` is not run, so callers that want an
  // answer set a default beforehand.
  FocusHandler* handler = node ? node->FindComponent<FocusHandler>() : nullptr;
  if (handler) Guard("focus", [&] { call(*handler); });
}

void PressKey(Key key) {
  State& state = TheState();
  TellFocus(Input::Selected(), [&](FocusHandler& focus) {
    if (focus.OnKey(key)) state.taken.insert(key);
  });
  // A repeat finds the key in `held` already, so insert reports false and it is not a new press. A
  // key that was taken stays out until ReleaseKey or ReleaseAll forgets it.
  if (!state.taken.contains(key) && state.held.insert(key).second) state.pressedThisFrame.insert(key);
}

void ReleaseKey(Key key) {
  TheState().held.erase(key);
  TheState().taken.erase(key);
}

void ReleaseAll() {
  // `pressedThisFrame` is left alone, so a key that went down earlier in the same frame still
  // counts as pressed in it.
  TheState().pointer.Cancel();
  TheState().held.clear();
  TheState().taken.clear();
}

void Apply(const InputQueue::Event& event) {
  using Kind = InputQueue::Event::Kind;
  Pointer& pointer = TheState().pointer;
  switch (event.kind) {
    case Kind::PointerDown: return pointer.Press(event.point);
    case Kind::PointerMove: return pointer.Move(event.point);
    case Kind::PointerUp: return pointer.Release(event.point);
    case Kind::PointerLeave: return pointer.Leave();
    // Here `point` carries the notches of the wheel, not a place.
    case Kind::Wheel: return pointer.Wheel(event.point);
    case Kind::KeyDown: return PressKey(event.key);
    case Kind::KeyUp: return ReleaseKey(event.key);
    case Kind::Type: return TellFocus(Input::Selected(), [&](FocusHandler& focus) { focus.OnText(event.text); });
    case Kind::Compose:
      return TellFocus(Input::Selected(), [&](FocusHandler& focus) { focus.OnComposition(event.text); });
    case Kind::ReleaseAll: return ReleaseAll();
  }
}

void ProcessQueue() {
  TheState().pressedThisFrame.clear();
  TheState().pointer.BeginFrame();
  // A node that was hidden reads as null here but is still stored. Selecting null drops it and
  // lets its handler hear OnBlur.
  if (!Input::Selected()) Input::Select(nullptr);
  // Take empties the queue before the first event is applied, so what a handler queues meanwhile
  // waits for the next frame.
  for (const InputQueue::Event& event : InputQueue::Take()) Apply(event);
}

const FrameStep kStep(FramePhase::Input, ProcessQueue);

}  // namespace

Vec2 Input::MousePosition() { return TheState().pointer.Position(); }

std::optional<Vec2> Input::FirstTouch() {
  return TheState().pointer.IsTouching() ? std::optional(MousePosition()) : std::nullopt;
}

void Input::CancelClick() { TheState().pointer.CancelClick(); }

bool Input::IsKeyHeld(Key key) { return TheState().held.contains(key) || WasKeyPressed(key); }

bool Input::WasKeyPressed(Key key) { return TheState().pressedThisFrame.contains(key); }

Handle<Node> Input::Selected() {
  const Handle<Node> node = TheState().selected;
  // Activity is checked at each call, so a node hidden in the middle of a frame gets no more keys
  // or text, even before ProcessQueue clears it.
  return node && node->IsActiveInTree() ? node : nullptr;
}

void Input::Select(Handle<Node> node) {
  // The new node is stored before the former one hears OnBlur, so a handler that asks sees the new
  // selection, and one that selects again has the last word. The stored handle is compared, not
  // Selected(), or a hidden node would miss its OnBlur.
  const Handle<Node> former = std::exchange(TheState().selected, node);
  if (former == node) return;
  TellFocus(former, [](FocusHandler& focus) { focus.OnBlur(); });
  // The end of an edit may have hidden the node, or selected yet another.
  if (Selected() == node) TellFocus(node, [](FocusHandler& focus) { focus.OnFocus(); });
}

std::optional<Rect> Input::TextCaret() {
  std::optional<Rect> caret;
  TellFocus(Selected(), [&](FocusHandler& focus) { caret = focus.TextCaret(); });
  return caret;
}

bool Input::ComposesText() {
  // Stands when nothing with a handler is selected.
  bool composes = true;
  TellFocus(Selected(), [&](FocusHandler& focus) { composes = focus.ComposesText(); });
  return composes;
}

DESCRIBE(Key) {
  type.Enumerator("Back", Key::Back).Enumerator("Enter", Key::Enter).Enumerator("Tab", Key::Tab);
  type.Enumerator("Backspace", Key::Backspace).Enumerator("Delete", Key::Delete);
  type.Enumerator("Left", Key::Left).Enumerator("Right", Key::Right);
  type.Enumerator("Up", Key::Up).Enumerator("Down", Key::Down);
  type.Enumerator("Home", Key::Home).Enumerator("End", Key::End);
}

DESCRIBE_NAMESPACE("Input") {
  type.StaticProperty("mousePosition", &Input::MousePosition).StaticProperty("firstTouch", &Input::FirstTouch);
  type.StaticProperty("selected", &Input::Selected, &Input::Select);
  type.Static("IsKeyHeld", &Input::IsKeyHeld).Static("WasKeyPressed", &Input::WasKeyPressed);
}

}  // namespace Engine
