// The role's own figure on the battle page, standing and facing the player, in the look of its job.
#pragma once

#include "engine/scene/component.h"

class BattleFigure final : public Engine::Component {
 private:
  void Start() override;
  void Dress();
};
