// The calls behind `Component::CallAfter`.
#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace Engine::DelayedCalls {

void Add(Handle<Component> owner, std::string name, float seconds, Action action);
void Cancel(Handle<Component> owner, std::string_view name);
void CancelAll(Handle<Component> owner);
// Whether a call of that name, or of any name, waits for its time.
bool IsPending(Handle<Component> owner, std::optional<std::string_view> name = std::nullopt);
// In the order of their times. A call added meanwhile waits for the next frame.
void RunDue();

}  // namespace Engine::DelayedCalls
