// The state of the pointer, the keys and the focus in this frame.
#pragma once

#include <optional>

#include "engine/core/geometry.h"
#include "engine/core/handle.h"
#include "engine/input/key.h"

namespace Engine {

class Node;

namespace Input {

Vec2 MousePosition();
// The pressed mouse is the first touch, up to the end of the frame in which it is let go.
std::optional<Vec2> FirstTouch();
// The press that is going on will not end in a click.
void CancelClick();

// Also true for the one frame in which a key was both pressed and let go.
bool IsKeyHeld(Key key);
bool WasKeyPressed(Key key);

// The node of the control that was pressed last. It has the keyboard's focus. A press elsewhere, or hiding it, clears
// it.
Handle<Node> Selected();
void Select(Handle<Node> node);

// The caret's place on the screen while text is wanted: the input method is on only then, and opens beside it.
std::optional<Rect> TextCaret();
// Whether that text comes through the input method; otherwise keys are taken as typed.
bool ComposesText();

}  // namespace Input
}  // namespace Engine
