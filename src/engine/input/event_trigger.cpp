/*
 * Keeps callbacks in the order they were added and runs those of one kind when an event is raised.
 * Raise walks a copy of the list that shares the callbacks with it, so a callback may change the
 * list it was called from.
 */
#include "engine/input/event_trigger.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/scene/node.h"

namespace Engine {

void EventTrigger::Add(PointerEventKind kind, Callback callback) {
  _entries.push_back({kind, std::make_shared<Callback>(std::move(callback))});
}

void EventTrigger::RemoveFirst(PointerEventKind kind) {
  const auto entry = std::ranges::find(_entries, kind, &Entry::kind);
  // The earliest entry of the kind goes; if there is none, nothing changes.
  if (entry != _entries.end()) _entries.erase(entry);
}

bool EventTrigger::Handles(PointerEventKind kind) const { return std::ranges::count(_entries, kind, &Entry::kind) > 0; }

void EventTrigger::Raise(PointerEventKind kind, const PointerEvent& event) const {
  // The copy keeps the loop valid and the running callback alive when entries are added, removed
  // or cleared meanwhile. Those added wait for the next event, and those removed still run for
  // this one.
  for (const Entry& entry : std::vector(_entries)) {
    // Calling an empty std::function would throw, so it is passed over.
    if (entry.kind == kind && *entry.callback) (*entry.callback)(event);
  }
}

DESCRIBE(PointerEventKind) {
  using Kind = PointerEventKind;
  type.Enumerator("Enter", Kind::Enter).Enumerator("Exit", Kind::Exit);
  type.Enumerator("Down", Kind::Down).Enumerator("Up", Kind::Up).Enumerator("Click", Kind::Click);
  type.Enumerator("BeginDrag", Kind::BeginDrag).Enumerator("Drag", Kind::Drag).Enumerator("EndDrag", Kind::EndDrag);
  type.Enumerator("Drop", Kind::Drop).Enumerator("Wheel", Kind::Wheel);
}

DESCRIBE(PointerEvent) {
  type.Field("position", &PointerEvent::position).Field("delta", &PointerEvent::delta);
  type.Field("pressPosition", &PointerEvent::pressPosition).Field("wheel", &PointerEvent::wheel);
  type.Field("hit", &PointerEvent::hit).Field("pressed", &PointerEvent::pressed);
  type.Field("dragged", &PointerEvent::dragged);
}

DESCRIBE(EventTrigger) {
  type.Property("count", &EventTrigger::Count);
  type.Method("Add", &EventTrigger::Add).Method("RemoveFirst", &EventTrigger::RemoveFirst);
  type.Method("Clear", &EventTrigger::Clear);
}

}  // namespace Engine
