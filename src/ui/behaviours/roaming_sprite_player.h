// A picture that plays a frame set at a random pace, and moves to a random place after every pass.
#pragma once

#include <string>

#include "engine/scene/component.h"

class FadeShow final : public Engine::Component {
 public:
  // The folder of sprites, played in the order of their numbers.
  std::string path;

 private:
  void Awake() override;
};
