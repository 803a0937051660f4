// The calls behind `Component::CallAfter`.
#pragma once

#include "engine/scene/component.h"

namespace Engine::DelayedCalls {

void Add(Handle<Component> owner, std::string name, float seconds, Action action);
void Cancel(Handle<Component> owner, std::string_view name);
// In the order of their times. A call added meanwhile waits for the next frame.
void RunDue();

}  // namespace Engine::DelayedCalls
