// The dismantle page: the bag's equipment, all chosen at first, which the player thins out and breaks down. It follows
// the bag while it is open: what is still there keeps its mark, what is gone leaves the list and the choice.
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

  // Lists the bag's equipment, every piece chosen or only those that were chosen before. A piece that comes while
  // the page is open is not broken down unasked.
  void Redraw(bool chooseAll);
  void Dismantle();
};
