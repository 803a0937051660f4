// A stretch of time with named events in it, loaded from a ".clip" file:
//
//   <clip length="1.5"><event time="1" call="Strike"/></clip>
#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"

namespace Engine {

struct AnimationEvent : Shared {
  float time = 0;
  // A described method without parameters, called on every component of the animated node that has it.
  std::string functionName;
};

class AnimationClip final : public Asset {
 public:
  float length = 0;
  std::vector<Ref<AnimationEvent>> events;
};

}  // namespace Engine
