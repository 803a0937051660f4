// The refine page: the worn equipment, one piece of which the player picks and has the logic server refine.
#pragma once

#include <map>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "wire/messages/logic_fwd.h"

class ItemSlot;

class EquipRefine final : public Engine::Component {
 public:
  void FlashPage();
  void LoadSlotNeed();
  void Strength();

  Handle<Engine::Node> needItem;
  Handle<Engine::Node> attributeContent;
  // Each worn slot's holder, whose child "itemSlot" shows the item.
  std::map<LogicSer::EquipIndex, Handle<Engine::Node>> equipIndexMap;
  Ref<LogicSer::Item> equip;
  Handle<ItemSlot> lastSlot;

 private:
  void Awake() override;
  void OnEnable() override;

  void Choose(Handle<ItemSlot> slot, const Ref<LogicSer::Item>& item);
};
