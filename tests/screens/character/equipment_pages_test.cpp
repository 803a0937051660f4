/*
 * Tests four pages for equipment: wearing, refining, strengthening and dismantling. Each fixture
 * fills the role's data before opening its page, because the page builds its cells from that data.
 * A test then taps cells and buttons, checks the request that reaches the fake server, and answers
 * it to see what the page makes of the reply. The pages differ in what they remember: refining
 * keeps its choice when hidden and shown again, while dismantling starts over.
 */
#include "engine/draw/image.h"
#include "engine/draw/text.h"
#include "foundation/numbers.h"
#include "net/role_rules.h"
#include "screens/character/on_page.h"
#include "screens/character/strength_equip.h"
#include "screens/character/take_part_page.h"

using namespace Engine;
using namespace LogicSer;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The item may be null, which stands for a slot that is listed but empty.
Ref<Equip> Worn(EquipIndex slot, Ref<Item> item) {
  auto entry = MakeRef<Equip>();
  entry->index = slot;
  entry->item = std::move(item);
  return entry;
}

class Pages : public OnPage {
 protected:
  static bool Checked(Handle<Node> cell) { return cell->At("check")->IsActive(); }
  std::string TextOf(Handle<Node> node, std::string_view path) {
    return node->At(path)->GetComponent<Text>()->GetText();
  }
  // The question must already be open; at(0) throws if no tip page is shown.
  void Yes() { Tap(Shown("tipPage").at(0)->At("btnGroup/yesBtn")); }
  // The button whose label shows the text.
  void TapText(std::string_view text) {
    // Taps the first label found anywhere on the canvas, so the text should be on show only once.
    for (const auto label : canvas->GetComponentsInChildren<Text>()) {
      if (label->GetText() == text) return Tap(label->GetNode());
    }
    FAIL() << "no label shows " << text;
  }
};

// ---- Worn equipment

class Wearing : public Pages {
 protected:
  Wearing() {
    // Of the four entries only the cloth and the horse have both a real slot and an item; the main
    // hand is empty and the sword has no slot.
    role->equip = {Worn(EquipIndex::NoneEquip, NewItem(1, 1001, EquipType::ItemTypeWeapon)),
                   Worn(EquipIndex::Cloth, NewItem(2, 1101, EquipType::ItemTypeCloth)),
                   Worn(EquipIndex::WeaponMainHand, nullptr),
                   Worn(EquipIndex::Horse, NewItem(3, 2101, EquipType::ItemTypeHorse))};
    // Attributes left unset get no row, so these three values make exactly two rows, the attack's
    // least and most sharing one.
    role->roleAttribute->hp = 1500;
    role->roleAttribute->atkMin = 10;
    role->roleAttribute->atkMax = 24;
    Open("prefab/item/itemShow");
    page = Open("prefab/role/wearing");
  }

  Handle<Node> Holder(std::string_view slot) { return page->At("equipGroup")->At(slot)->At("itemPage"); }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (const Handle<Node> row : page->At("attributeInfo/attribute")->Children()) {
      if (row->IsActive()) rows.push_back(row->GetComponent<Text>()->GetText());
    }
    return rows;
  }

  Handle<Node> page;
};

TEST_F(Wearing, ShowsEachSlotWithAnItemAndTheRolesAttributes) {
  EXPECT_TRUE(Holder("cloth")->IsActive());
  EXPECT_TRUE(Holder("zuoqi")->IsActive());
  EXPECT_FALSE(Holder("weapon1")->IsActive());
  EXPECT_FALSE(Holder("helmat")->IsActive());
  EXPECT_EQ(TextOf(Holder("cloth")->ChildAt(0), "name"), "戍卒甲");
  EXPECT_EQ(TextOf(page, "attributeInfo/battleCount"),
            "战斗力:" + Utils::NumShow(Extend::BattleCnt(role->roleAttribute)));
  EXPECT_THAT(Rows(), ElementsAre("血量上限:1500", "攻击力:10-24"));
}

TEST_F(Wearing, TakingOffEmptiesTheSlotAtTheReply) {
  Tap(Holder("cloth")->ChildAt(0));
  TapText("卸下");
  EXPECT_EQ(Expect<ReqTakeOffEquip>(MsgId::TakeOffEquip)->takeOffIndex, EquipIndex::Cloth);
  // The request alone changes nothing on the page; the slot empties only when the server has
  // replied.
  EXPECT_TRUE(Holder("cloth")->IsActive());

  Answer(MsgId::TakeOffEquip, ResTakeOffEquip());
  EXPECT_FALSE(Holder("cloth")->IsActive());
  EXPECT_TRUE(Holder("zuoqi")->IsActive());
  // The whole entry is removed from the role, not just its item: four become three.
  EXPECT_EQ(role->equip.size(), 3u);
}

// ---- Refining

class Refining : public Pages {
 protected:
  Refining() {
    role->equip = {Worn(EquipIndex::Cloth, NewItem(2, 1101, EquipType::ItemTypeCloth)),
                   Worn(EquipIndex::WeaponMainHand, NewItem(5, 1002, EquipType::ItemTypeWeapon))};
    page = Open("prefab/role/equipRefine");
  }
  Handle<Node> Cell(std::string_view slot) { return page->At("equipGroup")->At(slot)->At("itemSlot"); }

  Handle<Node> page;
};

TEST_F(Refining, WantsAChoiceFirst) {
  Tap(page->At("strengthBtn"));
  EXPECT_THAT(FloatingLines(), ElementsAre("请先选择格子"));
  // Without a choice the button only shows the hint, and no request may leave the client.
  EXPECT_TRUE(peer.HeardNothing());
  EXPECT_FALSE(page->At("needItem")->IsActive());
}

TEST_F(Refining, RefinesTheLastPieceChosenAndKeepsItsMark) {
  Tap(Cell("weapon1"));
  Tap(Cell("cloth"));
  // Only one piece can be chosen at a time, so choosing the cloth takes the mark off the weapon.
  EXPECT_FALSE(Checked(Cell("weapon1")));
  EXPECT_TRUE(Checked(Cell("cloth")));

  Tap(page->At("strengthBtn"));
  EXPECT_EQ(Expect<ReqEquipRefine>(MsgId::EquipRefine)->itemUid, 2);
  ResEquipRefine reply;
  reply.curLv = 1;
  Answer(MsgId::EquipRefine, reply);

  // Hiding and showing the page runs its opening again, which must not lose the chosen piece.
  page->SetActive(false);
  page->SetActive(true);
  EXPECT_TRUE(Checked(Cell("cloth")));
  EXPECT_FALSE(Checked(Cell("weapon1")));
}

// ---- Strengthening

class Strengthening : public Pages {
 protected:
  Strengthening() {
    auto slot = MakeRef<EquipSlotStrength>();
    slot->index = EquipIndex::Cloth;
    slot->strengthLevel = 3;
    // Only the cloth has an entry; a slot without one shows "+0".
    role->slotList = {slot};
    page = Open("prefab/role/strength");
  }
  Handle<Node> Holder(std::string_view slot) { return page->At("equipGroup")->At(slot); }
  Color TintOf(std::string_view slot) { return Holder(slot)->GetComponent<Image>()->GetColor(); }

  Handle<Node> page;
};

TEST_F(Strengthening, ShowsEachSlotsLevel) {
  EXPECT_EQ(TextOf(Holder("cloth"), "level"), "+3");
  EXPECT_EQ(TextOf(Holder("zuoqi"), "level"), "+0");
  EXPECT_EQ(page->GetComponent<StrengthEquip>()->equipIndexMap.size(), 14u);
}

TEST_F(Strengthening, MarksTheChosenSlotYellowAndTheLastOneWhite) {
  Tap(Holder("cloth"));
  EXPECT_EQ(TintOf("cloth"), kYellow);
  Tap(Holder("helmat"));
  EXPECT_EQ(TintOf("helmat"), kYellow);
  EXPECT_EQ(TintOf("cloth"), kWhite);
  // Choosing the same slot twice must leave it yellow. Were the last slot turned white after the
  // new one was marked, it would end up white here.
  Tap(Holder("helmat"));
  EXPECT_EQ(TintOf("helmat"), kYellow);
}

TEST_F(Strengthening, RaisesTheChosenSlotToTheRepliedLevel) {
  Tap(page->At("strengthBtn"));
  EXPECT_THAT(FloatingLines(), ElementsAre("请先选择格子"));

  Tap(Holder("helmat"));
  Tap(page->At("strengthBtn"));
  EXPECT_EQ(Expect<ReqEquipStrengthSlot>(MsgId::EquipStrengthSlot)->index, EquipIndex::Het);
  ResEquipStrengthSlot reply;
  // The reply names its slot. The helmet slot had no entry until now, so it goes from "+0" to "+1"
  // while the cloth stays at "+3".
  reply.index = EquipIndex::Het;
  reply.curLevel = 1;
  Answer(MsgId::EquipStrengthSlot, reply);
  EXPECT_EQ(TextOf(Holder("helmat"), "level"), "+1");
  EXPECT_EQ(TextOf(Holder("cloth"), "level"), "+3");
  EXPECT_EQ(TintOf("helmat"), kYellow);
}

// ---- Dismantling

class Dismantling : public Pages {
 protected:
  Dismantling() {
    // Three weapons mixed with two stacks of ordinary items, which must not be offered for
    // dismantling.
    role->package->items = {NewItem(1, 1001, EquipType::ItemTypeWeapon), NewItem(2, 101, EquipType::ItemTypeItem, 9),
                            NewItem(3, 1011, EquipType::ItemTypeWeapon), NewItem(4, 102, EquipType::ItemTypeItem, 2),
                            NewItem(5, 1041, EquipType::ItemTypeWeapon)};
    page = Open("prefab/role/takePart");
  }
  std::vector<Handle<Node>> Rows() {
    auto rows = page->At("equipList/view/con")->Children();
    // Inactive rows are dropped, since they are not part of what the player sees.
    std::erase_if(rows, [](Handle<Node> row) { return !row->IsActive(); });
    return rows;
  }

  Handle<Node> page;
};

TEST_F(Dismantling, ListsTheEquipmentAllChosen) {
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  for (const Handle<Node> row : rows) EXPECT_TRUE(Checked(row));
  EXPECT_EQ(TextOf(rows[0], "name"), "鱼肠匕");
  EXPECT_THAT(page->GetComponent<TakePartPage>()->chosen, testing::SizeIs(3));
}

TEST_F(Dismantling, SaysSoWhenNothingIsChosen) {
  // Everything starts chosen, so one tap on each row leaves nothing chosen.
  for (const Handle<Node> row : Rows()) Tap(row);
  for (const Handle<Node> row : Rows()) EXPECT_FALSE(Checked(row));
  Tap(page->At("btn"));
  EXPECT_THAT(FloatingLines(), ElementsAre("当前没有选择任何分解物品"));
  // With nothing chosen the page gives a hint and does not ask for confirmation.
  EXPECT_THAT(Shown("tipPage"), IsEmpty());
}

TEST_F(Dismantling, BreaksDownWhatIsChosenAfterAsking) {
  // The rows are not in package order: the first is the piece with uid 5, so dropping it leaves 1
  // and 3 for the request.
  Tap(Rows()[0]);
  Tap(page->At("btn"));
  Yes();
  const auto request = peer.Expect<ReqTakePartEquipRefine>(static_cast<MsgId>(2045));
  EXPECT_THAT(request->itemUid, ElementsAre(1, 3));

  ResTakePartEquipRefine reply;
  reply.succeed = true;
  peer.Send(static_cast<MsgId>(2045), reply);
  peer.Settle(*logic->net);
  EXPECT_THAT(FloatingLines(), ElementsAre("分解成功"));
}

// One piece is dropped before the page is hidden; on showing it again all three are chosen, so the
// dropped one must be back.
TEST_F(Dismantling, EachOpeningChoosesEverythingAgain) {
  Tap(Rows()[0]);
  page->SetActive(false);
  page->SetActive(true);
  for (const Handle<Node> row : Rows()) EXPECT_TRUE(Checked(row));
  EXPECT_THAT(page->GetComponent<TakePartPage>()->chosen, testing::SizeIs(3));
}

}  // namespace
