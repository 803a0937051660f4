/*
 * Gathers input events in one list, in the order they come, until Take hands over the whole list
 * and leaves an empty one. Typed and composed text passes through Utf8::Repair on its way in.
 */
#include "engine/input/input_queue.h"

#include <utility>

#include "engine/core/utf8.h"

namespace Engine::InputQueue {
namespace {

using Kind = Event::Kind;

std::vector<Event>& Events() {
  static auto& events = *new std::vector<Event>;
  return events;
}

}  // namespace

void PointerDown(Vec2 position) { Events().push_back({Kind::PointerDown, position}); }

void PointerMove(Vec2 position) {
  // Only moves that directly follow each other are merged, the last one winning. Move, move, up
  // becomes move, up, while move, down, move keeps all three, so a press stays at its place in the
  // path.
  if (!Events().empty() && Events().back().kind == Kind::PointerMove) Events().pop_back();
  Events().push_back({Kind::PointerMove, position});
}

void PointerUp(Vec2 position) { Events().push_back({Kind::PointerUp, position}); }

void PointerLeave() { Events().push_back({Kind::PointerLeave}); }

void Wheel(Vec2 notches) { Events().push_back({Kind::Wheel, notches}); }

void KeyDown(Key key) { Events().push_back({.kind = Kind::KeyDown, .key = key}); }

void KeyUp(Key key) { Events().push_back({.kind = Kind::KeyUp, .key = key}); }

void Type(std::string text) { Events().push_back({.kind = Kind::Type, .text = Utf8::Repair(text)}); }

void Compose(std::string text) { Events().push_back({.kind = Kind::Compose, .text = Utf8::Repair(text)}); }

void ReleaseAll() { Events().push_back({Kind::ReleaseAll}); }

std::vector<Event> Take() { return std::exchange(Events(), {}); }

}  // namespace Engine::InputQueue
