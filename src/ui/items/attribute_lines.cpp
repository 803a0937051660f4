/*
 * Turns a set of attributes into display lines, either as one joined string or as row nodes. Both
 * walk the table kLines, where an entry ties one or two Attribute fields to two wordings; Shows
 * decides whether the entry appears and Format fills in the values. The string takes the `text`
 * wording and swaps the last two entries, while the rows take the `row` wording in table order.
 * Both need a reference that is not null.
 */
#include "ui/items/attribute_lines.h"

#include <fmt/format.h>

#include <array>

#include "engine/core/describe.h"
#include "engine/draw/text.h"
#include "foundation/children.h"
#include "ui/items/item_show.h"
#include "wire/messages/logic.h"

using namespace Engine;
using LogicSer::Attribute;

namespace {

// A range line shows when either end is not 0; `high` is null for a line of one value.
struct Line {
  int32_t Attribute::*low;
  int32_t Attribute::*high;
  const char* row;
  // The attribute page words two lines more briefly.
  const char* text;

  // With atkMin 0 and atkMax 5 the line still appears, as 0-5. A negative value is not 0 either,
  // so it appears too.
  bool Shows(const Attribute& a) const { return a.*low != 0 || (high && a.*high != 0); }
  // The pattern comes from the table and is no compile-time constant, so runtime() leaves its
  // check to the call. A pattern with {1} needs a `high`, or fmt throws.
  std::string Format(const Attribute& a, const char* pattern) const {
    return high ? fmt::format(fmt::runtime(pattern), a.*low, a.*high) : fmt::format(fmt::runtime(pattern), a.*low);
  }
};

// The order here is the order of the rows. Values go in unscaled: a critical of 15 reads 15%. A
// line put in before expUp shifts both indexes below, and one added after atkSpeed appears in the
// rows but not in the joined text until GetAttributeText appends it.
constexpr std::array kLines{
    Line{&Attribute::hp, nullptr, "血量上限:{0}", "血量上限:{0}"},
    Line{&Attribute::mp, nullptr, "蓝量上限:{0}", "蓝量上限:{0}"},
    Line{&Attribute::atkMin, &Attribute::atkMax, "攻击力:{0}-{1}", "攻击力:{0}-{1}"},
    Line{&Attribute::def, nullptr, "物理防御:{0}", "防御:{0}"},
    Line{&Attribute::magicMin, &Attribute::magicMax, "魔法力:{0}-{1}", "魔法力:{0}-{1}"},
    Line{&Attribute::mDef, nullptr, "魔法防御:{0}", "魔御:{0}"},
    Line{&Attribute::dmgIncr, nullptr, "伤害加深:{0}%", "伤害加深:{0}%"},
    Line{&Attribute::dmgDesc, nullptr, "伤害减免:{0}%", "伤害减免:{0}%"},
    Line{&Attribute::critical, nullptr, "暴击率:{0}%", "暴击率:{0}%"},
    Line{&Attribute::criticalDmg, nullptr, "暴击伤害:{0}%", "暴击伤害:{0}%"},
    Line{&Attribute::hit, nullptr, "命中率:{0}%", "命中率:{0}%"},
    Line{&Attribute::luck, nullptr, "幸运值:{0}", "幸运值:{0}"},
    Line{&Attribute::dmgReflect, nullptr, "伤害反弹:{0}", "伤害反弹:{0}"},
    Line{&Attribute::goldGainUp, nullptr, "金币掉落增强:{0}%", "金币掉落增强:{0}%"},
    Line{&Attribute::strengthRateUp, nullptr, "装备强化概率增强:{0}%", "装备强化概率增强:{0}%"},
    Line{&Attribute::skillCdDown, nullptr, "技能冷却:{0}%", "技能冷却:{0}%"},
    Line{&Attribute::hpPercent, nullptr, "血量增强:{0}%", "血量增强:{0}%"},
    Line{&Attribute::mpPercent, nullptr, "蓝量增强:{0}%", "蓝量增强:{0}%"},
    Line{&Attribute::attackRate, nullptr, "攻击增强:{0}%", "攻击增强:{0}%"},
    Line{&Attribute::magicRate, nullptr, "魔法增强:{0}%", "魔法增强:{0}%"},
    Line{&Attribute::defRate, nullptr, "防御增强:{0}%", "防御增强:{0}%"},
    Line{&Attribute::mDefRate, nullptr, "魔防增强:{0}%", "魔防增强:{0}%"},
    Line{&Attribute::hpRecover, nullptr, "生命恢复:{0}/s", "生命恢复:{0}/s"},
    Line{&Attribute::mpRecover, nullptr, "法力恢复:{0}/s", "法力恢复:{0}/s"},
    Line{&Attribute::magicSuckRate, nullptr, "魔法吸收:{0}%", "魔法吸收:{0}%"},
    Line{&Attribute::suckBlood, nullptr, "物理吸血:{0}%", "物理吸血:{0}%"},
    Line{&Attribute::dodge, nullptr, "躲避率:{0}%", "躲避率:{0}%"},
    Line{&Attribute::expUp, nullptr, "经验增强:{0}%", "经验增强:{0}%"},
    Line{&Attribute::atkSpeed, nullptr, "攻击速度:{0}ms", "攻击速度:{0}ms"},
};

// The attribute page tells the attack speed before the experience.
constexpr size_t kExperience = 27;
// Both constants are positions in kLines counted from 0: hp is 0, expUp 27 and atkSpeed 28, the
// last.
constexpr size_t kAttackSpeed = 28;

}  // namespace

namespace extendItemShowCell {

std::string GetAttributeText(const Ref<Attribute>& a) {
  std::string text;
  const auto append = [&](const Line& line) {
    if (!line.Shows(*a)) return;
    // The break goes before each shown line but the first, so the text neither starts nor ends
    // with one.
    if (!text.empty()) text += '\n';
    text += line.Format(*a, line.text);
  };
  for (size_t i = 0; i < kExperience; ++i) append(kLines[i]);
  append(kLines[kAttackSpeed]);
  append(kLines[kExperience]);
  return text;
}

void PutAttributeInContentView(Handle<Node> content, Handle<Node> rowTemplate, const Ref<Attribute>& a) {
  int index = 0;
  for (const Line& line : kLines) {
    Utils::ReloadViewListWithOldChild(content, index, rowTemplate, [&](Handle<Node> row) {
      // The index stays put, so the next line tries the same row. With only hp 100 and def 8 set,
      // hp takes row 0, mp and the attack range leave row 1 hidden, and def then writes into row
      // 1.
      if (!line.Shows(*a)) return row->SetActive(false);
      row->GetComponent<Text>()->SetText(line.Format(*a, line.row));
      ++index;
    });
  }
}

void PutAttributeInContentView(const Ref<Attribute>& a, Handle<Node> content, Handle<Node> rowTemplate) {
  PutAttributeInContentView(content, rowTemplate, a);
}

}  // namespace extendItemShowCell

DESCRIBE_NAMESPACE("extendItemShowCell") {
  type.Static("GetAttributeText", extendItemShowCell::GetAttributeText);
  type.Static("OpenDialog", extendItemShowCell::OpenDialog);
  using Rows = void (*)(Handle<Node>, Handle<Node>, const Ref<Attribute>&);
  using RowsAfter = void (*)(const Ref<Attribute>&, Handle<Node>, Handle<Node>);
  // The name is overloaded, so each cast picks one function; both argument orders are registered
  // under the same name.
  type.Static("PutAttributeInContentView", static_cast<Rows>(extendItemShowCell::PutAttributeInContentView));
  type.Static("PutAttributeInContentView", static_cast<RowsAfter>(extendItemShowCell::PutAttributeInContentView));
}
