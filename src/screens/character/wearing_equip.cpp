/*
 * Draws the worn pieces, the combat power and the attribute list from the role, and lets the
 * player take a piece off through its card. Refresh does the drawing on each showing, on attribute
 * and bag events while the page is visible, and after a take-off. The answer to a take-off removes
 * the entry from the role first, so that the Refresh after it finds the slot empty.
 */
#include "screens/character/wearing_equip.h"

#include "engine/core/describe.h"
#include "engine/draw/text.h"
#include "foundation/buttons.h"
#include "foundation/event_center.h"
#include "foundation/lookup.h"
#include "foundation/numbers.h"
#include "net/logic_service.h"
#include "net/role_rules.h"
#include "net/server_data.h"
#include "screens/character/equip_slots.h"
#include "screens/character/item_cells.h"
#include "ui/items/attribute_lines.h"
#include "ui/items/item_show.h"
#include "ui/items/item_slot.h"
#include "wire/messages/logic.h"

using namespace Engine;
using namespace LogicSer;

namespace {

constexpr float kIconScale = 1.5f;

}  // namespace

void WearingEquip::Awake() {
  awake();
  // The server tells the new attributes apart from the answer to a take-off, and maybe after it.
  const auto redraw = [this] {
    if (GetNode()->IsActiveInTree()) Refresh();
  };
  EventCenter::EM::Singleton().Add(EventCenter::EType::AttributeChange, this, redraw);
  // A death takes worn pieces, and the server tells it with the bag's changes, the attributes maybe later.
  EventCenter::EM::Singleton().Add(EventCenter::EType::ItemChangeChange, this, redraw);
}

void WearingEquip::OnEnable() { Refresh(); }

void WearingEquip::awake() {
  // The flag guards the lookup alone. Hiding the holders happens on every call, and closeAll
  // depends on that.
  if (!std::exchange(aw, true)) itemImgDic = FindEquipHolders(Utils::FindNode(GetNode(), "equipGroup"), "/itemPage");
  for (const auto& [index, holder] : itemImgDic) holder->SetActive(false);
}

void WearingEquip::closeAll() { awake(); }

void WearingEquip::FlashEquip(const std::vector<Ref<Equip>>& equips) {
  // A slot with nothing worn may have no entry at all, so the loop would never reach it; hiding
  // all the holders first clears it.
  closeAll();
  for (const Ref<Equip>& entry : equips) {
    // A lookup with find, because indexing the map would add an empty holder for an unknown slot.
    const auto holder = itemImgDic.find(entry->index);
    if (holder == itemImgDic.end()) continue;
    holder->second->SetActive(!!entry->item);
    if (!entry->item) continue;

    const Handle<ItemSlot> cell = CellIn(holder->second);
    cell->Show(entry->item)->SetSize()->SetItemScale(Vec3(kIconScale));
    Utils::ButtonEvent(cell->GetNode(), [self = Handle(this), entry] { self->Open(entry); });
  }
}

void WearingEquip::Refresh() {
  const Ref<AccountInfo> role = ServerData::GetRoleData();
  // Without a role the page keeps what it last showed.
  if (!role) return;
  if (const auto power = Utils::FindType<Text>(GetNode(), "attributeInfo/battleCount")) {
    power->SetText("战斗力:" + Utils::NumShow(Extend::BattleCnt(role->roleAttribute)));
  }
  FlashEquip(role->equip);
  const Handle<Node> list = Utils::FindNode(GetNode(), "attributeInfo/attribute");
  if (list && list->ChildCount() > 0) {
    extendItemShowCell::PutAttributeInContentView(list, list->ChildAt(0), role->roleAttribute);
  }
}

void WearingEquip::Open(const Ref<Equip>& entry) {
  // The click handler holds the entry and not its item, so the item is tested again when the click
  // comes.
  if (!entry->item) return;
  const auto card = extendItemShowCell::OpenDialog(entry->item);
  card->setWearing(true);
  card->AddBtnEvent([self = Handle(this), slot = entry->index] { self->TakeOff(slot); }, "卸下");
}

void WearingEquip::TakeOff(EquipIndex slot) {
  const auto fill = [slot](ReqTakeOffEquip& req) { req.takeOffIndex = slot; };
  const auto takenOff = [self = Handle(this), slot](const Ref<ResTakeOffEquip>&) {
    if (const Ref<AccountInfo> role = ServerData::GetRoleData()) {
      // Matched by slot, so every entry for it goes. The role is fetched when the answer arrives,
      // and is updated even if the page is gone.
      std::erase_if(role->equip, [slot](const Ref<Equip>& entry) { return entry->index == slot; });
    }
    if (self) self->Refresh();
  };
  LogicService::GetInstance()->net->SendAndListen<ReqTakeOffEquip, ResTakeOffEquip>(MsgId::TakeOffEquip, fill, takenOff,
                                                                                    true);
}

DESCRIBE(WearingEquip) {}
