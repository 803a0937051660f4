// The store: the diamonds the role has spent, and the rewards that spending them earns.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

class GameStore final : public Engine::Component {
 public:
  // What the role has spent, over an emptied charge list.
  void showGoldBuy();
  // The spending tiers, one a frame: every tier reached and up to six more.
  static Engine::Routine showDiamondCostPage(Handle<GameStore> self);
  static Engine::Routine showTotalChargeAmount(Handle<GameStore> self);
  void showPerDay() {}

  // A price in fen as yuan: 600 is "6" and 650 is "6.50".
  static std::string ShowPrice(int64_t fen);

  Handle<Engine::Node> content;

 private:
  using Fill = Engine::Routine (*)(Handle<GameStore>);

  void Awake() override;
  void OnEnable() override;
  // The page shows while the toggle is on. `refill` restarts each time the toggle turns on.
  void ShowWhileOn(Handle<Engine::Node> toggle, Handle<Engine::Node> page, Fill refill = nullptr);

  // At most one fill a page; the screen manager hosts them, so they go on while the store is hidden.
  std::map<Fill, Handle<Engine::RoutineRun>> _fills;
};
