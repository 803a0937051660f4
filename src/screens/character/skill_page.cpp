/*
 * Draws the role's skills and the skills placed in its position sets, and sends level-ups and set
 * switches to the server. Showing the page asks for the skill list; TakeSkillList puts the answer
 * into ServerData, and the rows and position lists are then redrawn from there. Each SkillSlot row
 * works on the shared SkillInfo record it was given, so a level-up changes the role's own data and
 * not a copy. The page remembers both the selected skill and its row, because a redraw can give a
 * row to another skill.
 */
#include "screens/character/skill_page.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/tables/config_manager.h"
#include "content/tables/extend_of_config.h"
#include "content/tables/rows.h"
#include "engine/core/describe.h"
#include "engine/draw/text.h"
#include "engine/widgets/toggle.h"
#include "foundation/buttons.h"
#include "foundation/children.h"
#include "foundation/lookup.h"
#include "foundation/numbers.h"
#include "foundation/optional_parts.h"
#include "foundation/strings.h"
#include "foundation/texts.h"
#include "foundation/wrapping.h"
#include "net/logic_service.h"
#include "net/server_data.h"
#include "ui/items/item_show.h"
#include "ui/tips/tips_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;
using namespace LogicSer;

namespace {

constexpr int32_t kActiveSkill = 1;
constexpr int32_t kDamageEffect = 1;
constexpr const char* kSetNames[] = {"1", "2", "3"};

// A skill that the table lacks still gets a row, with nothing but its numbers.
Ref<PlanTable::Magic> MagicOf(int32_t skillId) {
  // The result is never null, which is why the callers read its fields without a check.
  const auto row = extendOfConfig::GetConfigById<PlanTable::Magic>(skillId);
  return row ? row : MakeRef<PlanTable::Magic>();
}

std::string NameOf(int32_t skillId) { return MagicOf(skillId)->MagName; }

// Both callers ask for the step that leads from level 3 to 4 as step 1: LevelUp passes 2 at level
// 3, and getSkillDmg passes 3 once the level is 4. A missing step comes back as null, and each
// caller tests for it.
Ref<PlanTable::MagicLevelUp> StepOf(const SkillInfo& info, int32_t below) {
  return PlanTable::ConfigManager::GetInstance().GetSkillLevelUpCnfByIdAndLv(info.skillId, info.level - below);
}

}  // namespace

// ---- A row

void SkillSlot::load() {
  // The exchange sets the flag and returns its old value, so the lookups run once however often
  // Show is called.
  if (std::exchange(load_, true)) return;
  const Handle<Node> row = GetNode();
  skillName = Utils::FindType<Text>(row, "skillName/name");
  skillDesc = Utils::FindType<Text>(row, "info/desc");
  lvBtn = Utils::FindNode(row, "lvup");
  activeObj = Utils::FindNode(row, "skillOn");
  skillProgress = Utils::FindType<Text>(row, "info/progress");
  skillDamageText = Utils::FindType<Text>(row, "info/damageInfo");
}

void SkillSlot::SetActiveSkill(bool on) { Utils::ShowNode(activeObj, on); }

std::string SkillSlot::ProgressText(const SkillInfo& info) {
  // The content has a step for levels 0 to 2; one that is missing shows as a dash.
  const std::vector<std::string> steps = Strings::SplitOld(MagicOf(info.skillId)->LvTrain, "#");
  // The range is tested before the index is used. With LvTrain "100#200#300", level 1 shows 200,
  // while level 3 or a negative level shows the dash.
  const bool known = info.level >= 0 && info.level < std::ssize(steps);
  return fmt::format("{}\n/\n{}", info.curExp, known ? steps[info.level] : "-");
}

// Below level 4 each level is worth 5, so level 3 gives 15. From level 4 on, the table's step adds
// its LevelUpDmg to that 15: a step of 20 gives 35. Without a step the bonus is "0". The product
// is taken unsigned, so that an extreme negative level wraps instead of overflowing a signed
// integer.
std::string SkillSlot::getSkillDmg(const SkillInfo& info) {
  if (info.level < 4) return std::to_string(static_cast<int32_t>(static_cast<uint32_t>(info.level) * 5u));
  const auto step = StepOf(info, 3);
  return step ? std::to_string(Utils::WrapAdd(step->LevelUpDmg, 15)) : "0";
}

std::string SkillSlot::DamageText(const SkillInfo& info) {
  const auto row = MagicOf(info.skillId);
  // Dividing by 1000.0 keeps the fraction: a Delay of 1500 shows as 1.5 seconds.
  std::string text = fmt::format("技能等级Lv.{}  \t耗蓝 {} 点\t冷却{}秒\t施法距离{}\n", info.level, row->CostMp,
                                 row->Delay / 1000.0, row->CastRange);
  // Other kinds of skill get the first line alone. The same bonus stands at both ends of the
  // range: Power 100 and FixPower 20 at level 2 read 100(10)-120(10)%, with the tens in yellow.
  if (row->SkillType == kActiveSkill && row->EffectType == kDamageEffect) {
    const std::string bonus = Utils::ColorText(getSkillDmg(info), "yellow");
    text += fmt::format("技能基础伤害百分比{}({})-{}({})%", row->Power, bonus,
                        Utils::WrapAdd(row->Power, row->FixPower), bonus);
  }
  return text;
}

void SkillSlot::Show(const Ref<SkillInfo>& info) {
  load();
  const auto row = MagicOf(info->skillId);
  // Up to level 2 the row shows experience and hides the level-up button; from level 3 on it is
  // the other way round.
  const bool training = info->level <= 2;
  Utils::ShowNode(skillProgress, training);
  Utils::ShowNode(lvBtn, !training);
  if (training) Utils::SetText(skillProgress, ProgressText(*info));

  Utils::SetText(skillName, NameOf(info->skillId));
  Utils::SetText(skillDesc, row->Info);
  Utils::SetText(skillDamageText, DamageText(*info));
  if (lvBtn) Utils::ButtonEvent(lvBtn, [self = Handle(this), info] { self->LevelUp(info); });
}

void SkillSlot::LevelUp(const Ref<SkillInfo>& info) {
  // No step for the present level means the skill can rise no further, so nothing is asked or
  // sent.
  const auto step = StepOf(*info, 2);
  if (!step) return ExtentOfTips::Fly("技能无法继续升级");

  ServerData::Items needs;
  for (const std::string& need : step->LevelUpNeed) {
    const std::vector<std::string> parts = Strings::SplitOld(need, "#");
    // Each need reads as "id#count". A count that is absent, or a number that does not parse,
    // becomes 0.
    needs.push_back(ItemShow::ItemOf(Utils::ParseNumber<int32_t>(parts[0]).value_or(0),
                                     parts.size() > 1 ? Utils::ParseNumber<int64_t>(parts[1]).value_or(0) : 0));
  }

  // This runs from the item window, so the request goes out only after the player agrees.
  const auto confirm = [self = Handle(this), info] {
    const auto fill = [skillId = info->skillId](ReqLevelUpSkill& req) { req.skillId = skillId; };
    const auto raise = [self, info](const auto&) {
      // The answer's fields are not read; the level goes up by one here. The record is changed
      // even if the row is gone by then, and only the redraw needs the row.
      info->level = Utils::WrapAdd(info->level, 1);
      if (self) self->Show(info);
      ExtentOfTips::Fly("升级成功", kYellow);
    };
    LogicService::GetInstance()->net->SendAndListen<ReqLevelUpSkill, ResLevelUpSkill>(MsgId::LevelUpSkill, fill, raise,
                                                                                      true);
  };
  const std::string notice =
      fmt::format("升级{}至{}需要下列道具", NameOf(info->skillId), Utils::WrapAdd(info->level, 1));
  TipsManager::GetInstance().ItemShowWindows(needs, notice, confirm, [] {});
}

// ---- The page

void SkillPage::Awake() {
  net = LogicService::GetInstance()->net;
  // Registered while waking, before OnEnable sends the request that this handler answers.
  net->RegistFunc<ResSkillList>(MsgId::SkillList, [self = Handle(this)](const Ref<ResSkillList>& res) {
    if (self) self->TakeSkillList(res);
  });
  // Draws what ServerData already holds, without waiting for the first answer.
  loadPosList();

  const Handle<Node> sets = Utils::FindNode(GetNode(), "btnGroup");
  if (!sets || sets->ChildCount() == 0) return;
  for (int index = 0; index < std::ssize(kSetNames); ++index) {
    Utils::ReloadViewListWithOldChild(sets, index, [&](Handle<Node> row) {
      if (const Handle<Text> label = Utils::FindType<Text>(row, "Text")) label->SetText(kSetNames[index]);
      const Handle<Toggle> toggle = Utils::TryFindComponent<Toggle>(row);
      toggle->onValueChanged.Clear();
      toggle->onValueChanged.Add([self = Handle(this), set = static_cast<SkillOnPosIndex>(index)](bool on) {
        // A toggle also reports being switched off, which must not send a request for the set
        // being left.
        if (on) self->SwitchTo(set);
      });
      // Pushed in set order, so that a position in _sets equals the SkillOnPosIndex value;
      // OnEnable relies on this.
      _sets.push_back(toggle);
    });
  }
}

// Waking is the first enabling too, so this one request serves both. The page outlives a log-out, so the set shown
// is taken from the role at every showing.
void SkillPage::OnEnable() {
  if (const auto role = ServerData::GetRoleData()) {
    // The unsigned cast turns a negative number into a huge one, so the single bound below rejects
    // both ends.
    const auto current = static_cast<size_t>(role->posIndexNumber);
    // Should this raise the toggle's listener, SwitchTo finds the set already current and sends
    // nothing.
    if (current < _sets.size()) _sets[current]->SetOn(true);
  }
  net->SendDataToServer<ReqSkillList>(MsgId::SkillList);
}

void SkillPage::TakeSkillList(const Ref<ResSkillList>& res) {
  ServerData::Skills skills = res->info;
  // Nulls go first, because the sort below reads skillId through every entry. The highest id ends
  // up on top.
  std::erase(skills, nullptr);
  std::ranges::stable_sort(skills, std::greater(), [](const auto& skill) { return skill->skillId; });
  // Stored before the redraw, since flashSkillList reads the list from ServerData and not from the
  // answer.
  ServerData::getSkillList() = std::move(skills);
  flashSkillList();
  ServerData::getActivePosSkillList() = res->activeSkill;
  ServerData::getPassivePosSkillList() = res->passiveSkill;
  std::erase(ServerData::getActivePosSkillList(), nullptr);
  std::erase(ServerData::getPassivePosSkillList(), nullptr);
  loadPosList();
}

void SkillPage::SwitchTo(SkillOnPosIndex set) {
  const auto role = ServerData::GetRoleData();
  if (!role || role->posIndexNumber == set) return;
  const auto fill = [set](ReqSwitchSkillPosIndex& req) { req.tpIndex = set; };
  const auto switched = [self = Handle(this), set](const auto&) {
    // The role's set changes only once the server has answered, and does so even if the page is
    // gone. The role is fetched again because it may have been replaced since the click.
    if (const auto role = ServerData::GetRoleData()) role->posIndexNumber = set;
    if (!self) return;
    self->flashSkillList();
    self->loadPosList();
  };
  net->SendAndListen<ReqSwitchSkillPosIndex, ResSwitchSkillPosIndex>(MsgId::SwitchSkillPosIndex, fill, switched, true);
}

void SkillPage::flashSkillList() {
  const Handle<Node> content = Utils::FindNode(GetNode(), "skillList/view/Content");
  if (!content || content->ChildCount() == 0) return;
  Utils::CloseAllChild(content);
  // The rows are about to be handed out anew, so the old handle could point at a row showing
  // another skill. The loop sets it again if the selected skill is listed.
  lastSlot = nullptr;
  int index = 0;
  for (const Ref<SkillInfo>& skill : ServerData::getSkillList()) {
    Utils::ReloadViewListWithOldChild(content, &index, [&](Handle<Node> row) {
      const Handle<SkillSlot> slot = Utils::TryFindComponent<SkillSlot>(row);
      slot->Show(skill);
      slot->SetActiveSkill(skill == _selected);
      if (skill == _selected) lastSlot = slot;
      Utils::ButtonEvent(row, [self = Handle(this), slot, skill] { self->Select(slot, skill); });
    });
  }
}

void SkillPage::Select(Handle<SkillSlot> slot, const Ref<SkillInfo>& skill) {
  if (lastSlot) lastSlot->SetActiveSkill(false);
  // A second click on the marked row clears the selection; its mark was already taken off above.
  if (lastSlot == slot) {
    lastSlot = nullptr;
    _selected = nullptr;
    return;
  }
  lastSlot = slot;
  _selected = skill;
  slot->SetActiveSkill(true);
}

void SkillPage::loadPosList() {
  const auto fill = [this](std::string_view path, const ServerData::Skills& skills) {
    const Handle<Node> list = Utils::FindNode(GetNode(), path);
    if (!list) return;
    // An empty set has to hide its rows here, as the loop below would not touch them.
    if (skills.empty() || list->ChildCount() == 0) return void(Utils::CloseAllChild(list));
    int index = 0;
    for (const Ref<SkillInfo>& skill : skills) {
      Utils::ReloadViewListWithOldChild(list, &index, [&](Handle<Node> row) {
        if (const Handle<Text> label = Utils::FindType<Text>(row, "Text")) label->SetText(NameOf(skill->skillId));
      });
    }
  };
  fill("activeSkills", ServerData::getActivePosSkillList());
  fill("passiveSkills", ServerData::getPassivePosSkillList());
}

DESCRIBE(SkillSlot) {}
DESCRIBE(SkillPage) {}
