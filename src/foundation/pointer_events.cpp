#include "foundation/pointer_events.h"

#include "engine/core/describe.h"
#include "engine/input/input.h"
#include "foundation/lookup.h"

using namespace Engine;

namespace Utils {

void OnEvent(Handle<Node> obj, PointerEventKind tp, EventTrigger::Callback callBack) {
  AddTriggersListener(EventCancel(obj, tp), tp, std::move(callBack));
}

void AddTriggersListener(Handle<Node> obj, PointerEventKind eventType, EventTrigger::Callback action) {
  TryFindComponent<EventTrigger>(obj)->Add(eventType, std::move(action));
}

Handle<Node> EventCancel(Handle<Node> obj, PointerEventKind tp) {
  if (const auto trigger = obj->GetComponent<EventTrigger>()) trigger->RemoveFirst(tp);
  return obj;
}

Handle<Node> EventCancel(Handle<Node> obj) {
  if (const auto trigger = obj->GetComponent<EventTrigger>()) trigger->Clear();
  return obj;
}

Handle<Node> GetClickObj() { return Input::Selected(); }

DESCRIBE_NAMESPACE("Utils") {
  type.Extension("OnEvent", OnEvent).Static("AddTriggersListener", AddTriggersListener);
  type.Extension("EventCancel", [](Handle<Node> obj) { return EventCancel(obj); });
  type.Extension("EventCancel", [](Handle<Node> obj, PointerEventKind tp) { return EventCancel(obj, tp); });
  type.Static("GetClickObj", GetClickObj);
}

}  // namespace Utils
