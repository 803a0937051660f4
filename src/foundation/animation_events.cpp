#include "foundation/animation_events.h"

#include "engine/animation/particle_effect.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"

using namespace Engine;

namespace Utils {

Ref<AnimationEvent> AddClipsEvent(const Ref<AnimationClip>& clips, const std::string& funcName,
                                  float percentOfAnimation) {
  if (funcName.empty() || clips->events.empty()) return nullptr;
  const auto added = MakeRef<AnimationEvent>();
  added->time = clips->length * percentOfAnimation;
  added->functionName = funcName;
  for (Ref<AnimationEvent>& event : clips->events) {
    if (event->time == added->time) return event = added;
  }
  return clips->events.emplace_back(added);
}

void empty() { LogInfo("no end event"); }

int64_t GetParticleSystemPlayLongMills(Handle<Node> transform) {
  for (const Handle<Node> child : transform->ChildrenView()) {
    const auto effect = child->GetComponent<ParticleEffect>();
    if (effect && effect->Time() != 0) return static_cast<int64_t>(effect->Time() * 1000);
  }
  return 1000;
}

DESCRIBE_NAMESPACE("Utils") {
  type.Extension("AddClipsEvent", [](const Ref<AnimationClip>& clips, std::optional<std::string> funcName,
                                     float percent) { return AddClipsEvent(clips, funcName.value_or(""), percent); });
  type.Static("empty", empty).Extension("GetParticleSystemPlayLongMills", GetParticleSystemPlayLongMills);
}

}  // namespace Utils
