// The dismantle page: the bag's equipment, all chosen at first, which the player thins out and breaks down.
#pragma once

#include <cstdint>
#include <map>

#include "engine/scene/component.h"

class TakePartPage final : public Engine::Component {
 public:
  // By unique id.
  std::map<int64_t, bool> chosen;

 private:
  void Awake() override;
  void OnEnable() override;

  void Dismantle();
};
