/*
 * Keeps what a character owns and works out its attributes. Exchange settles a trade on a deep
 * copy of the bag, takes before it gives, and puts the copy in place once nothing has refused;
 * diamonds spent and experience are booked after that. A gain in experience can raise the level
 * without a recount, so RecountAttributes has to follow, as PushAttributes sees to.
 */
#include "server/role.h"

#include <algorithm>

#include "net/role_rules.h"
#include "server/bag.h"

namespace Local {
namespace {

using namespace LogicSer;

ItemRef Copy(const ItemRef& item) { return MakeRef<Item>(*item); }

ItemRef AsChange(const ItemRef& item, ChangeType type) {
  ItemRef change = Copy(item);
  change->changeType = type;
  return change;
}

// Coins and diamonds are counters of the package, not items with a place. Null means an ordinary
// item.
int64_t* Purse(RolePackage& bag, int itemId) {
  if (itemId == kCoins) return &bag.goldCount;
  return itemId == kDiamonds ? &bag.diamondCount : nullptr;
}

// Equipment is matched by unique id, so two swords of one kind stay apart; other goods match by
// item id and share a stack.
auto FindSame(RolePackage& bag, const ItemRef& item) {
  return std::ranges::find_if(bag.items, [&](const ItemRef& held) {
    return Extend::IsEquip(item) ? held->itemUUID == item->itemUUID : held->itemId == item->itemId;
  });
}

void Take(RolePackage& bag, const ItemRef& item) {
  const auto held = FindSame(bag, item);
  int64_t* count = held == bag.items.end() ? Purse(bag, item->itemId) : &(*held)->count;
  // Takes the whole amount or refuses: with 3 held and 5 asked, nothing is taken.
  if (!count || *count < item->count) throw Refusal(Row<PlanTable::Item>(item->itemId)->Name + "不足");
  *count -= item->count;
  // A used-up stack leaves the bag, while a counter may stay at 0. The second test keeps end()
  // from being erased.
  if (*count == 0 && held != bag.items.end()) bag.items.erase(held);
}

void Give(RolePackage& bag, const ItemRef& item) {
  // Experience matches none of the branches: it takes no place, and Exchange books it later.
  if (int64_t* purse = Purse(bag, item->itemId)) {
    *purse += item->count;
  } else if (const auto stack = FindSame(bag, item); stack != bag.items.end()) {
    (*stack)->count += item->count;
  } else if (item->itemId != kExperience) {
    // Placed before it is copied, so that both the bag's item and the change told to the client
    // carry the place.
    Bag::Place(bag, *item);
    bag.items.push_back(Copy(item));
  }
}

}  // namespace

std::vector<ItemRef> Role::Exchange(const std::vector<ItemRef>& take, const std::vector<ItemRef>& give) {
  // On a copy, so that a refusal halfway leaves the bag as it was.
  auto bag = MakeRef<RolePackage>(*info->package);
  // The copied package still points to the live items, so they are copied too; otherwise Take
  // would lower their counts even when the trade is refused.
  for (ItemRef& item : bag->items) item = Copy(item);

  std::vector<ItemRef> changes;
  // Taking comes first, so the places it frees are open to what is given.
  for (const ItemRef& item : take) Take(*bag, changes.emplace_back(AsChange(item, ChangeType::Del)));
  for (const ItemRef& item : give) Give(*bag, changes.emplace_back(AsChange(item, ChangeType::Add)));

  // From here on, items that a caller got from InBag earlier belong to the old package, and
  // changing them no longer changes the bag.
  info->package = bag;
  for (const ItemRef& item : take) {
    if (item->itemId == kDiamonds) info->diamondUseCnt += item->count;
  }
  for (const ItemRef& item : give) {
    if (item->itemId == kExperience) AddExperience(item->count);
  }
  return changes;
}

ItemRef Role::InBag(int64_t uid) const {
  for (const ItemRef& item : info->package->items) {
    if (item->itemUUID == uid) return item;
  }
  throw Refusal("背包里没有这件物品");
}

Ref<SkillInfo> Role::Skill(int skillId) const {
  for (const auto& skill : skills) {
    if (skill->skillId == skillId) return skill;
  }
  throw Refusal("还没有学会这个技能");
}

Ref<Equip> Role::Worn(EquipIndex slot) {
  for (const auto& equip : info->equip) {
    if (equip->index == slot) return equip;
  }
  // Even a mere look makes the entry, with no item in it, so readers of info->equip must test the
  // item.
  const auto equip = info->equip.emplace_back(MakeRef<Equip>());
  equip->index = slot;
  return equip;
}

RolePowerAttribute Role::Power() const {
  const auto level = Row<PlanTable::LvCnf>(info->level);
  // A copy, so that the level's share is not added to the points the player has spent.
  RolePowerAttribute power = *info->extraAttribute;
  power.strength += level->Strength;
  power.agile += level->Agile;
  power.health += level->Power;
  power.knowledge += level->Knowledge;
  return power;
}

void Role::RecountAttributes() {
  const auto level = Row<PlanTable::LvCnf>(info->level);
  const RolePowerAttribute power = Power();
  const auto sum = MakeRef<Attribute>();
  // With health 40 the level's hp grows by 120; strength 50 gives an attack of 16 to 25, since the
  // divisions round down.
  sum->hp = level->Hp + power.health * 3;
  sum->mp = level->Mp + power.knowledge * 3;
  sum->atkMin = power.strength / 3;
  sum->atkMax = power.strength / 2;
  sum->magicMin = power.knowledge / 3;
  sum->magicMax = power.knowledge / 2;
  sum->def = power.agile / 3;
  sum->mDef = power.health / 5;
  sum->hit = level->Hit;
  sum->dodge = level->Dodge;
  sum->atkSpeed = 900 - power.agile / 5;
  for (const auto& equip : info->equip) {
    if (!equip->item) continue;
    const auto bonus = MakeRef<Attribute>();
    Extend::ReadItemCnf(bonus, Row<PlanTable::Item>(equip->item->itemId));
    bonus->hp += equip->item->strengthRank * 10;
    Extend::Add(sum, bonus);
  }
  // Slot levels count even while nothing is worn there.
  for (const auto& slot : info->slotList) sum->def += slot->strengthLevel;
  info->roleAttribute = sum;
}

void Role::AddExperience(int64_t amount) {
  info->curExp += amount;
  // One gain can raise several levels. With needs of 100 and 200, 240 points lead to one level-up
  // and leave 140. At the last level there is no next row, so experience just adds up.
  while (extendOfConfig::GetConfigById<PlanTable::LvCnf>(info->level + 1)) {
    const int64_t needed = Row<PlanTable::LvCnf>(info->level)->upNeed;
    if (info->curExp < needed) break;
    info->curExp -= needed;
    ++info->level;
  }
}

}  // namespace Local
