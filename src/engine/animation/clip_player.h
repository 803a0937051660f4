// Runs through an animation clip once and calls its events on the node's components.
#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"

namespace Engine {

class ClipPlayer final : public Component {
 public:
  // From the clip's start. Hiding the node stops it.
  void Play();
  void Stop() { StopAllRoutines(); }

  Ref<AnimationClip> clip;

 private:
  Routine Run(Ref<AnimationClip> played);
};

}  // namespace Engine
