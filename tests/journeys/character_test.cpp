// The character window against the local server: what is worn, storage, and the pages that improve equipment.
#include "engine/input/input_queue.h"
#include "engine/widgets/scroll_view.h"
#include "journeys/journey.h"
#include "net/role_rules.h"
#include "net/server_data.h"
#include "screens/character/equip_slot_suit.h"
#include "screens/character/role_package.h"
#include "screens/character/take_part_page.h"
#include "server/items.h"
#include "server/local_server.h"
#include "ui/items/item_show.h"
#include "wire/messages/logic.h"

using namespace Engine;
using namespace LogicSer;

namespace {

// Each item by its unique id, with its item id and count.
using Items = std::multiset<std::tuple<int64_t, int32_t, int64_t>>;

// Builds a multiset, so two lists compare equal whatever order they hold their items in, while a
// doubled entry still makes them differ. Each Ref is dereferenced, so the list must hold no null.
Items Of(const std::vector<Ref<Item>>& items) {
  Items held;
  for (const Ref<Item>& item : items) held.emplace(item->itemUUID, item->itemId, item->count);
  return held;
}

class Character : public Journey {
 protected:
  Character() : role(EnterGame()) { Tap("bottomUI/roleBtn"); }

  void OpenTab(std::string_view tab) {
    Tap("titleBtnGroup/" + std::string(tab));
    Step(10);
  }
  // The item cell at that place of a grid.
  Handle<Node> CellAt(std::string_view grid, int index) { return Await(grid)->ChildAt(index)->ChildAt(0); }
  // Compares what the client holds with what the server holds, for the bag and the storage; worn
  // pieces are not compared. The client changes only once an answer or a notice has come, so wait
  // for that before calling this.
  void ExpectBagsAgree() {
    EXPECT_EQ(Of(ServerData::GetRoleData()->package->items), Of(role.info->package->items));
    EXPECT_EQ(Of(ServerData::GetStorage()), Of(role.storage));
  }
  void OpenTown(std::string_view tab) {
    Tap("bottomUI/mainTownBtn");
    TapText(tab);
    Step(10);
  }

  // Ends on the new character's window, as the constructor does for the first. EnterGame's result
  // is dropped here and `role` goes on naming the first character, so a test looks the second one
  // up on the server by name.
  void LogOutAndEnterAs(const std::string& account, const std::string& roleName) {
    Tap("bottomUI/optionBtn");
    Tap("page/logOut");
    Tap("btnGroup/yesBtn");
    Await("prelogin/loginBtn");
    EnterGame(account, roleName);
    Tap("bottomUI/roleBtn");
  }
  // Sets count from 0, so 2 is the third button. A child for which IsOn gives no value counts as
  // off.
  bool SkillSetOn(int set) { return IsOn(*Await("skillPage/btnGroup")->ChildAt(set)).value_or(false); }
  // The character dies and loses these pieces, worn or carried; the player reads the notice and closes it.
  void Die(const std::vector<int64_t>& lost) {
    // The victim is the first connected peer, so a client must be in the game. The killer's name
    // given here is the one in the notice awaited next.
    Local::Kill(*server.logic.Peers().at(0), "张三", lost);
    AwaitText("您被击杀张三，掉落下列装备");
    Picture("character-killed-notice");
    Tap("btnGroup/confirmBtn");
    Step(5);
  }
  int64_t WornUid(EquipIndex slot) { return role.Worn(slot)->item->itemUUID; }
  // Looks for the piece by its unique id among the cells that are active. Hidden cells are passed
  // over before their item is read.
  bool BagShows(int64_t uid) {
    const Handle<::RolePackage> bag = Await("package")->GetComponent<::RolePackage>();
    return std::ranges::any_of(bag->packItemSlotList, [uid](const Handle<Node>& view) {
      return view->IsActive() && view->GetComponent<EquipSlotSuit>()->thisItem->itemUUID == uid;
    });
  }
  // A null cell, or one without a "check" child, counts as unchecked. A test that expects false
  // should therefore make sure by other means that the cell is there.
  static bool Checked(Handle<Node> cell) {
    const Handle<Node> check = cell ? cell->Find("check") : nullptr;
    return check && check->IsActive();
  }

  // Bound once to the server's own record of the first character, so reads through it show the
  // server's state at that moment, without waiting for the client.
  Local::Role& role;
};

TEST_F(Character, TakingOffPutsTheItemBackInTheBag) {
  OpenTab("roleBtn");
  Picture("character-equipment");
  // The uid is kept now because the slot holds no item once the piece is off.
  const int64_t cloth = role.Worn(EquipIndex::Cloth)->item->itemUUID;
  Tap("equipGroup/cloth/itemPage/itemSlot");
  Picture("character-equipment-dialog");
  TapText("卸下");

  ASSERT_TRUE(StepUntil([&] { return !Find("equipGroup/cloth/itemPage"); }));
  // The slot itself stays on the server and only its item becomes null. The same uid must then be
  // found among what the client holds, and the weapon's cell must still stand.
  EXPECT_FALSE(role.Worn(EquipIndex::Cloth)->item);
  EXPECT_TRUE(ServerData::GetEquipByItemUid(cloth));
  EXPECT_TRUE(Find("equipGroup/weapon1/itemPage"));
  ExpectBagsAgree();
}

// A push may take off the piece whose dialog is open, which then offers to take off nothing.
TEST_F(Character, APieceThatAPushTakesOffClosesItsDialogAndLeavesItsSlot) {
  OpenTab("roleBtn");
  Tap("equipGroup/cloth/itemPage/itemSlot");
  const auto dialogOpen = [] { return ItemShow::GetInstance()->GetNode()->IsActive(); };
  ASSERT_TRUE(StepUntil(dialogOpen));
  // This changes the server's record alone, and the client hears nothing of it until the notice
  // below is sent. The notice carries the whole equipment list, with the cloth slot already empty.
  role.Worn(EquipIndex::Cloth)->item = nullptr;
  BeingKilledNotify notify;
  notify.killer = "王五";
  notify.list = role.info->equip;
  server.logic.Peers().at(0)->Send(MsgId::BeingKilledNotify, notify);
  ASSERT_TRUE(StepUntil([&] { return !dialogOpen(); }));
  // The dialog closing and the slot emptying are awaited one after the other, so the test does not
  // depend on both happening in the same frame.
  EXPECT_TRUE(StepUntil([&] { return !Find("equipGroup/cloth/itemPage"); }));
  EXPECT_TRUE(Find("equipGroup/weapon1/itemPage"));
}

TEST_F(Character, EquipmentGoesIntoStorageAndComesBack) {
  OpenTab("storageBtn");
  Picture("character-storage");
  const size_t stored = role.storage.size();
  Tap(CellAt("storagePage/package/Viewport/Content", 0));
  // The wait is on the client's storage, which grows after the server has done its part. The
  // server's count can then be checked at once.
  ASSERT_TRUE(StepUntil([&] { return ServerData::GetStorage().size() == stored + 1; }));
  EXPECT_EQ(role.storage.size(), stored + 1);
  ExpectBagsAgree();

  // Takes out whatever lies in the first storage cell, which need not be the piece just stored.
  // The counts come back to `stored` either way.
  Tap(CellAt("storagePage/storage/Viewport/Content", 0));
  ASSERT_TRUE(StepUntil([&] { return ServerData::GetStorage().size() == stored; }));
  EXPECT_EQ(role.storage.size(), stored);
  ExpectBagsAgree();
}

// As from a server gone wrong, or one that the network delivers twice: the answers after the first do nothing.
TEST_F(Character, AnAnswerThatComesTwiceStoresOneRing) {
  OpenTab("storageBtn");
  const size_t stored = role.storage.size();
  const auto id = static_cast<int32_t>(MsgId::InsertItemToStorage);
  // The real handler is copied before OnBody puts the wrapper in its place, and the wrapper holds
  // that copy. Fetched later, it would be the wrapper itself, calling itself without end.
  const auto answer = server.logic.HandlerOf(id);
  server.logic.OnBody(id, [answer](Local::Peer& peer, std::span<const uint8_t> body) {
    answer(peer, body);
    peer.Send(MsgId::InsertItemToStorage, ResInsertItemToStorage());
  });
  Tap(CellAt("storagePage/package/Viewport/Content", 0));
  ASSERT_TRUE(StepUntil([&] { return ServerData::GetStorage().size() == stored + 1; }));
  // The first answer already satisfies the wait above. These frames let the second one arrive,
  // without which the count could be checked too early to prove anything.
  Step(20);
  EXPECT_EQ(ServerData::GetStorage().size(), stored + 1);
  ExpectBagsAgree();
  EXPECT_TRUE(log.Mentions("an answer under 2015 that nothing asked for is dropped"));
}

TEST_F(Character, AnAnswerThatComesTwiceOrUnaskedSpendsNoSecondPoint) {
  OpenTab("attributeBtn");
  const auto id = static_cast<int32_t>(MsgId::AddAttributePoint);
  const auto answer = server.logic.HandlerOf(id);
  server.logic.OnBody(id, [this, answer](Local::Peer& peer, std::span<const uint8_t> body) {
    // The real handler runs first, so the strength read below already includes the spent point and
    // the repeat carries a believable value.
    answer(peer, body);
    ResAddAttributePoint again;
    again.curPoint = role.info->extraAttribute->strength;
    peer.Send(MsgId::AddAttributePoint, again);
  });
  const int32_t points = role.info->attributePoint;
  // With two points or more, a point wrongly spent twice shows plainly: from 2, one spending
  // leaves 1 and a second would leave 0.
  ASSERT_GE(points, 2);
  const std::string left = "剩余属性点:" + std::to_string(points - 1);
  Tap("liliang/btn");
  ASSERT_TRUE(StepUntil([&] { return TextAt("statePage/leftPoint") == left; }));
  // After the repeated answer comes one that no tap asked for at all, with its fields left at
  // their defaults. Neither may move the number of points left.
  server.logic.Peers().at(0)->Send(MsgId::AddAttributePoint, ResAddAttributePoint());
  Step(20);
  EXPECT_EQ(TextAt("statePage/leftPoint"), left);
  EXPECT_EQ(ServerData::GetRoleData()->attributePoint, role.info->attributePoint);
}

// The client did not ask to log in, so it does not enter the game again: the answer is logged and dropped.
TEST_F(Character, AnUnaskedLoginAnswerLeavesTheGameAsItIs) {
  // The open chat panel serves as a mark: entering the game anew would bring up the loading page
  // and not leave the panel as it is.
  Tap("topUI/chatBtn");
  Await("chat/panel/close");
  ResLogin again;
  again.info = role.info;
  server.logic.Peers().at(0)->Send(MsgId::Login, again);
  ASSERT_TRUE(StepUntil([&] { return log.Mentions("an answer under 2000 that nothing asked for is dropped"); }));
  // The log line shows that the answer was dropped. The further frames give a reload, had one
  // begun, time to show itself.
  Step(50);
  EXPECT_TRUE(Find("chat/panel/close"));
  EXPECT_TRUE(Find("titleBtnGroup/attributeBtn"));
  EXPECT_FALSE(Find("loadingPage"));
}

TEST_F(Character, RefiningRaisesTheChosenPiece) {
  OpenTown("神秘人");
  Tap("equipRefine/equipGroup/weapon1/itemSlot");
  Picture("character-refine");
  // This is the server's item, held by reference, so its rank can be read again after the tap
  // without looking the slot up anew.
  const auto weapon = role.Worn(EquipIndex::WeaponMainHand)->item;
  const int32_t rank = weapon->strengthRank;
  Tap("equipRefine/strengthBtn");
  ASSERT_TRUE(StepUntil([&] { return weapon->strengthRank == rank + 1; }));
  Step(5);
  ExpectBagsAgree();
}

TEST_F(Character, StrengtheningRaisesTheChosenSlot) {
  OpenTown("铁匠铺");
  Tap("strength/equipGroup/helmat");
  Tap("strength/strengthBtn");
  ASSERT_TRUE(StepUntil([&] { return TextAt("strength/equipGroup/helmat/level") == "+1"; }));
  Picture("character-strengthen");
  // Strengthening is kept with the slot, in slotList, whereas refining raises strengthRank on the
  // item. That is why this test reads the role's slots and not the helmet.
  EXPECT_EQ(role.info->slotList.at(0)->strengthLevel, 1);
  ExpectBagsAgree();
}

TEST_F(Character, DismantlingTurnsTheChosenEquipmentIntoOre) {
  // A copy, so filtering and sorting leave the client's bag untouched. It also keeps the pieces at
  // hand after the dismantling has taken some away.
  auto equipment = ServerData::GetRoleData()->package->items;
  std::erase_if(equipment, [](const Ref<Item>& item) { return !Extend::IsEquip(item); });
  // Puts the pieces in the order of the page's rows, so that equipment[i] is row i: highest points
  // first, ties in bag order. Points of 30, 50, 30 give the 50, then the first 30, then the
  // second.
  std::ranges::stable_sort(equipment, std::greater(), Extend::ItemPoint);
  Tap("package/btnGroup/takePartBtn");
  const auto rows = Await("equipTakePartPage/equipList/view/con")->Children();
  ASSERT_EQ(rows.size(), equipment.size());
  // Only the best piece is broken down.
  for (size_t i = 1; i < rows.size(); ++i) Tap(rows[i]);
  // The page opens with each piece chosen, so the taps above took the choice away from all rows
  // but the first.
  Picture("character-dismantle");
  Tap("equipTakePartPage/btn");
  Tap("btnGroup/yesBtn");
  ASSERT_TRUE(AwaitText("分解成功"));

  EXPECT_FALSE(ServerData::GetEquipByItemUid(equipment.front()->itemUUID));
  // This counts entries and not the item's own count, so a single stack of several ore is still 1.
  EXPECT_EQ(ServerData::GetItemByItemId(201).size(), 1u);
  ExpectBagsAgree();

  // What the player left out stays out: a second dismantling has nothing to break down.
  const auto& page = *Find("equipTakePartPage")->GetComponent<TakePartPage>();
  Step(5);
  EXPECT_THAT(page.chosen, testing::IsEmpty());
  const auto left = Await("equipTakePartPage/equipList/view/con")->Children();
  // A row no longer needed stays a child of the list and is merely inactive, so only active rows
  // are counted. With 5 rows at first, 4 must still show, none of them checked.
  EXPECT_EQ(std::ranges::count_if(left, [](Handle<Node> row) { return row->IsActive(); }), std::ssize(rows) - 1);
  EXPECT_TRUE(std::ranges::none_of(left, Checked));
  Tap("equipTakePartPage/btn");
  EXPECT_TRUE(AwaitText("当前没有选择任何分解物品"));
  Picture("character-dismantle-after");
  for (size_t i = 1; i < equipment.size(); ++i) EXPECT_TRUE(ServerData::GetEquipByItemUid(equipment[i]->itemUUID));
}

// A change of the bag redraws the open page. What the player left chosen stays chosen; what is gone is dropped from
// the list and from what is broken down; what comes is listed and left alone.
TEST_F(Character, TheDismantlePageFollowsTheBagAndKeepsTheChoicesOfWhatIsLeft) {
  auto equipment = ServerData::GetRoleData()->package->items;
  std::erase_if(equipment, [](const Ref<Item>& item) { return !Extend::IsEquip(item); });
  std::ranges::stable_sort(equipment, std::greater(), Extend::ItemPoint);
  // Three parts are needed: piece 0 goes, piece 1 is left out, and the rest stay chosen. With
  // fewer than three the last part would be empty and the checks on it would prove nothing.
  ASSERT_GE(equipment.size(), 3u);
  const int64_t gone = equipment[0]->itemUUID;
  const int64_t leftOut = equipment[1]->itemUUID;
  Tap("package/btnGroup/takePartBtn");
  const Handle<Node> list = Await("equipTakePartPage/equipList/view/con");
  Tap(list->ChildAt(1));
  const auto& page = *Find("equipTakePartPage")->GetComponent<TakePartPage>();
  ASSERT_TRUE(StepUntil([&] { return !page.chosen.contains(leftOut); }));

  // The newcomer has the same item id as the piece that goes, so a page that told pieces apart by
  // item id would mistake one for the other. Only the uid differs.
  const Ref<Item> newcomer = Local::NewItem(equipment[0]->itemId);
  Local::Exchange(*server.logic.Peers().at(0), {role.InBag(gone)}, {newcomer});
  ASSERT_TRUE(StepUntil([&] { return !ServerData::GetEquipByItemUid(gone); }));
  Step(5);
  Picture("character-dismantle-after-notice");
  std::map<int64_t, bool> stillChosen;
  for (size_t i = 2; i < equipment.size(); ++i) stillChosen[equipment[i]->itemUUID] = true;
  // Comparing the whole map also shows that neither the piece that went, nor the one left out, nor
  // the newcomer has an entry in it, not even one set to false.
  EXPECT_EQ(page.chosen, stillChosen);
  const auto shown = [&](bool marked) {
    return std::ranges::count_if(list->Children(), [marked](const Handle<Node> row) {
      return row->IsActive() && row->At("check")->IsActive() == marked;
    });
  };
  EXPECT_EQ(shown(true), std::ssize(stillChosen));
  // The two unmarked rows are the piece the player left out and the newcomer. With 5 pieces at
  // first, 3 rows are marked and 2 are not.
  EXPECT_EQ(shown(false), 2);

  Tap("equipTakePartPage/btn");
  Tap("btnGroup/yesBtn");
  ASSERT_TRUE(AwaitText("分解成功"));
  for (const auto& [uid, on] : stillChosen) EXPECT_FALSE(ServerData::GetEquipByItemUid(uid));
  EXPECT_TRUE(ServerData::GetEquipByItemUid(leftOut));
  EXPECT_TRUE(ServerData::GetEquipByItemUid(newcomer->itemUUID));
  ExpectBagsAgree();
}

TEST_F(Character, SpendingAPointRaisesTheAttributeOnBothSides) {
  OpenTab("attributeBtn");
  Picture("character-attributes");
  const std::string before = TextAt("statePage/liliang/value");
  const int32_t points = role.info->attributePoint;
  Tap("liliang/btn");
  // The server's notice of the new attributes may come a frame before its answer, which spends the point.
  ASSERT_TRUE(StepUntil([&] { return ServerData::GetRoleData()->attributePoint != points; }));
  // The page shows the total strength, so it is compared with its own earlier value. The server's
  // extraAttribute holds only what was added, which is 1 after the first point.
  EXPECT_EQ(TextAt("statePage/liliang/value"), std::to_string(std::stoi(before) + 1));
  EXPECT_EQ(role.info->extraAttribute->strength, 1);
  EXPECT_EQ(role.info->attributePoint, points - 1);
  EXPECT_EQ(ServerData::GetRoleData()->attributePoint, points - 1);
  EXPECT_EQ(TextAt("statePage/leftPoint"), "剩余属性点:" + std::to_string(points - 1));
}

TEST_F(Character, LevelingASkillPaysForItAndRaisesIt) {
  OpenTab("skillBtn");
  AwaitText("技能等级Lv.3");
  Picture("character-skills");
  const auto first = role.skills.front();
  ASSERT_EQ(first->level, 3);
  Tap("skillList/view/Content/skill/lvup");
  AwaitText("需要下列道具");
  Picture("character-skill-level-up");
  Tap("btnGroup/yesBtn");
  ASSERT_TRUE(AwaitText("升级成功"));
  EXPECT_EQ(first->level, 4);
  EXPECT_TRUE(FindText("技能等级Lv.4"));
  // The price is not spelled out here; what matters is that client and server took the same items
  // from the bag for it.
  ExpectBagsAgree();
}

TEST_F(Character, WhatIsWornFromTheBagShowsOnTheEquipmentTab) {
  const Handle<::RolePackage> bag = Await("package")->GetComponent<::RolePackage>();
  Handle<Node> helmet;
  // The bag's cells may fill some frames after the window opens, so the search is repeated until
  // an active cell holds item 1201.
  ASSERT_TRUE(StepUntil([&] {
    for (const auto view : bag->packItemSlotList) {
      if (view->IsActive() && view->GetComponent<EquipSlotSuit>()->thisItem->itemId == 1201) helmet = view;
    }
    return !!helmet;
  }));
  Step(25);
  Tap(helmet);
  TapText("穿戴");
  // The server wears it at once; the client once the answer has come.
  const auto wornHere = [] {
    // A slot may be listed with no item in it, so finding the index is not enough and the item is
    // tested too.
    return std::ranges::any_of(ServerData::GetRoleData()->equip,
                               [](const auto& equip) { return equip->index == EquipIndex::Het && equip->item; });
  };
  ASSERT_TRUE(StepUntil(wornHere));
  EXPECT_TRUE(role.Worn(EquipIndex::Het)->item);

  OpenTab("roleBtn");
  EXPECT_TRUE(Find("equipGroup/helmat/itemPage"));
  EXPECT_EQ(TextAt("equipGroup/helmat/itemPage/itemSlot/name"), "铁兜鍪");
  ExpectBagsAgree();
}

TEST_F(Character, TheSellPanelSellsTheChosenQualityBelowTheBound) {
  Tap("package/btnGroup/sellBtn");
  Tap("itemSellPage/page/btnGroup/1");
  // Taps closer together than a held button repeats count once.
  for (int i = 0; i < 6; ++i) {
    Tap("itemSellPage/page/lvVal/add");
    Step(6);
  }
  // Six taps bring the bound to 6, and the bound itself is excluded: a piece that needs 5 is sold,
  // one that needs 6 stays.
  EXPECT_EQ(TextAt("itemSellPage/page/lvVal"), "6        级以下");
  Picture("character-sell-panel");
  const int64_t coins = role.info->package->goldCount;
  Tap("itemSellPage/page/confirm");
  Tap("btnGroup/yesBtn");

  // The white pieces that need no more than 5 of anything: the shield, the helmet, the bracers and a ring.
  ASSERT_TRUE(StepUntil([&] { return role.info->package->goldCount > coins; }));
  ASSERT_TRUE(StepUntil([&] { return !Find("itemSellPage/page"); }));
  for (const int32_t sold : {1031, 1201, 1501}) EXPECT_TRUE(ServerData::GetItemByItemId(sold).empty()) << sold;
  // One entry of item 1003 has to remain, so a sale that simply emptied the bag would not pass.
  EXPECT_EQ(ServerData::GetItemByItemId(1003).size(), 1u);
  ExpectBagsAgree();
}

// The pages outlive a log-out; the next character finds them drawn from its own role.
TEST_F(Character, TheSkillSetAndTheSmithyBelongToTheRoleInPlayAfterALogOut) {
  OpenTab("skillBtn");
  Tap(Await("skillPage/btnGroup")->ChildAt(2));
  ASSERT_TRUE(StepUntil([&] { return role.info->posIndexNumber == SkillOnPosIndex::Three; }));
  // The skills are read to their end.
  const auto skills = Await("skillPage/skillList")->GetComponent<ScrollView>();
  skills->SetVerticalPosition(0);
  Step(5);
  // Position 1 is the top and 0 the bottom. If the list had not moved away from its top, finding
  // it there for the next character would prove nothing.
  ASSERT_LT(skills->VerticalPosition(), 0.5f);
  OpenTown("铁匠铺");
  Tap("strength/equipGroup/helmat");
  Tap("strength/strengthBtn");
  ASSERT_TRUE(StepUntil([&] { return TextAt("strength/equipGroup/helmat/level") == "+1"; }));

  LogOutAndEnterAs("wanderer", "王五");
  const Local::Role& second = *server.FindRole("王五");
  OpenTab("skillBtn");
  Picture("character-skills-second-role");
  EXPECT_EQ(skills->VerticalPosition(), 1) << "the list opens at its top";
  EXPECT_TRUE(SkillSetOn(0));
  EXPECT_FALSE(SkillSetOn(2));
  EXPECT_EQ(second.info->posIndexNumber, SkillOnPosIndex::One);

  OpenTown("铁匠铺");
  Picture("character-strengthen-second-role");
  EXPECT_EQ(TextAt("strength/equipGroup/helmat/level"), "+0");
  // No slot was tapped for this character. Had the first one's choice of the helmet slot survived,
  // this tap would strengthen it; instead the page asks for a slot and the server's slotList stays
  // empty.
  Tap("strength/strengthBtn");
  EXPECT_TRUE(AwaitText("请先选择格子"));
  Step(10);
  EXPECT_TRUE(second.info->slotList.empty());
}

TEST_F(Character, APieceTakenOffLeavesTheRefinePage) {
  OpenTown("神秘人");
  Tap("equipRefine/equipGroup/weapon1/itemSlot");
  // The reference keeps the piece within reach after it has left its slot, so its rank can still
  // be compared at the end.
  const auto weapon = role.Worn(EquipIndex::WeaponMainHand)->item;
  const int32_t rank = weapon->strengthRank;

  Tap("bottomUI/roleBtn");
  OpenTab("roleBtn");
  Tap("equipGroup/weapon1/itemPage/itemSlot");
  TapText("卸下");
  ASSERT_TRUE(StepUntil([&] { return !Find("equipGroup/weapon1/itemPage"); }));

  OpenTown("神秘人");
  Picture("character-refine-taken-off");
  EXPECT_FALSE(Find("equipRefine/equipGroup/weapon1/itemSlot"));
  EXPECT_TRUE(Find("equipRefine/equipGroup/cloth/itemSlot"));
  Tap("equipRefine/strengthBtn");
  EXPECT_TRUE(AwaitText("请先选择格子"));
  // Gives a request, had one been sent in spite of the message, time to reach the server before
  // the rank is compared.
  Step(10);
  EXPECT_EQ(weapon->strengthRank, rank);
}

// The refine page may be open when a death takes worn pieces.
TEST_F(Character, ADeathRedrawsTheOpenRefinePageAndKeepsAChoiceStillWorn) {
  OpenTown("神秘人");
  Tap("equipRefine/equipGroup/cloth/itemSlot");
  const auto cloth = role.Worn(EquipIndex::Cloth)->item;
  const int32_t rank = cloth->strengthRank;

  // The weapon is lost while the cloth is chosen, so the choice must outlive the redraw. The
  // refining below shows that it still works and is not just drawn.
  Die({WornUid(EquipIndex::WeaponMainHand)});
  EXPECT_FALSE(Find("equipRefine/equipGroup/weapon1/itemSlot"));
  EXPECT_TRUE(Checked(Find("equipRefine/equipGroup/cloth/itemSlot")));
  Picture("character-refine-after-death");
  Tap("equipRefine/strengthBtn");
  ASSERT_TRUE(StepUntil([&] { return cloth->strengthRank == rank + 1; }));

  // Now the chosen piece itself is lost, and the choice has to go with it. The rank therefore
  // stays at rank + 1 at the end, raised by the first refining alone.
  Die({cloth->itemUUID});
  EXPECT_FALSE(Find("equipRefine/equipGroup/cloth/itemSlot"));
  EXPECT_TRUE(Find("equipRefine/equipGroup/ring1/itemSlot"));
  Tap("equipRefine/strengthBtn");
  EXPECT_TRUE(AwaitText("请先选择格子"));
  Step(10);
  EXPECT_EQ(cloth->strengthRank, rank + 1);
  ExpectBagsAgree();
}

// The server tells the attributes a death changed apart, if at all; the pieces it took leave at once.
TEST_F(Character, ADeathRedrawsTheOpenEquipmentTab) {
  OpenTab("roleBtn");
  Die({WornUid(EquipIndex::WeaponMainHand)});
  EXPECT_FALSE(Find("equipGroup/weapon1/itemPage"));
  EXPECT_TRUE(Find("equipGroup/cloth/itemPage"));
  Picture("character-equipment-after-death");
}

// What the player left out of the dismantling stays left out; what the death took leaves the list and the bag.
TEST_F(Character, ADeathRedrawsTheBagAndItsOpenDismantlePage) {
  auto equipment = ServerData::GetRoleData()->package->items;
  std::erase_if(equipment, [](const Ref<Item>& item) { return !Extend::IsEquip(item); });
  std::ranges::stable_sort(equipment, std::greater(), Extend::ItemPoint);
  ASSERT_GE(equipment.size(), 3u);
  const int64_t lost = equipment[1]->itemUUID;
  // The bag must show the piece before the death; otherwise its absence afterwards would say
  // nothing.
  ASSERT_TRUE(StepUntil([&] { return BagShows(lost); }));
  Tap("package/btnGroup/takePartBtn");
  const Handle<Node> list = Await("equipTakePartPage/equipList/view/con");
  Tap(list->ChildAt(0));

  Die({lost});
  const auto rows = list->Children();
  const auto shown = std::ranges::count_if(rows, [](const Handle<Node>& row) { return row->IsActive(); });
  // The loop below relies on the active rows coming first. With 5 pieces, 4 rows show: row 0, left
  // out by the player, is unmarked and rows 1 to 3 are marked.
  ASSERT_EQ(shown, std::ssize(equipment) - 1);
  EXPECT_FALSE(Checked(rows[0]));
  for (int i = 1; i < shown; ++i) EXPECT_TRUE(Checked(rows[i])) << i;
  Picture("character-dismantle-after-death");
  Tap("equipTakePartPage/close");
  EXPECT_FALSE(BagShows(lost));
  EXPECT_TRUE(BagShows(equipment[2]->itemUUID));
  ExpectBagsAgree();
}

// A tap on a touchpad may press and let go within one frame.
TEST_F(Character, APressAndReleaseInOneFrameRaisesAnAttributeOnce) {
  OpenTab("attributeBtn");
  const Vec2 button = Await("liliang/btn")->WorldRect().Center();
  Step(10);
  // Both events are queued before the next Step, so the same frame takes the press and the
  // release.
  InputQueue::PointerDown(button);
  InputQueue::PointerUp(button);
  Step();
  ASSERT_TRUE(StepUntil([&] { return role.info->extraAttribute && role.info->extraAttribute->strength == 1; }));
  // Further frames, so that a second raise from the same tap would be seen.
  Step(25);
  EXPECT_EQ(role.info->extraAttribute->strength, 1);
}

// The server may tell the new attributes after its answer, or without being asked.
TEST_F(Character, TheAttributePagesFollowTheServersNoticeOfNewAttributes) {
  // Changes the server's record and pushes it, with no request from the client. A character that
  // has spent no point may have no extraAttribute yet, so one is made first.
  const auto raiseStrengthOnTheServer = [&] {
    if (!role.info->extraAttribute) role.info->extraAttribute = MakeRef<RolePowerAttribute>();
    role.info->extraAttribute->strength += 30;
    Local::PushAttributes(*server.logic.Peers().at(0));
  };
  OpenTab("attributeBtn");
  const int strength = std::stoi(TextAt("statePage/liliang/value"));
  raiseStrengthOnTheServer();
  EXPECT_TRUE(StepUntil([&] { return TextAt("statePage/liliang/value") == std::to_string(strength + 30); }));

  OpenTab("roleBtn");
  const std::string power = TextAt("attributeInfo/battleCount");
  raiseStrengthOnTheServer();
  // Only a change is asked for, since the test does not work out how much battle power 30 strength
  // gives.
  EXPECT_TRUE(StepUntil([&] { return TextAt("attributeInfo/battleCount") != power; }));
  Picture("character-equipment-after-notice");
}

TEST_F(Character, TheStorageFollowsTheServersNoticeOfChangedItems) {
  OpenTab("storageBtn");
  // Counts the active cells whose first child, the item view, is active too. The child count is
  // tested first because a cell may have no child.
  const auto shownFromTheBag = [&] {
    int shown = 0;
    for (const auto cell : Await("storagePage/package/Viewport/Content")->Children()) {
      shown += cell->IsActive() && cell->ChildCount() > 0 && cell->ChildAt(0)->IsActive();
    }
    return shown;
  };
  const int before = shownFromTheBag();
  const auto helmet =
      std::ranges::find_if(role.info->package->items, [](const auto& item) { return item->itemId == 1201; });
  ASSERT_NE(helmet, role.info->package->items.end());
  Local::Exchange(*server.logic.Peers().at(0), {*helmet}, {});
  EXPECT_TRUE(StepUntil([&] { return shownFromTheBag() == before - 1; }));
  ExpectBagsAgree();

  const auto piece = std::ranges::find_if(role.info->package->items, Extend::IsEquip);
  ASSERT_NE(piece, role.info->package->items.end());
  Die({(*piece)->itemUUID});
  // No wait is needed, as Die lets some frames pass after closing the notice. From 9 items shown,
  // the exchange leaves 8 and the death 7.
  EXPECT_EQ(shownFromTheBag(), before - 2);
  ExpectBagsAgree();
}

TEST_F(Character, TheNextRoleOpensItsBagOnTheFirstPage) {
  const Handle<::RolePackage> bag = Await("package")->GetComponent<::RolePackage>();
  Tap(Await("package/listOfPack/Viewport/Content")->ChildAt(2));
  ASSERT_TRUE(StepUntil([&] { return bag->curIndex == 2; }));

  LogOutAndEnterAs("wanderer", "王五");
  Await("package");
  EXPECT_EQ(bag->curIndex, 0);
  // IsOn gives an optional, so comparing it with true also fails when the first page button has no
  // state to tell.
  EXPECT_EQ(IsOn(*Await("package/listOfPack/Viewport/Content")->ChildAt(0)), true);
  Picture("character-bag-second-role");
}

}  // namespace
