/*
 * Keeps the waiting calls in one multimap sorted by due time, so the next one is at its beginning.
 * Add puts a call in and asks for a frame by then; RunDue, once a frame, takes out and runs those
 * whose time has come.
 */
#include "engine/scene/delayed_calls.h"

#include <map>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/frame.h"

namespace Engine::DelayedCalls {
namespace {

struct Call {
  Handle<Component> owner;
  std::string name;
  Action action;
};

std::multimap<Clock::Duration, Call>& Pending() {
  static auto& pending = *new std::multimap<Clock::Duration, Call>;
  return pending;
}

}  // namespace

void Add(Handle<Component> owner, std::string name, float seconds, Action action) {
  // At least one clock unit ahead, so that even a delay of 0, added by a running call, is not yet
  // due in RunDue's loop.
  const Clock::Duration due = std::max(Clock::After(seconds), Clock::Now() + Clock::Duration(1));
  if (!action) return;
  Pending().emplace(due, Call{owner, std::move(name), std::move(action)});
  // It may come after this frame's turn.
  RequestFrameBy(due);
}

void Cancel(Handle<Component> owner, std::string_view name) {
  std::erase_if(Pending(), [&](const auto& entry) { return entry.second.owner == owner && entry.second.name == name; });
}

void CancelAll(Handle<Component> owner) {
  std::erase_if(Pending(), [&](const auto& entry) { return entry.second.owner == owner; });
}

bool IsPending(Handle<Component> owner, std::optional<std::string_view> name) {
  return std::ranges::any_of(Pending(), [&](const auto& entry) {
    return entry.second.owner == owner && (!name || entry.second.name == *name);
  });
}

void RunDue() {
  while (!Pending().empty() && Pending().begin()->first <= Clock::Now()) {
    // Taken out before it runs, so that the action can add or cancel calls itself.
    const Call call = std::move(Pending().extract(Pending().begin()).mapped());
    if (call.owner) Guard(call.name, call.action);
  }
  // A frame request is used up when taken, so the earliest remaining call asks again.
  if (!Pending().empty()) RequestFrameBy(Pending().begin()->first);
}

}  // namespace Engine::DelayedCalls
