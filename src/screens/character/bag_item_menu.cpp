// What a click on an item of the bag offers: selling it, using it, or wearing it in a slot that the player picks.

#include "content/tables/extend_of_config.h"
#include "content/tables/rows.h"
#include "net/logic_service.h"
#include "net/role_rules.h"
#include "net/server_data.h"
#include "screens/character/equip_slot_suit.h"
#include "screens/character/role_package.h"
#include "ui/items/item_show.h"
#include "ui/tips/tips_manager.h"
#include "ui/ui_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;
using LogicSer::EquipIndex;
using LogicSer::EquipType;
using LogicSer::Item;

namespace {

struct WearButton {
  const char* label;
  EquipIndex slot;
};

// The slots a piece of equipment may be put on in, by its kind and, for weapons, by the hand its row names.
std::vector<WearButton> WearButtons(const Ref<Item>& item) {
  using enum EquipIndex;
  if (item->itemType == EquipType::ItemTypeRing) return {{"左指", RingLeft}, {"右指", RingRight}};
  if (item->itemType != EquipType::ItemTypeWeapon) return {{"穿戴", NoneEquip}};
  const auto row = extendOfConfig::GetConfigById<PlanTable::Item>(item->itemId);
  switch (row ? row->Second : 0) {
    case 1:
    case 3: return {{"主手", WeaponMainHand}};
    case 2: return {{"主手", WeaponMainHand}, {"副手", WeaponSecondHand}};
    case 4: return {{"副手", WeaponSecondHand}};
    default: return {};
  }
}

// The bag as the click found it; every answer redraws it.
void Redraw() {
  if (const auto bag = UIManager::GetUI<RolePackage>(UIManager::UIType::RolePackage)) bag->FlashCurPage();
}

void SendUse(const Ref<Item>& item, LogicSer::UseType useType, int64_t count) {
  const auto fill = [uid = item->itemUUID, useType, count](LogicSer::ReqUsedItem& req) {
    req.useType = useType;
    auto named = MakeRef<Item>();
    named->itemUUID = uid;
    named->count = count;
    req.list = {named};
  };
  LogicService::GetInstance()->net->SendAndListen<LogicSer::ReqUsedItem, LogicSer::ResUsedItem>(
      LogicSer::MsgId::UsedItem, fill, [](const auto&) { Redraw(); }, true);
}

}  // namespace

void EquipSlotSuit::itemEventSlotClickEvent() {
  const Ref<Item> item = thisItem;
  if (!item || !ItemShow::GetInstance()) return;
  if (!Extend::IsEquip(item)) {
    const Handle<ItemShowCell> card = ItemShow::GetInstance()->OpenDailog({item});
    card->AddBtnEvent([this](int64_t count) { SellPart(count); }, "售卖");
    if (item->itemType == EquipType::ItemTypeBook) card->AddBtnEvent([this](int64_t count) { Use(count); }, "使用");
    return;
  }

  std::vector<Ref<Item>> cards{item};
  if (const auto role = ServerData::GetRoleData()) {
    for (const auto& worn : role->equip) {
      if (worn->item && worn->item->itemType == item->itemType) cards.push_back(worn->item);
    }
  }
  const Handle<ItemShowCell> card = ItemShow::GetInstance()->OpenDailog(cards);
  card->AddBtnEvent([this] { SellAll(); }, "出售");
  for (const WearButton& button : WearButtons(item)) {
    card->AddBtnEvent([this, slot = button.slot] { Wear(slot); }, button.label);
  }
}

void EquipSlotSuit::SellAll() {
  const Ref<Item> item = thisItem;
  ExtentOfTips::Confirm("确定出售吗？", [item] { SendUse(item, LogicSer::UseType::Sell, item->count); });
}

void EquipSlotSuit::SellPart(int64_t count) {
  const Ref<Item> item = thisItem;
  ExtentOfTips::Confirm("确定出售吗？", [item, count] { SendUse(item, LogicSer::UseType::Sell, count); });
}

void EquipSlotSuit::Use(int64_t count) { SendUse(thisItem, LogicSer::UseType::Use, count); }

void EquipSlotSuit::Wear(EquipIndex slot) {
  const auto fill = [uid = thisItem->itemUUID, slot](LogicSer::ReqWearingEquip& req) {
    req.itemUid = uid;
    req.wearingIndex = slot;
  };
  const auto wear = [](const Ref<LogicSer::ResWearingEquip>& res) {
    if (res && res->curWearing) ServerData::SetEquip(res->curWearing);
    Redraw();
  };
  LogicService::GetInstance()->net->SendAndListen<LogicSer::ReqWearingEquip, LogicSer::ResWearingEquip>(
      LogicSer::MsgId::WearingEquip, fill, wear, true);
}
