/*
 * Checks the attribute page: the values it derives from a role, and the requests its raise buttons
 * send. The fixture fills the role before it opens the page, so the first drawing already shows
 * the numbers under test. A raise runs from tap to request to reply, and role and labels change at
 * the reply alone.
 */
#include "screens/character/role_state.h"

#include "engine/draw/text.h"
#include "foundation/event_center.h"
#include "foundation/numbers.h"
#include "net/role_rules.h"
#include "screens/character/on_page.h"

using namespace Engine;
using namespace LogicSer;
using testing::ElementsAre;

namespace {

class Attributes : public OnPage {
 protected:
  Attributes() {
    // The first level gives 10 of each.
    role->extraAttribute->strength = -3;
    // Health is left at 0, so the four shown values are 10 - 3 = 7, 10 + 1 = 11, 10 + 0 = 10 and
    // 10 - 1 = 9.
    role->extraAttribute->agile = 1;
    role->extraAttribute->knowledge = -1;
    role->attributePoint = 2;
    role->roleAttribute->hp = 900;
    page = Open("prefab/role/state");
  }
  std::string Text(std::string_view path) { return page->At(path)->GetComponent<Engine::Text>()->GetText(); }

  Handle<Node> page;
};

TEST_F(Attributes, ShowEachBaseAttributeWithWhatItGives) {
  const std::tuple<const char*, const char*, const char*> rows[] = {
      {"liliang", "7", "攻击力:2-3"},
      {"minjie", "11", "防御:3\n攻击速度:2ms"},
      {"tili", "10", "血量上限:30\n魔御:2\n生命恢复:1/s"},
      {"zhili", "9", "蓝量上限:27\n魔法力:3-4\n法力恢复:1/s"},
  };
  for (const auto& [row, value, gives] : rows) {
    EXPECT_EQ(Text(std::string(row) + "/value"), value) << row;
    EXPECT_EQ(Text(std::string(row) + "/attribute"), gives) << row;
  }
  EXPECT_EQ(Text("leftPoint"), "剩余属性点:2");
  EXPECT_EQ(Text("battleCnt"), "战斗力 :" + Utils::NumShow(Extend::BattleCnt(role->roleAttribute)));
}

TEST_F(Attributes, ARaiseChangesOnlyItsAttributeAtTheReply) {
  Tap(page->At("minjie/btn"));
  EXPECT_EQ(Expect<ReqAddAttributePoint>(MsgId::AddAttributePoint)->attributeType, 2);
  EXPECT_EQ(role->attributePoint, 2);
  ResAddAttributePoint reply;
  // The reply carries the new extra value, not a step: agile goes from 1 to 5 and the page shows
  // 10 + 5 = 15, while the free points drop by one.
  reply.curPoint = 5;
  Answer(MsgId::AddAttributePoint, reply);

  EXPECT_EQ(std::tuple(role->extraAttribute->strength, role->extraAttribute->agile, role->extraAttribute->health,
                       role->extraAttribute->knowledge),
            std::tuple(-3, 5, 0, -1));
  EXPECT_EQ(role->attributePoint, 1);
  EXPECT_EQ(Text("minjie/value"), "15");
  EXPECT_EQ(Text("leftPoint"), "剩余属性点:1");
}

TEST_F(Attributes, WithoutFreePointsNothingIsAsked) {
  role->attributePoint = 0;
  Tap(page->At("liliang/btn"));
  EXPECT_THAT(FloatingLines(), ElementsAre("属性点不足"));
  EXPECT_TRUE(peer.HeardNothing());
}

TEST_F(Attributes, HoldingAButtonRaisesAgainEveryTenthOfASecond) {
  PressAt(MiddleOf(page->At("zhili/btn")));
  StepSeconds(0.35f);
  ReleaseAt(MiddleOf(page->At("zhili/btn")));
  // The role has 2 free points, yet three requests go out, since no reply has lowered the count.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Expect<ReqAddAttributePoint>(MsgId::AddAttributePoint)->attributeType, 4);
}

TEST_F(Attributes, EachOpeningShowsTheRoleThatIsThen) {
  page->SetActive(false);
  const auto other = MakeRef<AccountInfo>();
  // The second level gives 12 of strength, and this role has no extra points to add to it.
  other->level = 2;
  other->attributePoint = 9;
  ServerData::SetRoleData(other);
  page->SetActive(true);
  EXPECT_EQ(Text("liliang/value"), "12");
  EXPECT_EQ(Text("leftPoint"), "剩余属性点:9");
}

}  // namespace
