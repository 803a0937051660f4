// The screen manager's gates, which keep a system shut until the role has its level.
#include "content/tables/extend_of_config.h"
#include "content/tables/rows.h"
#include "foundation/event_center.h"
#include "net/server_data.h"
#include "ui/markers.h"
#include "ui/tips/tips_manager.h"
#include "ui/ui_manager.h"

using namespace Engine;

namespace {

// It reads the role of the moment, which every login replaces.
struct LevelGate {
  bool IsOpen() const { return !ServerData::GetRoleData() || ServerData::GetRoleLv() >= row->OpenCross; }

  // True when it has taken the lock off.
  bool Refresh() {
    if (!node || locked != IsOpen()) return false;
    locked = !locked;
    // The gate shuts before its mark shows, which needs a picture.
    if (locked) {
      if (lockDisable) node->SetActive(false);
      Extend::SetOnLock(node);
    } else {
      Extend::SetLockOff(node);
      node->SetActive(true);
    }
    return !locked;
  }

  Handle<Node> node;
  Ref<PlanTable::SystemUnlock> row;
  bool lockDisable = false;
  bool locked = false;
};

}  // namespace

Ref<PlanTable::SystemUnlock> UIManager::GetSystemUnlockCnf(SystemType tp) {
  return extendOfConfig::GetConfigById<PlanTable::SystemUnlock>(static_cast<int32_t>(tp));
}

UIManager::Gate UIManager::CheckUnlockSystem(Handle<Node> node, SystemType tp, bool lockDisable) {
  const auto row = GetSystemUnlockCnf(tp);
  if (!row) return [] { return true; };
  const auto gate = std::make_shared<LevelGate>(LevelGate{node, row, lockDisable});
  gate->Refresh();

  auto& events = EventCenter::EM::Singleton();
  events.Add(EventCenter::EType::LevelUp, node, [gate] {
    if (gate->Refresh()) ExtentOfTips::Fly(gate->row->name + "已解锁", kYellow);
  });
  events.Add(EventCenter::EType::GameReconnected, node, [gate] { gate->Refresh(); });
  events.Add(kGameEntered, node, [gate] { gate->Refresh(); });

  return [gate] {
    const bool open = gate->IsOpen();
    if (!open) ExtentOfTips::Fly(gate->row->UnlockDesc + gate->row->name);
    if (open && gate->node) Extend::SetLockOff(gate->node);
    return open;
  };
}
