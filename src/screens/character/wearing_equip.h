// The worn-equipment tab of the character window: fourteen slots, the combat power and the role's attributes.
#pragma once

#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "wire/messages/logic_fwd.h"

class WearingEquip final : public Engine::Component {
 public:
  // Builds the slot map once, and hides every slot.
  void awake();
  void closeAll();
  void FlashEquip(const std::vector<Ref<LogicSer::Equip>>& equips);

  std::map<LogicSer::EquipIndex, Handle<Engine::Node>> itemImgDic;
  bool aw = false;

 private:
  void Awake() override;
  void OnEnable() override;

  void Refresh();
  void Open(const Ref<LogicSer::Equip>& entry);
  void TakeOff(LogicSer::EquipIndex slot);
};
