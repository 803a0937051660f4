/*
 * Builds a new character in memory with its base values, gear, bag, storage, skills and first
 * letters. The constructor fills info before it calls the helpers, since GiveStartingKit reads the
 * job and needs the package, and the recount needs the level, the added points and the worn gear.
 * Goods for the bag go through Exchange like later gains, while worn and stored pieces are set
 * directly.
 */
#include <ctime>

#include "content/tables/config_manager.h"
#include "server/role.h"

namespace Local {
namespace {

using namespace LogicSer;

// By job: warrior, archer, wizard.
struct Kit {
  int weapon, betterWeapon, armour, book, firstSkill;
};
// The row is the job number: job 1 wears weapon 1011 and has skills from 201 on.
constexpr Kit kKits[] = {{1001, 1002, 1102, 302, 101}, {1011, 1012, 1103, 304, 201}, {1021, 1022, 1104, 306, 301}};

}  // namespace

Role::Role(int64_t uid, const std::string& name, int job, const std::string& serverName) {
  // Has to come first, because GiveStartingKit uses the job as an index into kKits without a
  // check.
  if (job < 0 || job >= std::ssize(kKits)) throw Refusal("没有这个职业");
  info->uUID = uid;
  info->name = name;
  info->job = job;
  info->serverName = serverName;
  info->level = 8;
  // A third of the level's need, rounded down, so no level-up is due at the start: a need of 900
  // gives 300.
  info->curExp = Row<PlanTable::LvCnf>(info->level)->upNeed / 3;
  info->attributePoint = 20;
  info->extraAttribute = MakeRef<RolePowerAttribute>();
  info->guildId = 1;
  info->guildName = "玉门义军";
  info->leftGoldAdTimes = 15;
  info->totalGiftPoint = 3;
  const auto gift = info->giftList[101] = MakeRef<Gift>();
  gift->id = 101;
  gift->point = 3;
  // Must exist before GiveStartingKit, whose Exchange copies it.
  info->package = MakeRef<RolePackage>();
  info->package->packSize = PlanTable::ConfigManager::GetInstance().GetGlobalData()->PackageInitSize;
  GiveStartingKit();
  // After the kit, so that the worn pieces count.
  RecountAttributes();

  const auto welcome = Row<PlanTable::NewRoleReward>(1);
  AddMail(welcome->Title, welcome->Content, {welcome->ItemList.begin(), welcome->ItemList.end()}, 30);
  AddMail("都尉手令", "关外狼群日多，此戒赠予少侠防身。", {"1402#1", "204#4"}, 7);
  AddMail("驿站告示", "在设置中输入激活码 JADEGATE，可领一份薄礼。", {}, 15);
  // With -1 day the end lies a day before the sending, so this letter has expired from the start.
  AddMail("中秋贺礼", "月满玉门，与君同庆。", {"103#1"}, -1);
}

void Role::GiveStartingKit() {
  const Kit& kit = kKits[info->job];
  Worn(EquipIndex::WeaponMainHand)->item = NewItem(kit.weapon);
  Worn(EquipIndex::Cloth)->item = NewItem(1101);
  Worn(EquipIndex::Shoes)->item = NewItem(1801);
  Worn(EquipIndex::RingLeft)->item = NewItem(1401);
  // Coins and diamonds go to their counters and take no place; the other goods are placed in the
  // order of this list.
  Exchange({}, {NewItem(kit.betterWeapon, 1, 2),
                NewItem(kit.armour, 1, 2),
                NewItem(1003, 1, 3),
                NewItem(1031),
                NewItem(1201),
                NewItem(1041, 1, 1),
                NewItem(1901, 1, 1),
                NewItem(1501),
                NewItem(1601, 1, 3),
                NewItem(1301, 1, 1),
                NewItem(1401),
                NewItem(2001, 1, 2),
                NewItem(kit.book),
                NewItem(101, 20),
                NewItem(102, 15),
                NewItem(202, 12),
                NewItem(204, 8),
                NewItem(205, 6),
                NewItem(kCoins, 50'000),
                NewItem(kDiamonds, 3'000)});
  storage = {NewItem(1701), NewItem(2101, 1, 3), NewItem(203, 2)};

  for (const int level : {3, 2, 0}) {
    const auto skill = MakeRef<SkillInfo>();
    // The size grows by one each round, so a kit with first skill 101 gets 101 at level 3, 102 at
    // level 2 and 103 at level 0.
    skill->skillId = kit.firstSkill + static_cast<int>(skills.size());
    skill->level = level;
    skill->curExp = 20;
    skills.push_back(skill);
  }
}

void Role::AddMail(const std::string& title, const std::string& text, const std::vector<std::string>& items, int days) {
  const auto letter = mail.emplace_back(MakeRef<Mail>());
  // The letter is already in the list here, so the first one is "mail1".
  letter->mailId = "mail" + std::to_string(mail.size());
  letter->title = title;
  letter->msg = text;
  letter->sendTime = std::time(nullptr);
  letter->endTime = letter->sendTime + int64_t{days} * 86'400;
  // The items are made only to read the texts; the letter keeps their id and count, and their
  // unique ids are dropped.
  for (const ItemRef& item : NewItems(items)) {
    const auto attachment = letter->itemList.emplace_back(MakeRef<SimpleItem>());
    attachment->itemId = item->itemId;
    attachment->count = static_cast<int32_t>(item->count);
  }
}

}  // namespace Local
