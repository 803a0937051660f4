/*
 * Dresses the figure from the stored role data, once at the start and again whenever the game is
 * entered.
 */
#include "screens/account/battle_figure.h"

#include <fmt/format.h>

#include "engine/core/describe.h"
#include "engine/scene/node.h"
#include "foundation/event_center.h"
#include "net/server_data.h"
#include "ui/animation/player_animation_controller.h"
#include "ui/ui_manager.h"
#include "wire/messages/logic.h"

void BattleFigure::Start() {
  Dress();
  // Each login may bring another role.
  EventCenter::EM::Singleton().Add(UIManager::kGameEntered, this, [this] { Dress(); });
}

void BattleFigure::Dress() {
  const Ref<LogicSer::AccountInfo> role = ServerData::GetRoleData();
  const Handle<PlayerAnimationController> figure = GetNode()->GetComponent<PlayerAnimationController>();
  // Without a role the figure stays as it is, until the next kGameEntered tries again.
  if (!role || !figure) return;
  // The job is padded to three digits: job 1 gives "d_001".
  figure->InitRole(fmt::format("d_{:03}", role->job));
  figure->Control(PlayerAnimationController::ActionType::Idle, "down");
}

DESCRIBE(BattleFigure) {}
