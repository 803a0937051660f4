// The dismantle page: the bag's equipment, all chosen at first, which the player thins out and breaks down.
#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "engine/scene/component.h"

class TakePartPage final : public Engine::Component {
 public:
  // By unique id.
  std::map<int64_t, bool> chosen;

 private:
  void Awake() override;
  void OnEnable() override;

  // Lists the bag's equipment with every piece chosen but those the player has left out.
  void List();
  void Dismantle();

  std::set<int64_t> _leftOut;
};
