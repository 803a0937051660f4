/*
 * Keeps the state of the logged-in role in one Model for the whole process and changes it as
 * reports come in. The bag and the worn equipment live inside the role's record, so SetRoleData
 * has to come before them, while the counts, skills, storage and mail stand beside it. Item
 * reports are mended, then Add and Take sort each entry into experience, coins, diamonds,
 * equipment or a stack. Screens hear of changes through events and the hooks in NetPorts.
 */
#include "net/server_data.h"

#include <algorithm>

#include "content/tables/config_manager.h"
#include "engine/scene/frame.h"
#include "foundation/event_center.h"
#include "foundation/wrapping.h"
#include "net/mend_records.h"
#include "net/ports.h"
#include "net/role_rules.h"
#include "wire/messages/logic.h"

using LogicSer::AccountInfo;
using LogicSer::ChangeType;
using LogicSer::Equip;
using LogicSer::Item;
using LogicSer::Mail;
using Utils::WrapAdd;
using Utils::WrapSub;

namespace ServerData {
namespace {

struct Model {
  Ref<AccountInfo> roleInfo;
  Skills roleSkill;
  Skills activePosSkill;
  Skills passivePosSkill;
  Ref<LogicSer::ResEquipCollectionInfo> collection;
  Mails mailBox;
  Items storage;
  int64_t gold = 0;
  int64_t diamond = 0;
};

// Made on first use and never destroyed, so the references that the accessors hand out stay valid.
Model& State() {
  static Model& model = *new Model;
  return model;
}

// Role and Bag need a role to be set. Functions that must work without one test GetRoleData first.
AccountInfo& Role() { return *State().roleInfo; }
Items& Bag() { return Role().package->items; }

template <class Row>
Ref<Row> RowOf(int32_t id) {
  return PlanTable::ConfigManager::GetInstance().GetConfigById<Row>(id);
}

// This and the next two hold their own copy of the key, so the predicate may outlive the call that
// made it.
auto HasId(int32_t itemId) {
  return [itemId](const Ref<Item>& item) { return item->itemId == itemId; };
}
auto HasUid(int64_t uid) {
  return [uid](const Ref<Item>& item) { return item->itemUUID == uid; };
}
auto IsMail(const std::string& uid) {
  return [uid](const Ref<Mail>& mail) { return mail->mailId == uid; };
}

template <class T>
Ref<T> First(const std::vector<Ref<T>>& records, auto matches) {
  const auto found = std::find_if(records.begin(), records.end(), matches);
  return found == records.end() ? nullptr : *found;
}

// Filters its own copy of the list. The result can be walked while the source changes, but the
// records in it are the same ones.
template <class T>
std::vector<Ref<T>> All(std::vector<Ref<T>> records, auto matches) {
  std::erase_if(records, std::not_fn(matches));
  return records;
}

template <class T>
void RemoveFirst(std::vector<Ref<T>>& records, auto matches) {
  const auto found = std::find_if(records.begin(), records.end(), matches);
  if (found != records.end()) records.erase(found);
}

Ref<Equip> SlotOf(const Equip& equip) {
  return First(Role().equip, [&](const Ref<Equip>& worn) { return worn->index == equip.index; });
}

// A piece of equipment is one of a kind: told of it twice, the model still holds it once.
void AddPiece(Items& items, const Ref<Item>& piece) {
  if (!First(items, HasUid(piece->itemUUID))) items.push_back(piece);
}

// Takes the new total, not the difference.
void ChangeCoins(int64_t count) {
  goldCnt() = count;
  NetPorts::Get().playSound("sound/gold");
}

void Add(const Ref<Item>& item) {
  // Experience is told by its id before the item type is looked at, and never lands in the bag.
  if (item->itemId == gameExpId) return AddExp(item->count);
  if (Extend::IsEquip(item)) return AddPiece(Bag(), item);
  if (item->itemId == gameCoinId) return ChangeCoins(WrapAdd(goldCnt(), item->count));

  if (item->itemId == gameGoldId) {
    diamondCnt() = WrapAdd(diamondCnt(), item->count);
  } else if (const Ref<Item> stack = First(Bag(), HasId(item->itemId))) {
    // The bag's own record is changed, so whoever holds it sees the new count: a stack of 3 given
    // 2 more shows 5.
    stack->count = WrapAdd(stack->count, item->count);
  } else {
    Bag().push_back(item);
  }
}

void Take(const Ref<Item>& item) {
  // A piece of equipment leaves whole, whatever its count says.
  if (Extend::IsEquip(item)) return RemoveFirst(Bag(), HasUid(item->itemUUID));
  if (item->itemId == gameCoinId) return ChangeCoins(WrapSub(goldCnt(), item->count));

  if (item->itemId == gameGoldId) {
    diamondCnt() = WrapSub(diamondCnt(), item->count);
    // Diamonds that are taken also count as spent.
    Role().diamondUseCnt = WrapAdd(Role().diamondUseCnt, item->count);
  } else if (const Ref<Item> stack = First(Bag(), HasId(item->itemId))) {
    stack->count = WrapSub(stack->count, item->count);
    // A stack goes at 0 or below: taking 5 from 3 leaves -2 and removes it.
    if (stack->count <= 0) RemoveFirst(Bag(), HasId(item->itemId));
  }
}

bool LevelUp(AccountInfo& role) {
  const auto row = RowOf<PlanTable::LvCnf>(role.level);
  const int32_t next = WrapAdd(role.level, 1);
  // On the last level of the table there is no next row, so the role stays there and keeps
  // gathering experience.
  if (!row || role.curExp < row->upNeed || !RowOf<PlanTable::LvCnf>(next)) return false;
  role.curExp = WrapSub(role.curExp, row->upNeed);
  role.level = next;
  NetPorts::Get().playSound("sound/lvup");
  return true;
}

}  // namespace

void SetRoleData(const Ref<AccountInfo>& info, bool /*createRole*/) {
  // Comes first, because the package is read right after.
  Mend(*info);
  State().roleInfo = info;
  goldCnt() = info->package->goldCount;
  diamondCnt() = info->package->diamondCount;
  NetPorts::Get().flashTopStateBar();
}

Ref<AccountInfo> GetRoleData() { return State().roleInfo; }
int64_t GetRoleUid() { return GetRoleData() ? Role().uUID : 0; }
int32_t GetRoleLv() { return GetRoleData() ? Role().level : 0; }
bool IsMonthCard() { return GetRoleData() && Role().monthCardUser; }

Ref<LogicSer::RolePowerAttribute> getLevelAttribute() {
  auto attribute = MakeRef<LogicSer::RolePowerAttribute>();
  if (const auto row = RowOf<PlanTable::LvCnf>(Role().level)) {
    attribute->strength = row->Strength;
    attribute->agile = row->Agile;
    // The table's name for health is Power.
    attribute->health = row->Power;
    attribute->knowledge = row->Knowledge;
  }
  return attribute;
}

// One gain may pass several levels. If levels 1 and 2 need 100 and 120, a role of level 1 with 250
// reaches level 3 with 30 left. The sound plays at each step, but the event is raised once, after
// the last.
void AddExp(int64_t exp) {
  const int32_t level = Role().level;
  Role().curExp = WrapAdd(Role().curExp, exp);
  while (LevelUp(Role())) continue;
  if (Role().level != level) EventCenter::EM::Singleton().Invoke(EventCenter::EType::LevelUp);
  NetPorts::Get().flashTopStateBar();
}

// Holders of a month card get one more line in the question. Cancelling has no action of its own.
void QuitGame() {
  const std::string offline = IsMonthCard() ? "您是月卡用户享受离线自动主线战斗权益" : "";
  NetPorts::Get().confirm("大侠真的不再玩会儿了嘛?\n" + offline, Engine::RequestQuit, nullptr);
}

// Writing through these references plays no sound and raises no event.
int64_t& goldCnt() { return State().gold; }
int64_t& diamondCnt() { return State().diamond; }
Ref<LogicSer::ResEquipCollectionInfo>& ResEquipCollectionInfo() { return State().collection; }
Skills& getSkillList() { return State().roleSkill; }
Skills& getActivePosSkillList() { return State().activePosSkill; }
Skills& getPassivePosSkillList() { return State().passivePosSkill; }

void ReadItemChange(const Items& changes) {
  const auto ofType = [&](ChangeType type) {
    // Missing entries and those of another change type are dropped here.
    return All(changes, [type](const Ref<Item>& item) { return item && item->changeType == type; });
  };
  // Picked out before the additions run, as those may raise LevelUp and so run listeners.
  const Items taken = ofType(ChangeType::Del);
  // The order shows in the result: a stack of 2 with 3 added and 4 taken ends at 1. Taken first,
  // it would vanish at -2 and come back as 3.
  AddItemToPackage(ofType(ChangeType::Add));
  TakeItemFromPackage(taken);
  // Every push that changes the bag comes through here, and a screen left showing an item that is gone would offer
  // the player actions the server refuses.
  EventCenter::EM::Singleton().Invoke(EventCenter::EType::ItemChangeChange);
}

void AddItemToPackage(const Items& items) {
  for (const Ref<Item>& item : Mended(items)) Add(item);
}

void TakeItemFromPackage(const Items& items) {
  for (const Ref<Item>& item : Mended(items)) Take(item);
}

Items GetItemByItemId(int32_t itemId) { return GetRoleData() ? All(Bag(), HasId(itemId)) : Items(); }

// Matches by uid alone, so an item that is no equipment is found too.
Ref<Item> GetEquipByItemUid(int64_t uid) { return GetRoleData() ? First(Bag(), HasUid(uid)) : nullptr; }

// The name is looked up in the table for each item, and an item without a row is passed over.
Ref<Item> GetItemByName(const std::string& name) {
  return First(Bag(), [&](const Ref<Item>& item) {
    const auto row = RowOf<PlanTable::Item>(item->itemId);
    return row && row->Name == name;
  });
}

// Adds up all records of the id, since pieces of equipment with one id lie apart. Only the bag is
// searched, not goldCnt or diamondCnt. A count of 0 is met even by an empty bag.
bool CheckItemEnough(int32_t itemId, int32_t count) {
  int64_t held = 0;
  for (const Ref<Item>& item : GetItemByItemId(itemId)) held = WrapAdd(held, item->count);
  return held >= count;
}

bool CheckItemEnough(const std::string& name, int32_t count) {
  const auto row = PlanTable::ConfigManager::GetInstance().GetItemCnfByName(name);
  return row && CheckItemEnough(row->Id, count);
}

// The argument's type alone chooses this overload, so an item id held in an int64_t would be taken
// for a uid.
bool CheckItemEnough(int64_t uid, int32_t count) {
  const Ref<Item> item = GetEquipByItemUid(uid);
  return item && item->count >= count;
}

bool IsInPackage(const Ref<Item>& item) {
  return item && GetRoleData() && std::ranges::find(Bag(), item) != Bag().end();
}

void SetEquip(const Ref<Equip>& equip) {
  Mend(*equip);
  if (const Ref<Equip> slot = SlotOf(*equip)) {
    // The slot's record stays and only its item changes. Neither this nor TakeOffEquip moves
    // anything into or out of the bag.
    slot->item = equip->item;
  } else {
    Role().equip.push_back(equip);
  }
}

void TakeOffEquip(const Ref<Equip>& equip) {
  // The slot itself remains with no item in it, which is why FindEquipByType checks for one.
  if (const Ref<Equip> slot = SlotOf(*equip)) slot->item = nullptr;
}

std::vector<Ref<Equip>> FindEquipByType(LogicSer::EquipType tp) {
  return All(Role().equip, [tp](const Ref<Equip>& worn) { return worn->item && worn->item->itemType == tp; });
}

Items& GetStorage() { return State().storage; }

void SetStorageData(const Items& items) {
  for (const Ref<Item>& item : Mended(items)) {
    Extend::IsEquip(item) ? AddPiece(GetStorage(), item) : GetStorage().push_back(item);
  }
}

void InsertToStorage(const Ref<Item>& thing) {
  Mend(*thing);
  if (Extend::IsEquip(thing)) return AddPiece(GetStorage(), thing);
  // Equipment is left out so that nothing is stacked onto a piece with the same id.
  const auto stacks = [&](const Ref<Item>& item) { return !Extend::IsEquip(item) && item->itemId == thing->itemId; };
  if (const Ref<Item> stack = First(GetStorage(), stacks)) {
    stack->count = WrapAdd(stack->count, thing->count);
  } else {
    GetStorage().push_back(thing);
  }
}

// Goes by uid for stacked things too, and removes the whole entry whatever its count.
void DelFormStorage(const Ref<Item>& p) { RemoveFirst(GetStorage(), HasUid(p->itemUUID)); }

Mails& mailBox() { return State().mailBox; }

void SetMailBox(const Mails& mails) { mailBox() = Mended(mails); }

void AddMail(const Ref<Mail>& mail) {
  Mend(*mail);
  if (!FindMail(mail->mailId)) mailBox().push_back(mail);
}

// An empty box gives false. A mail that was read but whose reward was not taken gives true.
bool HaveNotTakeMail() {
  return !std::all_of(mailBox().begin(), mailBox().end(),
                      [](const auto& mail) { return mail->read && mail->takeReward; });
}

Ref<Mail> FindMail(const std::string& uid) { return First(mailBox(), IsMail(uid)); }

void DeleteMail(const std::string& uid) { RemoveFirst(mailBox(), IsMail(uid)); }

}  // namespace ServerData
