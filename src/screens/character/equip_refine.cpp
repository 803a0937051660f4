#include "screens/character/equip_refine.h"

#include "engine/core/describe.h"
#include "foundation/buttons.h"
#include "foundation/event_center.h"
#include "foundation/lookup.h"
#include "net/logic_service.h"
#include "net/server_data.h"
#include "screens/character/equip_slots.h"
#include "screens/character/item_cells.h"
#include "ui/items/item_slot.h"
#include "ui/tips/tips_manager.h"
#include "ui/ui_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;
using namespace LogicSer;

namespace {

Ref<Item> WornIn(const AccountInfo& role, EquipIndex index) {
  for (const Ref<Equip>& entry : role.equip) {
    if (entry->index == index && entry->item) return entry->item;
  }
  return nullptr;
}

}  // namespace

void EquipRefine::Awake() {
  needItem = Utils::FindNode(GetNode(), "needItem");
  attributeContent = Utils::FindNode(GetNode(), "attribute/Viewport/Content");
  equipIndexMap = FindEquipHolders(Utils::FindNode(GetNode(), "equipGroup"));
  Utils::ButtonEvent(Utils::FindNode(GetNode(), "strengthBtn"), [self = Handle(this)] { self->Strength(); });
  // The page outlives a log-out, and the next character does not wear the last one's choice.
  EventCenter::EM::Singleton().Add(UIManager::kGameEntered, this, [this] { equip = nullptr; });
  // A death takes worn pieces while the page is open, and the server tells it with the bag's changes.
  EventCenter::EM::Singleton().Add(EventCenter::EType::ItemChangeChange, this, [this] {
    if (GetNode()->IsActiveInTree()) FlashPage();
  });
  FlashPage();
}

void EquipRefine::OnEnable() {
  lastSlot = nullptr;
  FlashPage();
}

// Every holder is visited, so that a slot emptied since the last drawing shows nothing and cannot be chosen.
void EquipRefine::FlashPage() {
  const Ref<AccountInfo> role = ServerData::GetRoleData();
  Ref<Item> stillWorn;
  for (const auto& [index, holder] : equipIndexMap) {
    const Ref<Item> worn = role ? WornIn(*role, index) : nullptr;
    if (!worn) {
      if (const Handle<Node> cell = holder->Find("itemSlot")) cell->SetActive(false);
      continue;
    }
    const Handle<ItemSlot> slot = CellIn(holder, "itemSlot");
    slot->GetNode()->SetActive(true);
    const bool chosen = equip && worn->itemUUID == equip->itemUUID;
    slot->Show(worn)->SetSize()->SetCheck(chosen);
    if (chosen) {
      lastSlot = slot;
      stillWorn = worn;
    }
    Utils::ButtonEvent(slot->GetNode(), [self = Handle(this), slot, worn] { self->Choose(slot, worn); });
  }
  // A piece taken off is no longer the one to refine.
  equip = stillWorn;
  if (!equip) lastSlot = nullptr;
  LoadSlotNeed();
}

void EquipRefine::Choose(Handle<ItemSlot> slot, const Ref<Item>& item) {
  if (lastSlot) lastSlot->SetCheck(false);
  lastSlot = slot;
  slot->SetCheck(true);
  equip = item;
}

// Nothing tells the client what refining costs, so the cell that would show it stays hidden rather than guess.
void EquipRefine::LoadSlotNeed() {
  if (needItem) needItem->SetActive(false);
}

void EquipRefine::Strength() {
  if (!equip || equip->itemUUID == 0) return ExtentOfTips::Fly("请先选择格子");
  const auto fill = [uid = equip->itemUUID](ReqEquipRefine& req) { req.itemUid = uid; };
  const auto refined = [self = Handle(this)](const Ref<ResEquipRefine>&) {
    if (self) self->FlashPage();
  };
  LogicService::GetInstance()->net->SendAndListen<ReqEquipRefine, ResEquipRefine>(MsgId::EquipRefine, fill, refined,
                                                                                  true);
}

DESCRIBE(EquipRefine) {}
