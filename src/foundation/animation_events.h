// The events of animation clips, and the play time of effects.
#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/scene/node.h"

namespace Utils {

// Adds an event at that fraction of the clip's length, in place of one at exactly the same time. An empty name or a
// clip without any event changes nothing and gives empty.
Ref<Engine::AnimationEvent> AddClipsEvent(const Ref<Engine::AnimationClip>& clips, const std::string& funcName,
                                          float percentOfAnimation);
// An end action for an animation that has none.
void empty();

// The play time of the first child whose effect is under way; 1000 when there is none.
int64_t GetParticleSystemPlayLongMills(Handle<Engine::Node> transform);

}  // namespace Utils
