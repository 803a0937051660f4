// The rules that the client applies to the records of roles and items without asking a server. All sums wrap.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "wire/messages/logic_fwd.h"
#include "wire/messages/world_battle_fwd.h"

namespace PlanTable {
struct Item;
}

namespace Extend {

// Scales every attribute, cutting off fractions.
void Rate(const Ref<LogicSer::Attribute>& attribute, float rate);
void Add(const Ref<LogicSer::Attribute>& attribute, const Ref<LogicSer::Attribute>& add);
// The ids 1 to 30 follow the order of the fields, which leaves luck without one. Any other changes nothing.
void Add(const Ref<LogicSer::Attribute>& t, int32_t id, int32_t val);
Ref<LogicSer::Attribute> Clone(const Ref<LogicSer::Attribute>& item);
// Changes and returns `a`. `b` may be missing.
Ref<LogicSer::RolePowerAttribute> Add(const Ref<LogicSer::RolePowerAttribute>& a,
                                      const Ref<LogicSer::RolePowerAttribute>& b);
// Combat power.
int32_t BattleCnt(const Ref<LogicSer::Attribute>& a);

struct Requirement {
  bool operator==(const Requirement&) const = default;

  // 1 strength, 2 agile, 3 health, 4 knowledge.
  int32_t kind = 0;
  int32_t value = 0;
};
// "1#20". A part that is missing or no number is 0.
Requirement SplitAttribute(std::string_view line);

bool IsEquip(const Ref<LogicSer::Item>& item);
// The key that lists of items are sorted by; 0 for a missing item.
int32_t ItemPoint(const Ref<LogicSer::Item>& item);
// Whether it is equipment whose base attributes the role has. An item or a level without a row never is.
bool CheckCanEquip(const Ref<LogicSer::Item>& item);
// Writes the row's base values and leaves the other attributes.
void ReadItemCnf(const Ref<LogicSer::Attribute>& a, const Ref<PlanTable::Item>& cnf);

int32_t GuildPoint(const Ref<LogicSer::GuildPerson>& person);
// Highest `GuildPoint` first; equals keep their order.
void SortGuildPerson(std::vector<Ref<LogicSer::GuildPerson>>& list);

Engine::IntVec2 ConvertInt2(const Ref<LogicSer::Position>& p);
Engine::IntVec3 ConvertInt3(const Ref<LogicSer::Position>& p);
Engine::IntVec3 Convert(const Ref<WorldBattle::Position>& p);
Engine::Vec2 Convert(const Ref<LogicSer::Position>& p);
Ref<LogicSer::Position> Convert(Engine::Vec2 p);
float Gap(const Ref<LogicSer::Position>& self, const Ref<LogicSer::Position>& other);

}  // namespace Extend
