/*
 * Answers the requests about the bag, worn gear and storage. Handlers find items by unique id,
 * check them and trade through Exchange, which changes the bag wholly or not at all. Worn slots,
 * storage and learned skills lie outside the bag, so they are changed after Exchange has returned
 * and stay as they were when it refuses.
 */
#include <algorithm>

#include "foundation/settings.h"
#include "net/role_rules.h"
#include "server/bag.h"
#include "server/local_server.h"

namespace Local {
namespace {

using namespace LogicSer;

constexpr int kOre = 201;

// The first slot of a list is the one Wear takes when the request names none.
std::vector<EquipIndex> SlotsFor(const ItemRef& item) {
  using enum EquipIndex;
  switch (item->itemType) {
    case EquipType::ItemTypeWeapon:
      // For weapons the table's Second decides: 2 fits either hand, 4 the second hand, and other
      // values the main hand.
      switch (Row<PlanTable::Item>(item->itemId)->Second) {
        case 2: return {WeaponMainHand, WeaponSecondHand};
        case 4: return {WeaponSecondHand};
        default: return {WeaponMainHand};
      }
    case EquipType::ItemTypeRing: return {RingLeft, RingRight};
    case EquipType::ItemTypeCloth: return {Cloth};
    case EquipType::ItemTypeHet: return {Het};
    case EquipType::ItemTypeNeckLace: return {NeckLace};
    case EquipType::ItemTypeHandAmr: return {Hand};
    case EquipType::ItemTypeWing: return {Wing};
    case EquipType::ItemTypeFootAmr: return {LegArm};
    case EquipType::ItemTypeShoes: return {Shoes};
    case EquipType::ItemTypeBaoShi: return {Jewel};
    case EquipType::ItemTypeHorse: return {Horse};
    case EquipType::ItemTypeBlessMedal: return {Medal};
    default: throw Refusal("这件物品不能穿戴");
  }
}

// A need such as "2#14" refuses a character whose agility is below 14. Power holds the level's
// share and the spent points, so bonuses of worn gear do not help.
void CheckRequirements(const Role& role, const ItemRef& item) {
  const RolePowerAttribute power = role.Power();
  const std::array held{power.strength, power.agile, power.health, power.knowledge};
  for (const auto& text : Row<PlanTable::Item>(item->itemId)->NeedLevel) {
    const std::vector<int> need = Numbers(text);
    if (held.at(need.at(0) - 1) < need.at(1)) throw Refusal("属性不足，无法穿戴");
  }
}

// A count of 0 stands for all of it.
ItemRef PartOf(const ItemRef& item, int64_t count) {
  if (count < 0 || count > item->count) throw Refusal("数量不足");
  // A copy, so that a smaller count does not change the stack in the bag. With a count of 0 it
  // keeps the full count.
  auto part = MakeRef<Item>(*item);
  if (count > 0) part->count = count;
  return part;
}

void ReadBook(Peer& peer, const ItemRef& books) {
  Role& role = peer.GetRole();
  const auto row = Row<PlanTable::Item>(books->itemId);
  if (books->itemType != EquipType::ItemTypeBook) throw Refusal("这件物品不能使用");
  // The table counts jobs from 1 and the character from 0, so job 0 needs a 1 here.
  if (row->NeedOCC != role.info->job + 1) throw Refusal("职业不符，无法研习");
  // For a book, Shape is the id of the skill it teaches. Checked before payment, so a known skill
  // costs no book.
  if (std::ranges::any_of(role.skills, [&](const auto& skill) { return skill->skillId == row->Shape; })) {
    throw Refusal("已经学会这个技能");
  }
  Exchange(peer, {PartOf(books, 1)}, {});
  role.skills.emplace_back(MakeRef<SkillInfo>())->skillId = row->Shape;
}

ResMoveItem Move(Peer& peer, const ReqMoveItem& request) {
  const Role& role = peer.GetRole();
  ResMoveItem reply;
  // Works on the live item without Exchange. A missing position or one that does not fit is
  // answered with false, while an unknown id is refused.
  reply.canSet = request.startAxis && Bag::TryPlace(*role.info->package, *role.InBag(request.itemUid),
                                                    request.packIndex, request.startAxis->x, request.startAxis->y);
  return reply;
}

ResUsedItem Use(Peer& peer, const ReqUsedItem& request) {
  std::vector<ItemRef> items;
  int64_t coins = 0;
  for (const ItemRef& named : request.list) {
    // The whole list is looked up before anything changes, so one wrong id or count refuses the
    // request with the bag untouched.
    const ItemRef item = items.emplace_back(PartOf(peer.GetRole().InBag(named->itemUUID), named->count));
    // Three pieces with a Price of 40 add 120 coins.
    coins += item->count * Row<PlanTable::Item>(item->itemId)->Price;
  }
  if (request.useType == UseType::Sell) {
    // One trade for the lot. If a stack is named twice in full, the second take finds nothing left
    // and the whole sale is refused.
    Exchange(peer, items, {NewItem(kCoins, coins)});
  } else {
    for (const ItemRef& item : items) ReadBook(peer, item);
  }
  return {};
}

// Puts `item`, which may be none, in the slot, and what was there in the bag.
void Swap(Peer& peer, const Ref<Equip>& slot, const ItemRef& item) {
  const auto listOf = [](const ItemRef& one) { return one ? std::vector{one} : std::vector<ItemRef>(); };
  // The new piece leaves the bag before the old one enters, so its place can be used. If the old
  // piece still finds no place, this throws and the slot keeps it.
  Exchange(peer, listOf(item), listOf(slot->item));
  slot->item = item;
  // Exchange has already pushed attributes, but with the old piece in the slot.
  PushAttributes(peer);
}

ResWearingEquip Wear(Peer& peer, const ReqWearingEquip& request) {
  Role& role = peer.GetRole();
  const ItemRef item = role.InBag(request.itemUid);
  const std::vector<EquipIndex> slots = SlotsFor(item);
  // A ring without a named slot goes to the left hand even if the right one is free.
  const EquipIndex slot = request.wearingIndex == EquipIndex::NoneEquip ? slots.front() : request.wearingIndex;
  if (std::ranges::count(slots, slot) == 0) throw Refusal("不能穿戴在这个位置");
  CheckRequirements(role, item);

  ResWearingEquip reply;
  // The reply shares the role's own entry, so it shows the new piece once Swap has set it.
  reply.curWearing = role.Worn(slot);
  Swap(peer, reply.curWearing, item);
  return reply;
}

ResTakeOffEquip TakeOff(Peer& peer, const ReqTakeOffEquip& request) {
  const Ref<Equip> slot = peer.GetRole().Worn(request.takeOffIndex);
  // Worn makes a missing entry, so an empty slot shows by its item, not by a null slot.
  if (!slot->item) throw Refusal("这个位置没有装备");
  Swap(peer, slot, nullptr);
  return {};
}

ResGetStorageData ListStorage(Peer& peer, const ReqGetStorageData&) {
  ResGetStorageData reply;
  reply.list = peer.GetRole().storage;
  return reply;
}

ResInsertItemToStorage Store(Peer& peer, const ReqInsertItemToStorage& request) {
  Role& role = peer.GetRole();
  const ItemRef item = role.InBag(request.itemUid);
  if (!Extend::IsEquip(item)) throw Refusal("仓库只收装备");
  // The trade works on copies, so `item` keeps its unique id and count and can go into storage as
  // it is.
  Exchange(peer, {item}, {});
  role.storage.push_back(item);
  return Succeeded<ResInsertItemToStorage>();
}

ResTakeItemFormStorage TakeBack(Peer& peer, const ReqTakeItemFormStorage& request) {
  auto& storage = peer.GetRole().storage;
  const auto item =
      std::ranges::find_if(storage, [&](const ItemRef& each) { return each->itemUUID == request.itemUid; });
  if (item == storage.end()) throw Refusal("仓库里没有这件物品");
  // Comes before the erase, so a bag without room leaves the piece in storage. It does not touch
  // the storage list, so the iterator stays valid.
  Exchange(peer, {}, {*item});
  storage.erase(item);
  return Succeeded<ResTakeItemFormStorage>();
}

ResTakePartEquipRefine Dismantle(Peer& peer, const ReqTakePartEquipRefine& request) {
  std::vector<ItemRef> items;
  int64_t ore = 0;
  for (const int64_t uid : request.itemUid) {
    const ItemRef item = items.emplace_back(peer.GetRole().InBag(uid));
    if (!Extend::IsEquip(item)) throw Refusal("只有装备可以分解");
    // Each piece gives one ore and one more per star: ranks 0 and 3 give 1 + 4 = 5.
    ore += 1 + item->starRank;
  }
  if (items.empty()) throw Refusal("没有选择装备");
  auto reply = Succeeded<ResTakePartEquipRefine>();
  reply.list = {NewItem(kOre, ore)};
  // Pieces and ore change hands in one trade, so an id listed twice refuses the whole request.
  Exchange(peer, items, reply.list);
  return reply;
}

ResAutoGameOption SetAutoSell(Peer& peer, const ReqAutoGameOption& request) {
  // Replaces the whole rule; Award reads it for the next goods, and what is already in the bag
  // stays.
  peer.GetRole().autoSell = request;
  return {};
}

}  // namespace

void ServeItems(Service& logic) {
  logic.On<ReqMoveItem>(MsgId::MoveItem, Move);
  logic.On<ReqUsedItem>(MsgId::UsedItem, Use);
  logic.On<ReqWearingEquip>(MsgId::WearingEquip, Wear);
  logic.On<ReqTakeOffEquip>(MsgId::TakeOffEquip, TakeOff);
  logic.On<ReqGetStorageData>(MsgId::GetStorageData, ListStorage);
  logic.On<ReqInsertItemToStorage>(MsgId::InsertItemToStorage, Store);
  logic.On<ReqTakeItemFormStorage>(MsgId::TakeItemFormStorage, TakeBack);
  logic.On<ReqAutoGameOption>(MsgId::AutoGameOption, SetAutoSell);
  // This message's number comes from the settings, and without it no handler is registered for
  // dismantling.
  if (Settings::Has("dismantle.messageId")) {
    logic.On<ReqTakePartEquipRefine>(Settings::Integer("dismantle.messageId"), Dismantle);
  }
}

}  // namespace Local
