/*
 * Works out on the client what the records of roles, items and guild members amount to: sums of
 * attributes, a power figure, sort keys and whether a piece of equipment fits. Two tables of
 * member pointers map numeric ids to fields, so loops over a whole record and lookups by id share
 * one order. The functions work on the records they are given, except that ItemPoint and
 * CheckCanEquip also read the configuration tables, and the latter the role in ServerData. The
 * block at the end offers the functions to scripts.
 */
#include "net/role_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/tables/extend_of_config.h"
#include "engine/core/describe.h"
#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "foundation/wrapping.h"
#include "net/server_data.h"
#include "wire/messages/logic.h"
#include "wire/messages/world_battle.h"

using Engine::IntVec2;
using Engine::IntVec3;
using Engine::Vec2;
using LogicSer::Attribute;
using LogicSer::GuildPerson;
using LogicSer::Item;
using LogicSer::Position;
using LogicSer::RolePowerAttribute;
using Utils::WrapAdd;

namespace Extend {
namespace {

using A = Attribute;
// In the order of their ids, from 1.
constexpr std::array kAttributes = {
    &A::hp,        &A::mp,          &A::hpRecover,  &A::mpRecover,      &A::atkMin,      &A::atkMax,
    &A::magicMin,  &A::magicMax,    &A::def,        &A::mDef,           &A::dmgIncr,     &A::dmgDesc,
    &A::critical,  &A::criticalDmg, &A::hit,        &A::dodge,          &A::suckBlood,   &A::atkSpeed,
    &A::expUp,     &A::dmgReflect,  &A::goldGainUp, &A::strengthRateUp, &A::skillCdDown, &A::hpPercent,
    &A::mpPercent, &A::attackRate,  &A::magicRate,  &A::defRate,        &A::mDefRate,    &A::magicSuckRate,
    &A::luck};
// One less than the size of the table: its 31st entry, luck, still takes part in Rate and in the
// sum of two records.
constexpr int32_t kLastAttributeId = 30;

// In the order of the requirement kinds, from 1.
constexpr std::array kPowers = {&RolePowerAttribute::strength, &RolePowerAttribute::agile, &RolePowerAttribute::health,
                                &RolePowerAttribute::knowledge};

// Toward zero, and to the nearest end of the range from beyond it.
int32_t Truncate(float value) {
  // The clamp is done in double because a float cannot hold INT32_MAX and would round it up to
  // 2147483648, which no longer fits the cast. NaN would pass through the clamp, so it is caught
  // first.
  return std::isnan(value) ? 0 : static_cast<int32_t>(std::clamp<double>(value, INT32_MIN, INT32_MAX));
}

// Adding a record to itself doubles each field, since a field depends on no other.
template <class Record>
void AddFields(Record& sum, const Record& add, const auto& fields) {
  for (const auto field : fields) sum.*field = WrapAdd(sum.*field, add.*field);
}

}  // namespace

// Changes the record in place: 15 at a rate of 0.5 becomes 7, and -15 becomes -7.
void Rate(const Ref<Attribute>& attribute, float rate) {
  for (const auto field : kAttributes) (*attribute).*field = Truncate(static_cast<float>((*attribute).*field) * rate);
}

void Add(const Ref<Attribute>& attribute, const Ref<Attribute>& add) { AddFields(*attribute, *add, kAttributes); }

void Add(const Ref<Attribute>& t, int32_t id, int32_t val) {
  if (id < 1 || id > kLastAttributeId) return;
  // Ids start at 1 and the table at 0, so id 1 is hp and id 30 is magicSuckRate.
  int32_t& field = (*t).*kAttributes[id - 1];
  field = WrapAdd(field, val);
}

// Rate or Add on the copy leaves the original as it was.
Ref<Attribute> Clone(const Ref<Attribute>& item) { return MakeRef<Attribute>(*item); }

Ref<RolePowerAttribute> Add(const Ref<RolePowerAttribute>& a, const Ref<RolePowerAttribute>& b) {
  // The sum stays in the first record, so pass one that nobody else relies on.
  if (b) AddFields(*a, *b, kPowers);
  return a;
}

int32_t BattleCnt(const Ref<Attribute>& a) {
  using Wide = int64_t;
  // Terms are widened before they are multiplied, and the cast at the end brings the sum back to
  // 32 bits. Lower atkSpeed scores higher: 800 adds 1000 and 1000 takes 1000 away, so a record of
  // zeros already scores 9000.
  return static_cast<int32_t>((Wide{a->luck} + a->critical) * 50 + a->mp + Wide{a->atkMax} * 4 + Wide{a->hp} * 2 +
                              Wide{a->atkMin} * 5 + Wide{a->def} * 6 + Wide{a->dmgDesc} * 30 +
                              (Wide{a->dmgIncr} + a->criticalDmg) * 20 + (900 - Wide{a->atkSpeed}) * 10);
}

Requirement SplitAttribute(std::string_view line) {
  const std::vector<std::string> parts = Strings::SplitOld(line, "#");
  // An unreadable kind becomes 0, which CheckCanEquip takes as no demand at all.
  const auto part = [&](size_t i) { return i < parts.size() ? Utils::ParseNumber<int32_t>(parts[i]).value_or(0) : 0; };
  return {part(0), part(1)};
}

// Depends on the order of the enum, where what follows ItemTypeBook is equipment. ServerData uses
// this test to choose between matching by uid and stacking by id.
bool IsEquip(const Ref<Item>& item) { return item->itemType > LogicSer::EquipType::ItemTypeBook; }

int32_t ItemPoint(const Ref<Item>& item) {
  if (!item) return 0;
  const int64_t id = item->itemId;
  const auto kind = static_cast<int32_t>(item->itemType);
  // The id is held in 64 bits so that the product cannot overflow before the cast. Id 5 of kind 2,
  // if that is no equipment, gives 100005 * 2 = 200010.
  if (!IsEquip(item)) return static_cast<int32_t>((id + 100000) * kind);
  // Equipment sorts by id first, with the kind added below the hundreds: id 300 gives 30000 plus
  // its kind. Without a table row only the kind is left.
  return extendOfConfig::GetConfigById<PlanTable::Item>(item->itemId) ? static_cast<int32_t>(id * 100 + kind) : kind;
}

bool CheckCanEquip(const Ref<Item>& item) {
  if (!item || !IsEquip(item)) return false;
  const auto row = extendOfConfig::GetConfigById<PlanTable::Item>(item->itemId);
  // getLevelAttribute answers zeros for a level without a row, which would let an item without
  // demands pass, so the row is checked here.
  if (!row || !extendOfConfig::GetConfigById<PlanTable::LvCnf>(ServerData::GetRoleLv())) return false;

  // getLevelAttribute makes a new record for each call, so adding the extra points to it changes
  // nothing that is stored.
  const auto powers = Add(ServerData::getLevelAttribute(), ServerData::GetRoleData()->extraAttribute);
  // An empty list of demands is met by any role.
  return std::all_of(row->NeedLevel.begin(), row->NeedLevel.end(), [&](const std::string& entry) {
    const Requirement need = SplitAttribute(entry);
    // A kind outside 1 to 4 is passed over. "1#20" is met with a strength of 20 and not with 19.
    return need.kind < 1 || need.kind > std::ssize(kPowers) || (*powers).*kPowers[need.kind - 1] >= need.value;
  });
}

// Assigns and does not add, so bonuses have to be added after this call.
void ReadItemCnf(const Ref<Attribute>& a, const Ref<PlanTable::Item>& cnf) {
  a->def = cnf->Def;
  a->mDef = cnf->Mdef;
  a->atkMin = cnf->AtkMin;
  a->atkMax = cnf->AtkMax;
  a->magicMin = cnf->MagicMin;
  a->magicMax = cnf->MagicMax;
  a->hp = cnf->Hp;
  a->mp = cnf->Mp;
  a->hpRecover = cnf->Hprec;
  a->mpRecover = cnf->Mprec;
}

int32_t GuildPoint(const Ref<GuildPerson>& person) {
  using LogicSer::GuildPersonType;
  // Being online lifts a member within a rank but not past the next one: an Officer online has
  // 200, a GuilderFu offline 500.
  switch (person->typeOfPerson) {
    case GuildPersonType::GuilderPlus: return 1000;
    case GuildPersonType::GuilderFu: return person->online ? 600 : 500;
    case GuildPersonType::Officer: return person->online ? 200 : 100;
    // Offline members without a rank fall below those online, and lower the larger lastOnlineTime
    // is: 100 gives -100 and 200 gives -200.
    default: return person->online ? 50 : static_cast<int32_t>(Utils::WrapSub(int64_t{0}, person->lastOnlineTime));
  }
}

void SortGuildPerson(std::vector<Ref<GuildPerson>>& list) {
  // A missing member would throw in the middle of the sort and take others with it.
  std::erase(list, nullptr);
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return GuildPoint(a) > GuildPoint(b); });
}

IntVec2 ConvertInt2(const Ref<Position>& p) { return {p->x, p->y}; }
IntVec3 ConvertInt3(const Ref<Position>& p) { return {p->x, p->y, 0}; }
IntVec3 Convert(const Ref<WorldBattle::Position>& p) { return {p->x, p->y, 0}; }
Vec2 Convert(const Ref<Position>& p) { return ConvertInt2(p); }

// Fractions are cut toward zero, so (2.9, -2.9) becomes (2, -2).
Ref<Position> Convert(Vec2 p) {
  auto position = MakeRef<Position>();
  position->x = Truncate(p.x);
  position->y = Truncate(p.y);
  return position;
}

// The straight distance: from (1, 2) to (4, 6) it is 5.
float Gap(const Ref<Position>& self, const Ref<Position>& other) {
  const Vec2 step = Convert(other) - Convert(self);
  return std::hypot(step.x, step.y);
}

}  // namespace Extend

DESCRIBE(Extend::Requirement) {
  type.Field("kind", &Extend::Requirement::kind);
  type.Field("value", &Extend::Requirement::value);
}

DESCRIBE_NAMESPACE("Extend") {
  using namespace Extend;
  using Attributes = const Ref<Attribute>&;
  using Powers = const Ref<RolePowerAttribute>&;

  type.Extension("Rate", &Rate);
  // Overloads share one name here, and each lambda picks its own by the parameter types, as the
  // bare address of an overloaded function would be ambiguous.
  type.Extension("Add", [](Attributes attribute, Attributes add) { Add(attribute, add); });
  type.Extension("Add", [](Attributes t, int32_t id, int32_t val) { Add(t, id, val); });
  type.Extension("Add", [](Powers a, Powers b) { return Add(a, b); });
  type.Extension("Clone", &Clone);
  type.Extension("BattleCnt", &BattleCnt);
  type.Extension("SplitAttribute", &SplitAttribute);
  type.Extension("IsEquip", &IsEquip);
  type.Extension("ItemPoint", &ItemPoint);
  type.Extension("CheckCanEquip", &CheckCanEquip);
  type.Extension("ReadItemCnf", &ReadItemCnf);
  type.Extension("GuildPoint", &GuildPoint);
  // A script's list arrives as a copy, so the sorted one is handed back.
  type.Extension("SortGuildPerson", [](std::vector<Ref<GuildPerson>> list) {
    SortGuildPerson(list);
    return list;
  });
  type.Extension("ConvertInt2", &ConvertInt2);
  type.Extension("ConvertInt3", &ConvertInt3);
  type.Extension("Convert", [](const Ref<WorldBattle::Position>& p) { return Convert(p); });
  type.Extension("Convert", [](const Ref<Position>& p) { return Convert(p); });
  type.Extension("Convert", [](Vec2 p) { return Convert(p); });
  type.Extension("Gap", &Gap);
}
