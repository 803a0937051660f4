/*
 * Covers the skill page in two parts. The plain tests feed skills to the static text functions of
 * SkillSlot and need just the tables. The Skills fixture opens the page, takes the list request
 * that opening sends, and then plays the server through Reply. From there the tests read rows,
 * positions and set toggles, and check that state held by the role changes when the server
 * answers.
 */
#include "screens/character/skill_page.h"

#include "engine/draw/text.h"
#include "engine/widgets/toggle.h"
#include "foundation/texts.h"
#include "screens/character/on_page.h"

using namespace Engine;
using namespace LogicSer;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

Ref<SkillInfo> Skill(int32_t id, int32_t level, int32_t exp = 0) {
  auto skill = MakeRef<SkillInfo>();
  skill->skillId = id;
  skill->level = level;
  skill->curExp = exp;
  return skill;
}

// Progress reads as experience, a slash and the amount needed, with a dash when the tables give no
// amount for that level. Skill 101 at level 9 still shows its own 100 to 120 percent, but its
// level bonus falls to 0.
TEST(SkillTexts, FollowTheTablesAndTheLevel) {
  PlanTable::ConfigManager::GetInstance().Init();
  // This bonus belongs to level 1 of skill 102; the cases at other levels spell out their own.
  const std::string bonus = Utils::ColorText("5", "yellow");
  const struct {
    Ref<SkillInfo> skill;
    std::string progress, numbers;
  } cases[] = {
      {Skill(101, 2, 40), "40\n/\n200",
       "技能等级Lv.2  \t耗蓝 0 点\t冷却1秒\t施法距离1\n技能基础伤害百分比100(" + Utils::ColorText("10", "yellow") +
           ")-120(" + Utils::ColorText("10", "yellow") + ")%"},
      {Skill(102, 1), "0\n/\n100",
       "技能等级Lv.1  \t耗蓝 12 点\t冷却4秒\t施法距离2\n技能基础伤害百分比160(" + bonus + ")-200(" + bonus + ")%"},
      {Skill(301, 0, 7), "7\n/\n50",
       "技能等级Lv.0  \t耗蓝 4 点\t冷却1.5秒\t施法距离5\n技能基础伤害百分比110(" + Utils::ColorText("0", "yellow") +
           ")-135(" + Utils::ColorText("0", "yellow") + ")%"},
      // A skill that raises attack does no damage of its own.
      {Skill(103, 0), "0\n/\n50", "技能等级Lv.0  \t耗蓝 20 点\t冷却12秒\t施法距离3\n"},
      // One that the tables lack shows its own numbers only.
      {Skill(999, 1, 3), "3\n/\n-", "技能等级Lv.1  \t耗蓝 0 点\t冷却0秒\t施法距离0\n"},
      {Skill(101, 9, 3), "3\n/\n-",
       "技能等级Lv.9  \t耗蓝 0 点\t冷却1秒\t施法距离1\n技能基础伤害百分比100(" + Utils::ColorText("0", "yellow") +
           ")-120(" + Utils::ColorText("0", "yellow") + ")%"},
  };
  for (const auto& [skill, progress, numbers] : cases) {
    EXPECT_EQ(SkillSlot::ProgressText(*skill), progress) << skill->skillId;
    EXPECT_EQ(SkillSlot::DamageText(*skill), numbers) << skill->skillId;
  }
}

TEST(SkillTexts, DamageGrowsByLevelThenByTheTable) {
  PlanTable::ConfigManager::GetInstance().Init();
  // Skill 101 gains 5 a level up to level 3, which makes 15, then 10 a level: 25, 35 and 45 at
  // level 6. Level 7 is past the table and gives 0, not the last value.
  const std::pair<int32_t, std::string> cases[] = {{0, "0"}, {3, "15"}, {4, "25"}, {5, "35"}, {6, "45"}, {7, "0"}};
  for (const auto& [level, damage] : cases) EXPECT_EQ(SkillSlot::getSkillDmg(*Skill(101, level)), damage) << level;
}

class Skills : public OnPage {
 protected:
  Skills() {
    // The set in use must be on the role before the page opens, as the toggles are drawn from it.
    role->posIndexNumber = SkillOnPosIndex::Two;
    page = Open("prefab/role/skill");
    // Takes the request sent on opening, so that later checks for silence or for another message
    // are not met by it.
    Expect<ReqSkillList>(MsgId::SkillList);
  }

  void Reply(std::vector<Ref<SkillInfo>> all, std::vector<Ref<SkillInfo>> active, std::vector<Ref<SkillInfo>> passive) {
    ResSkillList reply;
    reply.info = std::move(all);
    reply.activeSkill = std::move(active);
    reply.passiveSkill = std::move(passive);
    Answer(MsgId::SkillList, reply);
  }
  std::vector<std::string> Names(std::string_view list, std::string_view label) {
    std::vector<std::string> names;
    // Inactive rows are skipped: a shorter list may leave rows of an earlier one hidden in place.
    for (const Handle<Node> row : page->At(list)->Children()) {
      if (row->IsActive()) names.push_back(row->At(label)->GetComponent<Text>()->GetText());
    }
    return names;
  }
  Handle<Node> Row(int index) { return page->At("skillList/view/Content")->ChildAt(index); }
  // Children count from 0 while the labels count from 1, so Set(1) is position set Two.
  Handle<Toggle> Set(int index) { return page->At("btnGroup")->ChildAt(index)->GetComponent<Toggle>(); }

  Handle<Node> page;
};

TEST_F(Skills, ListsTheSkillsHighestIdFirstAndThePositionsOfEveryList) {
  EXPECT_TRUE(Set(1)->IsOn());
  EXPECT_EQ(Set(2)->GetNode()->At("Text")->GetComponent<Text>()->GetText(), "3");

  // The reply is out of order on purpose: 101, 104, 102 must show as 104, 102, 101. Row 1 is
  // therefore skill 102 at level 3, which offers the level-up button in place of its progress.
  Reply({Skill(101, 1), Skill(104, 0), Skill(102, 3)}, {Skill(101, 1)}, {Skill(104, 0)});
  EXPECT_THAT(Names("skillList/view/Content", "skillName/name"), ElementsAre("金钟罩", "破阵斩", "横扫"));
  EXPECT_THAT(Names("activeSkills", "Text"), ElementsAre("横扫"));
  EXPECT_THAT(Names("passiveSkills", "Text"), ElementsAre("金钟罩"));
  EXPECT_TRUE(Row(1)->At("lvup")->IsActive());
  EXPECT_FALSE(Row(1)->At("info/progress")->IsActive());
  EXPECT_FALSE(Row(2)->At("lvup")->IsActive());

  // A later list redraws the positions too.
  Reply({Skill(101, 1), Skill(102, 3)}, {Skill(101, 1), Skill(102, 3)}, {});
  EXPECT_THAT(Names("activeSkills", "Text"), ElementsAre("横扫", "破阵斩"));
  EXPECT_THAT(Names("passiveSkills", "Text"), IsEmpty());
}

TEST_F(Skills, OneRowAtATimeIsSelected) {
  Reply({Skill(101, 1), Skill(102, 3)}, {}, {});
  const auto marked = [&] {
    std::vector<bool> on;
    for (int i = 0; i < 2; ++i) on.push_back(Row(i)->At("skillOn")->IsActive());
    return on;
  };
  Tap(Row(0)->At("skillName"));
  EXPECT_THAT(marked(), ElementsAre(true, false));
  Tap(Row(1)->At("skillName"));
  EXPECT_THAT(marked(), ElementsAre(false, true));
  // A second tap on the selected row clears the selection, so no row at all is a valid state.
  Tap(Row(1)->At("skillName"));
  EXPECT_THAT(marked(), ElementsAre(false, false));
}

TEST_F(Skills, SwitchesOnlyToAnotherSet) {
  // Set Two is already in use, so turning it on asks nothing; the one request comes from the next
  // line, and the role keeps Two until the reply.
  Set(1)->SetOn(true);
  Set(2)->SetOn(true);
  EXPECT_EQ(Expect<ReqSwitchSkillPosIndex>(MsgId::SwitchSkillPosIndex)->tpIndex, SkillOnPosIndex::Three);
  EXPECT_EQ(role->posIndexNumber, SkillOnPosIndex::Two);
  Answer(MsgId::SwitchSkillPosIndex, ResSwitchSkillPosIndex());
  EXPECT_EQ(role->posIndexNumber, SkillOnPosIndex::Three);
  EXPECT_TRUE(peer.HeardNothing());
}

TEST_F(Skills, ASkillAtTheTopOfTheTableLevelsNoFurther) {
  // Level 6 is the last one with a damage value for skill 101, so the tap must end in a message
  // and not reach the server.
  Reply({Skill(101, 6)}, {}, {});
  Tap(Row(0)->At("lvup"));
  EXPECT_THAT(FloatingLines(), ElementsAre("技能无法继续升级"));
  EXPECT_TRUE(peer.HeardNothing());
}

}  // namespace
