/*
 * Watches values by calling their look functions after each frame and comparing the result with
 * the last one kept. `Start` runs `Poll` on a component, which calls `Pass` until the table is
 * empty, so listeners have to be added before it. Changes made during a pass are held back until
 * `Settle`.
 */
#include "ui/binding/bind_listener.h"

#include "engine/scene/routine.h"
#include "ui/binding/bindable_base.h"

using namespace Engine;

namespace MVVM {

void BindListener::Start(Handle<Component> component) {
  if (IsRunning()) return;
  mStart = true;
  _run = component->StartRoutine(Poll(this));
}

int32_t BindListener::AddListener(Look func, Changed changed) {
  return AddListener(std::move(func), std::move(changed), nullptr);
}

int32_t BindListener::AddListener(Look func, Changed changed, Handle<Tracked> owner) {
  if (!func) throw ArgumentNullError("func");
  if (!changed) throw ArgumentNullError("changed");
  const int32_t id = mCounter++;
  // Looking once here sets the baseline, so the first pass does not report the value already
  // standing. `owned` tells an owner that has gone from one never given.
  Entry entry{func(), std::move(func), std::move(changed), owner, owner.Id() != 0};
  if (_walking) {
    _added.emplace_back(id, std::move(entry));
  } else {
    mActions.emplace(id, std::move(entry));
  }
  return id;
}

void BindListener::Remove(int32_t id) {
  if (_walking) return _removed.push_back(id);
  mActions.erase(id);
}

void BindListener::Clear() {
  if (_walking) {
    _cleared = true;
    _added.clear();
    return;
  }
  mActions.clear();
}

bool BindListener::IsRunning() const { return mStart && _run; }

Routine BindListener::Poll(BindListener* self) {
  while (!self->mActions.empty()) {
    co_await EndOfFrame{};
    self->Pass();
  }
  self->mStart = false;
  self->mCounter = 0;
}

void BindListener::Pass() {
  _walking = true;
  try {
    for (auto& [id, entry] : mActions) {
      if (entry.owned && !entry.owner) {
        _removed.push_back(id);
        continue;
      }
      Value current = entry.mFunc();
      if (current == entry.mOldValue) continue;
      entry.mAction(entry.mOldValue, current);
      entry.mOldValue = std::move(current);
    }
  } catch (...) {
    // Settling before the rethrow keeps `_walking` from staying set, which would queue later
    // additions for good.
    Settle();
    throw;
  }
  Settle();
}

void BindListener::Settle() {
  _walking = false;
  // Clearing comes first, so a listener added after a `Clear` in the same pass survives it.
  if (std::exchange(_cleared, false)) mActions.clear();
  for (const int32_t id : _removed) mActions.erase(id);
  _removed.clear();
  for (auto& [id, entry] : _added) mActions.emplace(id, std::move(entry));
  _added.clear();
}

}  // namespace MVVM
