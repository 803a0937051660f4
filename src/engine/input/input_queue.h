// What the window or the pilot reports of the player. It takes effect, in order, when the next frame begins.
#pragma once

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/input/key.h"

namespace Engine::InputQueue {

// Positions are screen units, y up. They may lie outside the screen.
void PointerDown(Vec2 position);
void PointerMove(Vec2 position);
void PointerUp(Vec2 position);
// The pointer has left the window. A press goes on.
void PointerLeave();
// In notches, at the pointer's last position: y is positive away from the player, x to the right.
void Wheel(Vec2 notches);

// Again for each repeat of a held key.
void KeyDown(Key key);
void KeyUp(Key key);
// Typed, pasted or committed by the input method. It ends a composition.
void Type(std::string text);
// What the input method has so far; empty when it has given up.
void Compose(std::string text);

// The window has lost the focus: the pointer and every key are let go, without a click or a drop.
void ReleaseAll();

struct Event {
  enum class Kind {
    PointerDown,
    PointerMove,
    PointerUp,
    PointerLeave,
    Wheel,
    KeyDown,
    KeyUp,
    Type,
    Compose,
    ReleaseAll
  };

  Kind kind;
  Vec2 point{0};
  Key key = Key::Back;
  std::string text{};
};

// Empties the queue. Of several moves in a row only the last is kept.
std::vector<Event> Take();

}  // namespace Engine::InputQueue
