// The client's model of the logged-in role, kept in step with what the logic server reports. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "wire/messages/logic_fwd.h"

// What is handed in is mended (mend_records.h); do the same before writing a server's list through an accessor.
// Operations on the role throw while there is none, unless they say otherwise.
namespace ServerData {

using Items = std::vector<Ref<LogicSer::Item>>;
using Mails = std::vector<Ref<LogicSer::Mail>>;
using Skills = std::vector<Ref<LogicSer::SkillInfo>>;

// In a list of items, these ids stand for an amount of experience, coins and diamonds.
inline constexpr int32_t gameExpId = 0;
inline constexpr int32_t gameCoinId = 1;
inline constexpr int32_t gameGoldId = 2;

// ---- The role

// Replaces the record and the two counts, and nothing else.
void SetRoleData(const Ref<LogicSer::AccountInfo>& info, bool createRole = false);
// Missing, 0 and false without a role.
Ref<LogicSer::AccountInfo> GetRoleData();
int64_t GetRoleUid();
int32_t GetRoleLv();
bool IsMonthCard();
// A fresh record; all 0 for a level that the table lacks.
Ref<LogicSer::RolePowerAttribute> getLevelAttribute();
void AddExp(int64_t exp);
// Asks first.
void QuitGame();

// The current counts. Those in the role's package are from the log-in.
int64_t& goldCnt();
int64_t& diamondCnt();
Ref<LogicSer::ResEquipCollectionInfo>& ResEquipCollectionInfo();
Skills& getSkillList();
Skills& getActivePosSkillList();
Skills& getPassivePosSkillList();

// ---- The bag, where equipment is matched by its uid and everything else stacks by its id

// Applies the additions, then the removals, and raises `ItemChangeChange` for the screens that show what is held.
void ReadItemChange(const Items& changes);
void AddItemToPackage(const Items& items);
void TakeItemFromPackage(const Items& items);
// These two find nothing without a role.
Items GetItemByItemId(int32_t itemId);
Ref<LogicSer::Item> GetEquipByItemUid(int64_t uid);
Ref<LogicSer::Item> GetItemByName(const std::string& name);
bool CheckItemEnough(int32_t itemId, int32_t count);
bool CheckItemEnough(const std::string& name, int32_t count);
bool CheckItemEnough(int64_t uid, int32_t count);
// Whether the record is one of the bag's own, which a change may have taken out; false without a role.
bool IsInPackage(const Ref<LogicSer::Item>& item);

// ---- What is worn

void SetEquip(const Ref<LogicSer::Equip>& equip);
void TakeOffEquip(const Ref<LogicSer::Equip>& equip);
std::vector<Ref<LogicSer::Equip>> FindEquipByType(LogicSer::EquipType tp);

// ---- Storage

Items& GetStorage();
// Appends, though never a piece of equipment that is held already. So does `InsertToStorage`, which stacks the rest.
void SetStorageData(const Items& items);
void InsertToStorage(const Ref<LogicSer::Item>& thing);
void DelFormStorage(const Ref<LogicSer::Item>& p);

// ---- Mail

Mails& mailBox();
// Replaces.
void SetMailBox(const Mails& mails);
// Nothing when the box holds a mail of that id already.
void AddMail(const Ref<LogicSer::Mail>& mail);
// Whether some mail is not both read and taken.
bool HaveNotTakeMail();
Ref<LogicSer::Mail> FindMail(const std::string& uid);
void DeleteMail(const std::string& uid);

}  // namespace ServerData
