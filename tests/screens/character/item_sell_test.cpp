/*
 * Plays the selling panel against a logic server that the test controls. It checks which items
 * match the chosen qualities and level bound, how the choices are kept per role, and what the
 * confirm dialogs send. A test sets the static ItemSell settings first, then calls Show, taps a
 * button, reads the question in the tip page and agrees with Yes. The request is then taken from
 * the peer, and effects that wait for the server are checked after Answer.
 */
#include "screens/character/item_sell.h"

#include "engine/device/folders.h"
#include "engine/draw/text.h"
#include "engine/widgets/toggle.h"
#include "foundation/texts.h"
#include "net/player_cache.h"
#include "screens/character/on_page.h"
#include "support/folders.h"

using namespace Engine;
using namespace LogicSer;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Selling : public OnPage {
 protected:
  // The home folder is redirected before the template opens, so code that looks it up from then on
  // gets this test's own temporary folder.
  Selling() {
    Device::SetHomeFolder(home.Path());
    panel = Open("prefab/role/itemSell");
  }
  void Show() {
    panel->SetActive(true);
    StepFrames();
  }
  Handle<Toggle> Quality(int index) {
    return panel->At("page/btnGroup/" + std::to_string(index))->GetComponent<Toggle>();
  }
  std::string Level() { return panel->At("page/lvVal")->GetComponent<Text>()->GetText(); }
  std::string Question() {
    return Shown("tipPage").at(0)->At("msgWin/port/Content/msg")->GetComponent<Text>()->GetText();
  }
  void Yes() { Tap(Shown("tipPage").at(0)->At("btnGroup/yesBtn")); }

  TempFolder home;
  Handle<Node> panel;
};

// Star ranks 1 and 3 are on and the bound is 20. Weapon 1001 with rank 1 needs level 5 and is
// sold; 1003 also has a chosen rank but needs 60, so it is kept.
TEST_F(Selling, ChoosesEquipmentOfTheChosenQualitiesBelowTheBound) {
  ItemSell::one.Set(true);
  ItemSell::three.Set(true);
  ItemSell::level.Set(20);
  const auto item = [](int32_t itemId, EquipType kind, int32_t star) {
    auto made = NewItem(1, itemId, kind);
    made->starRank = star;
    return made;
  };
  const struct {
    Ref<Item> item;
    bool sold;
  } cases[] = {
      {item(1001, EquipType::ItemTypeWeapon, 1), true},    // needs 5
      {item(1001, EquipType::ItemTypeWeapon, 0), false},   // white is off
      {item(1001, EquipType::ItemTypeWeapon, 4), false},   // above red
      {item(1001, EquipType::ItemTypeWeapon, -1), false},  //
      {item(1003, EquipType::ItemTypeWeapon, 3), false},   // needs 60
      {item(1002, EquipType::ItemTypeWeapon, 3), false},   // needs 24 and 12: the larger counts
      {item(101, EquipType::ItemTypeItem, 1), false},      // a drug
      {item(9999, EquipType::ItemTypeWeapon, 1), false},   // no row
      {item(1901, EquipType::ItemTypeBlessMedal, 1), false},
  };
  for (const auto& [record, sold] : cases) EXPECT_EQ(ItemSell::Matches(*record), sold) << record->itemId;
  // The medal at index 8 was refused in the loop while this switch was off, and nothing else
  // changes before it is accepted.
  ItemSell::medal.Set(true);
  EXPECT_TRUE(ItemSell::Matches(*cases[8].item));
}

TEST_F(Selling, EachCharacterKeepsItsOwnChoices) {
  Show();
  Tap(Quality(2)->GetNode());
  Tap(panel->At("page/lvVal/desc"));
  EXPECT_EQ(Level(), "-1        级以下");
  EXPECT_EQ(PlayerCache::RestoreSetting<int32_t>("7001auto_level"), -1);
  EXPECT_TRUE(PlayerCache::RestoreSetting<bool>("7001auto_one"));

  // The role is swapped while the panel is hidden; showing it again must bring up the choices of
  // 7002, which has stored none.
  panel->SetActive(false);
  const auto other = MakeRef<AccountInfo>();
  other->uUID = 7002;
  ServerData::SetRoleData(other);
  Show();
  EXPECT_FALSE(Quality(2)->IsOn());
  EXPECT_EQ(Level(), "0        级以下");
}

TEST_F(Selling, TheAutomaticRuleIsAskedInPlainWords) {
  ItemSell::one.Set(true);
  ItemSell::three.Set(true);
  ItemSell::level.Set(30);
  ItemSell::medal.Set(true);
  Show();
  Tap(panel->At("page/setAuto"));
  // The question names the qualities that are on, 绿色 for one and 红色 for three. It leaves out the
  // medal switch, which still goes out in the request below.
  EXPECT_EQ(Question(),
            "确定将自动出售设置为30以下绿色  红色  装备自动出售\n" +
                Utils::ColorText("该操作直接由系统控制回收装备，可能会导致您一些功能获得装备时直接变成金币，望周知",
                                 "yellow"));
  Yes();
  const auto request = Expect<ReqAutoGameOption>(MsgId::AutoGameOption);
  EXPECT_EQ(std::tuple(request->lv, request->containMedal, request->zero, request->one, request->two, request->three),
            std::tuple(30, true, false, true, false, true));
  Answer(MsgId::AutoGameOption, ResAutoGameOption());
  EXPECT_THAT(FloatingLines(), ElementsAre("设置成功"));
}

TEST_F(Selling, TurningTheRuleOffClearsItOnTheServerOnly) {
  ItemSell::two.Set(true);
  Show();
  Tap(panel->At("page/offAuto"));
  Yes();
  const auto request = Expect<ReqAutoGameOption>(MsgId::AutoGameOption);
  // Switching off uses the same message as setting a rule, with a bound of 0 and cleared switches,
  // while the local choice stays on.
  EXPECT_EQ(std::tuple(request->lv, request->containMedal, request->two), std::tuple(0, false, false));
  EXPECT_TRUE(ItemSell::two.Get());
}

TEST_F(Selling, SellsByHandWhatMatches) {
  // NewItem sets no starRank, and the zero switch covers that default. The stack of drugs must
  // stay out of the request.
  role->package->items = {NewItem(1, 1001, EquipType::ItemTypeWeapon), NewItem(2, 1101, EquipType::ItemTypeCloth),
                          NewItem(3, 101, EquipType::ItemTypeItem, 4)};
  ItemSell::zero.Set(true);
  ItemSell::level.Set(6);
  Show();
  Tap(panel->At("page/confirm"));
  EXPECT_EQ(Question(), "手动出售将自动出售所有低于您等级6以下 白色  装备");
  Yes();
  const auto request = Expect<ReqUsedItem>(MsgId::UsedItem);
  EXPECT_EQ(request->useType, UseType::Sell);
  ASSERT_EQ(request->list.size(), 2u);
  EXPECT_EQ(std::tuple(request->list[0]->itemUUID, request->list[1]->itemUUID), std::tuple(1, 2));
  Answer(MsgId::UsedItem, ResUsedItem());
  EXPECT_FALSE(panel->IsActive());
}

TEST_F(Selling, SaysSoWhenNothingMatches) {
  role->package->items = {NewItem(1, 1001, EquipType::ItemTypeWeapon)};
  Show();
  Tap(panel->At("page/confirm"));
  // No quality is switched on, yet the question still comes; the empty result shows after the yes,
  // as a message with no request.
  Yes();
  EXPECT_THAT(FloatingLines(), ElementsAre("没有可以出售的装备"));
  EXPECT_TRUE(peer.HeardNothing());
}

}  // namespace
