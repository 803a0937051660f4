/*
 * Keeps a component's own flags and passes the work on: Lifecycle decides which callbacks are due,
 * RoutineRun runs the routines and DelayedCalls holds the timed calls. Enabling and immediate
 * destruction first change the flag here, then let Lifecycle act on it.
 */
#include "engine/scene/component.h"

#include "engine/core/describe.h"
#include "engine/scene/delayed_calls.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"

namespace Engine {

void Component::SetEnabled(bool enabled) {
  // The flag is stored even without a node, and counts when Lifecycle next settles the component.
  if (std::exchange(_enabled, enabled) == enabled || !_node) return;
  _node->MarkLayoutDirty();
  Lifecycle::Settle(*this);
}

void Component::Destroy() { Lifecycle::DestroyAtEndOfFrame(this); }

void Component::DestroyNow() {
  // Set before End, so that an OnDestroy that destroys the component again returns here, and
  // Lifecycle no longer counts it as shown.
  if (std::exchange(_dying, true)) return;
  Lifecycle::End(*this);
  // Detached only after the callbacks, which can still use the node.
  if (_node) _node->Detach(*this);
  Retire();
}

Handle<RoutineRun> Component::StartRoutine(Routine routine) {
  if (_dying || !_node->IsActiveInTree()) {
    throw std::logic_error("a routine cannot start on the hidden node " + _node->Name());
  }
  // Set before the start, because the first step runs at once and may already stop the routines.
  _hostsRoutines = true;
  return RoutineRun::Start(std::move(routine), this);
}

void Component::StopAllRoutines() {
  if (std::exchange(_hostsRoutines, false)) RoutineRun::StopAllOf(this);
}

void Component::CallAfter(std::string name, float seconds, Action action) {
  DelayedCalls::Add(this, std::move(name), seconds, std::move(action));
}

void Component::CancelCalls(std::string_view name) { DelayedCalls::Cancel(this, name); }

DESCRIBE(Component) {
  type.Field("enabled", &Component::IsEnabled, &Component::SetEnabled);
  type.Property("isRunning", &Component::IsRunning).Property("node", &Component::GetNode);
  type.Property(
      "name", [](Component& self) { return self.GetNode()->Name(); },
      [](Component& self, std::string name) { self.GetNode()->SetName(std::move(name)); });
  type.Property(
      "tag", [](Component& self) { return self.GetNode()->Tag(); },
      [](Component& self, std::string tag) { self.GetNode()->SetTag(std::move(tag)); });
  type.Method("Destroy", &Component::Destroy).Method("DestroyNow", &Component::DestroyNow);
  type.Method("CallAfter", &Component::CallAfter).Method("CancelCalls", &Component::CancelCalls);
}

}  // namespace Engine
