// Pointer callbacks on a node, through its `EventTrigger`.
#pragma once

#include "engine/input/event_trigger.h"

namespace Utils {

// In place of the first callback of that kind.
void OnEvent(Handle<Engine::Node> obj, Engine::PointerEventKind tp, Engine::EventTrigger::Callback callBack);
// Beside those of that kind.
void AddTriggersListener(Handle<Engine::Node> obj, Engine::PointerEventKind eventType,
                         Engine::EventTrigger::Callback action);

// Removes the first callback of that kind, or all of them. Both return the node.
Handle<Engine::Node> EventCancel(Handle<Engine::Node> obj, Engine::PointerEventKind tp);
Handle<Engine::Node> EventCancel(Handle<Engine::Node> obj);

// The node of the control that was pressed last.
Handle<Engine::Node> GetClickObj();

}  // namespace Utils
