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

// The item may have left the bag, or shrunk, while the player made up their mind.
bool StillHeld(const Ref<Item>& item, int64_t count) {
  if (!ServerData::IsInPackage(item)) {
    ExtentOfTips::Fly("物品已不存在");
    return false;
  }
  if (count > item->count) {
    ExtentOfTips::Fly("物品数量不足");
    return false;
  }
  return true;
}

void SendUse(const Ref<Item>& item, LogicSer::UseType useType, int64_t count) {
  if (!StillHeld(item, count)) return;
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

// Equipment goes whole.
void SellAll(const Ref<Item>& item) {
  ExtentOfTips::Confirm("确定出售吗？", [item] { SendUse(item, LogicSer::UseType::Sell, item->count); });
}

void SellPart(const Ref<Item>& item, int64_t count) {
  ExtentOfTips::Confirm("确定出售吗？", [item, count] { SendUse(item, LogicSer::UseType::Sell, count); });
}

void Use(const Ref<Item>& item, int64_t count) { SendUse(item, LogicSer::UseType::Use, count); }

void Wear(const Ref<Item>& item, EquipIndex slot) {
  if (!StillHeld(item, 1)) return;
  const auto fill = [uid = item->itemUUID, slot](LogicSer::ReqWearingEquip& req) {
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

}  // namespace

// The actions hold the record itself, since a change of the bag lays its views out again, with other items.
void EquipSlotSuit::itemEventSlotClickEvent() {
  const Ref<Item> item = thisItem;
  const Handle<ItemShow> dialog = ItemShow::GetInstance();
  if (!item || !dialog) return;
  // Equipment shows beside what is worn of its kind.
  std::vector<Ref<Item>> cards{item};
  const auto role = ServerData::GetRoleData();
  if (role && Extend::IsEquip(item)) {
    for (const auto& worn : role->equip) {
      if (worn->item && worn->item->itemType == item->itemType) cards.push_back(worn->item);
    }
  }
  const Handle<ItemShowCell> card = dialog->OpenDailog(cards);
  dialog->Follow([item] { return ServerData::IsInPackage(item) ? item : nullptr; });

  if (!Extend::IsEquip(item)) {
    card->AddBtnEvent([item](int64_t count) { SellPart(item, count); }, "售卖");
    if (item->itemType == EquipType::ItemTypeBook)
      card->AddBtnEvent([item](int64_t count) { Use(item, count); }, "使用");
    return;
  }
  card->AddBtnEvent([item] { SellAll(item); }, "出售");
  for (const WearButton& button : WearButtons(item)) {
    card->AddBtnEvent([item, slot = button.slot] { Wear(item, slot); }, button.label);
  }
}
