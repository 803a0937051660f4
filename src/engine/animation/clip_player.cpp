/*
 * Plays a clip as a routine that wakes in each frame, collects the events passed since the last
 * one and calls the methods they name on the node's components.
 */
#include "engine/animation/clip_player.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"

namespace Engine {
namespace {

void CallOnComponents(Handle<Node> node, const std::string& name) {
  for (const Handle<Component> component : node->GetComponents<Component>()) {
    const Type* type = component ? Type::Of(*component) : nullptr;
    if (!type) continue;
    const auto methods = type->FindMethods(name);
    const Value self[] = {ToValue(component)};
    if (!methods.empty()) Guard(name, [&] { methods.front()->call(self); });
  }
}

}  // namespace

void ClipPlayer::Play() {
  Stop();
  if (clip) StartRoutine(Run(clip));
}

// Holds its own `Ref`, so assigning another `clip` does not affect a run under way.
Routine ClipPlayer::Run(Ref<AnimationClip> played) {
  const Clock::Duration start = Clock::Now();
  // Starting below 0 makes an event at time 0 due in the first frame.
  for (float reached = -1; reached < played->length;) {
    co_await NextFrame{};
    const float now = std::min(std::chrono::duration<float>(Clock::Now() - start).count(), played->length);
    // Picked afresh in each frame, because events may be added while the clip plays.
    std::vector<Ref<AnimationEvent>> due = played->events;
    // Between frames at 0.9 and 1.1 an event at 1 is due once. `now` is capped at the length, so
    // an event at the very end is called too.
    std::erase_if(due, [=](const auto& event) { return !(event->time > reached && event->time <= now); });
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a->time < b->time; });
    for (const auto& event : due) {
      // A method called for an earlier event may have destroyed this component.
      if (Exists()) CallOnComponents(GetNode(), event->functionName);
    }
    reached = now;
  }
}

DESCRIBE(ClipPlayer) {
  type.Field("clip", &ClipPlayer::clip).Method("Play", &ClipPlayer::Play).Method("Stop", &ClipPlayer::Stop);
}

}  // namespace Engine
