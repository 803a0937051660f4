/*
 * Drives the bag page through a fake server and checks both what the player sees and what is sent.
 * Items are put into the role's package first, then the bag is opened and given frames to lay
 * itself out; taps and drags on its views produce requests, and the replies change the role's data
 * and the page. The role's data is shared by test and page, so a change made after opening shows
 * only once the page is drawn again. The last test needs no page and calls the timed-item rule
 * directly.
 */
#include <limits>

#include "content/resources_loader.h"
#include "content/tables/extend_of_config.h"
#include "content/tables/rows.h"
#include "engine/draw/image.h"
#include "engine/draw/text.h"
#include "engine/widgets/toggle.h"
#include "foundation/clocks.h"
#include "foundation/colors.h"
#include "foundation/numbers.h"
#include "foundation/wrapping.h"
#include "screens/character/equip_slot_suit.h"
#include "screens/character/on_page.h"
#include "screens/character/role_package.h"
#include "ui/items/item_count_page.h"
#include "ui/items/item_show.h"
#include "ui/items/item_slot.h"

using namespace Engine;
using namespace LogicSer;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int kPotion = 101;
constexpr int kBook = 301;
// Worn in either hand, and 1 by 3 cells.
constexpr int kSword = 1001;
// In the second hand only.
constexpr int kShield = 1031;
// 2 by 2 cells, and needs no more than a new role has.
constexpr int kHelmet = 1201;
constexpr int kRing = 1401;

class BagPage : public OnPage {
 protected:
  BagPage() {
    // Three pages, so tests can place an item on the second page by setting its packSlot to 1.
    role->package->packSize = 3;
    Open("prefab/item/itemShow");
  }

  // An item of page 0 at a cell, covering as many cells as its row says.
  Ref<Item> Lay(int64_t uid, int32_t itemId, IntVec2 at, int64_t count = 1) {
    const auto item = NewItem(uid, itemId, ItemShow::GetItemType(itemId), count);
    item->startAxis->x = at.x, item->startAxis->y = at.y;
    const auto row = extendOfConfig::GetConfigById<PlanTable::Item>(itemId);
    // Reads the first and third characters of Block as single digits, so '1' and '3' there give an
    // item 1 wide and 3 high. The id must have a row in the table.
    item->sizeRect->x = row->Block[0] - '0', item->sizeRect->y = row->Block[2] - '0';
    role->package->items.push_back(item);
    return item;
  }
  void OpenBag() {
    bag = Open("prefab/role/package")->GetComponent<::RolePackage>();
    // Items are laid out ten a frame, starting the frame after the page is drawn, so five frames
    // are ample for the 25 items of the largest test.
    StepFrames(5);
  }
  std::vector<Handle<EquipSlotSuit>> Views() const {
    std::vector<Handle<EquipSlotSuit>> shown;
    for (const auto view : bag->packItemSlotList) {
      // The list can hold inactive views too, which are not on show and must not be counted.
      if (view->IsActive()) shown.push_back(view->GetComponent<EquipSlotSuit>());
    }
    return shown;
  }
  Handle<EquipSlotSuit> ViewOf(const Ref<Item>& item) const {
    for (const auto view : Views()) {
      if (view->thisItem == item) return view;
    }
    // Throwing ends the test at once, where an empty handle would fail later and less clearly.
    throw std::runtime_error("the item has no view");
  }
  std::vector<std::string> Tabs() const {
    std::vector<std::string> labels;
    for (const auto tab : bag->packIndexBtn->Children()) {
      if (tab->IsActive()) labels.push_back(tab->At("Text")->GetComponent<Text>()->GetText());
    }
    return labels;
  }
  static Vec2 CellMiddle(IntVec2 xy) { return MiddleOf(::RolePackage::XYChild(xy)); }
  // Drags the view by its top-left cell.
  static void DragTo(const Ref<Item>& item, Vec2 point) {
    const Vec2 held = CellMiddle({item->startAxis->x, item->startAxis->y});
    // DragBy takes a distance, not a destination. As the item is held by its top-left cell, that
    // cell ends up at the point, whatever the item's size.
    DragBy(held, point - held);
  }
  std::vector<std::string> Buttons() const {
    std::vector<std::string> labels;
    // The first card is the tapped item's own; cards of worn items may stand beside it and are not
    // read.
    const Handle<Node> card = ItemShow::GetInstance()->content->ChildAt(0);
    for (const auto button : card->At("btnGroup")->Children()) {
      if (button->IsActive()) labels.push_back(button->At("val")->GetComponent<Text>()->GetText());
    }
    return labels;
  }
  void TapButton(const std::string& label) {
    const Handle<Node> card = ItemShow::GetInstance()->content->ChildAt(0);
    for (const auto button : card->At("btnGroup")->Children()) {
      // Matches on the label, since the buttons offered and their order depend on the kind of
      // item.
      if (button->IsActive() && button->At("val")->GetComponent<Text>()->GetText() == label) return Tap(button);
    }
    throw std::runtime_error("no button " + label);
  }
  int Cards() const {
    const auto cards = ItemShow::GetInstance()->content->Children();
    return static_cast<int>(std::ranges::count_if(cards, [](auto card) { return card->IsActive(); }));
  }

  Handle<::RolePackage> bag;
};

TEST_F(BagPage, ShowsATabAPageAndNoMoreTabsThanItCanUse) {
  Lay(1, kPotion, {0, 0});
  OpenBag();
  EXPECT_THAT(Tabs(), ElementsAre("1", "2", "3"));
  EXPECT_EQ(Views().size(), 1u);
  role->package->packSize = 2;
  // Changing packSize alone does not touch the tabs; Show reads it again.
  bag->Show();
  EXPECT_THAT(Tabs(), ElementsAre("1", "2"));

  // The size comes from the role's data, so a negative one has to give no tabs rather than a
  // failure.
  role->package->packSize = -4;
  bag->Show();
  EXPECT_THAT(Tabs(), IsEmpty());
  // The tabs are gone at once, while the views are checked only after two more frames.
  StepFrames(2);
  EXPECT_THAT(Views(), IsEmpty());
  // Taken literally this would make two billion tabs; kMostPages is the cap.
  role->package->packSize = 2'000'000'000;
  bag->Show();
  EXPECT_EQ(Tabs().size(), static_cast<size_t>(::RolePackage::kMostPages));
}

TEST_F(BagPage, APageIsLaidOutTenItemsAFrame) {
  // Fills the grid row by row, eight to a row: item 8 goes to (0, 1) and the last, item 24, to (0,
  // 3).
  for (int i = 0; i < 25; ++i) Lay(i + 1, kPotion, {i % 8, i / 8});
  OpenBag();
  bag->FlashCurPage();
  std::vector<size_t> shown;
  for (int frame = 0; frame < 4; ++frame) {
    // Counted before each step, so the first number is the page just after FlashCurPage, with no
    // views. The 25 items then come as 10, 10 and 5.
    shown.push_back(Views().size());
    StepFrames();
  }
  EXPECT_THAT(shown, ElementsAre(0, 10, 20, 25));
}

TEST_F(BagPage, TheLastPageChosenWinsOverOneStillBeingLaidOut) {
  for (int i = 0; i < 25; ++i) Lay(i + 1, kPotion, {i % 8, i / 8});
  const auto other = Lay(99, kRing, {0, 0});
  // The ring shares cell (0, 0) with a potion but lies on the second page, so its packSlot must be
  // set before the bag opens.
  other->packSlot = 1;
  OpenBag();
  bag->packIndexBtn->ChildAt(0)->GetComponent<Toggle>()->SetOn(true);
  // Two frames lay out 20 items at most, so a layout of the 25 potions begun here is unfinished
  // when the other tab is chosen.
  StepFrames(2);
  bag->packIndexBtn->ChildAt(1)->GetComponent<Toggle>()->SetOn(true);
  // Long enough for the older layout to have finished if it were still running; its potions would
  // then show up in the count below.
  StepFrames(5);
  EXPECT_EQ(Views().size(), 1u);
  EXPECT_EQ(Views().at(0)->thisItem, other);
  EXPECT_EQ(bag->curIndex, 1);
}

TEST_F(BagPage, AViewShowsItsCountAndWhetherItCanBeWorn) {
  const auto potions = Lay(1, kPotion, {0, 0}, 1500);
  const auto single = Lay(2, kPotion + 1, {1, 0});
  const auto helmet = Lay(3, kHelmet, {2, 0});
  const auto sabre = Lay(4, 1003, {4, 0});
  OpenBag();
  const auto count = [&](const Ref<Item>& item) { return ViewOf(item)->itemCount->GetNode()->IsActive(); };
  EXPECT_TRUE(count(potions));
  EXPECT_EQ(ViewOf(potions)->itemCount->GetText(), Utils::NumShow(1500));
  // A count of 1 hides the label altogether instead of showing "1".
  EXPECT_FALSE(count(single));

  const auto ground = [&](const Ref<Item>& item) { return ViewOf(item)->bgImg->GetColor(); };
  // The helmet is within a new role's reach and gets the dark ground. The sabre and the potions,
  // which it cannot wear, share the other colour.
  EXPECT_EQ(ground(helmet), (Color{0, 0, 0, 0.5f}));
  EXPECT_EQ(ground(sabre), Utils::HexToColor("e6001280"));
  EXPECT_EQ(ground(potions), Utils::HexToColor("e6001280"));
  // The picture is enlarged for the helmet's 2 by 2 cells and keeps its own scale in a single
  // cell.
  EXPECT_EQ(ViewOf(helmet)->itemImg->GetNode()->LocalScale(), Vec3(1.5f));
  EXPECT_EQ(ViewOf(potions)->itemImg->GetNode()->LocalScale(), Vec3(1));
  EXPECT_EQ(ViewOf(helmet)->GetNode()->Size(), Vec2(132, 132));
}

TEST_F(BagPage, ItemsWithBrokenRecordsStillShowBesideTheOthers) {
  const auto good = Lay(1, kPotion, {0, 0});
  // Made with NewItem because Lay reads the item's row, and this id stands for one without a row.
  const auto unknown = NewItem(2, 99999, EquipType::ItemTypeItem);
  // Only the id is set; the other fields keep what a new Item has, and the view must cope with
  // them.
  const auto bare = MakeRef<Item>();
  bare->itemUUID = 3;
  const auto huge = Lay(4, kHelmet, {3, 3});
  huge->sizeRect->x = -7, huge->sizeRect->y = 2'000'000'000;
  // Column 40 and row -3 are outside the grid, so the view has no cell as its parent, though it
  // still counts as shown.
  const auto outside = Lay(5, kRing, {40, -3});
  role->package->items.insert(role->package->items.end(), {unknown, bare});
  OpenBag();
  EXPECT_EQ(Views().size(), 5u);
  // Each side is limited by itself: the width of -7 becomes 1, and the height of two billion
  // becomes the height of the grid.
  EXPECT_EQ(ViewOf(huge)->sizeRect, IntVec2(1, ::RolePackage::cellYCount));
  EXPECT_FALSE(ViewOf(unknown)->itemImg->GetNode()->IsActive());
  EXPECT_EQ(ViewOf(good)->lastSlotParent, ::RolePackage::XYChild({0, 0}));
  EXPECT_FALSE(ViewOf(outside)->lastSlotParent);
}

TEST_F(BagPage, ADropIsSentOnlyWhereTheItemFitsInThePage) {
  const auto helmet = Lay(1, kHelmet, {0, 0});
  const auto ring = Lay(2, kRing, {0, 4});
  OpenBag();
  // Two cells wide from column 7 would need column 8, but the last is 7. The client decides this
  // alone: nothing is sent and the view returns.
  DragTo(helmet, CellMiddle({7, 0}));
  EXPECT_TRUE(peer.HeardNothing());
  EXPECT_EQ(ViewOf(helmet)->lastSlotParent, ::RolePackage::XYChild({0, 0}));

  // The furthest cell that still fits: the helmet then covers columns 6 and 7 and rows 8 and 9.
  DragTo(helmet, CellMiddle({6, 8}));
  const auto move = Expect<ReqMoveItem>(MsgId::MoveItem);
  EXPECT_EQ(std::tuple(move->itemUid, move->packIndex, move->startAxis->x, move->startAxis->y), std::tuple(1, 0, 6, 8));
  ResMoveItem agreed;
  agreed.canSet = true;
  Answer(MsgId::MoveItem, agreed);
  EXPECT_EQ(std::pair(helmet->startAxis->x, helmet->startAxis->y), std::pair(6, 8));
  EXPECT_EQ(ViewOf(helmet)->lastSlotParent, ::RolePackage::XYChild({6, 8}));

  // The helmet now covers (7, 9) as well, yet the request still goes out. The client's test is
  // against the edges of the page, not against other items.
  DragTo(ring, CellMiddle({7, 9}));
  const auto corner = Expect<ReqMoveItem>(MsgId::MoveItem);
  EXPECT_EQ(std::pair(corner->startAxis->x, corner->startAxis->y), std::pair(7, 9));
}

TEST_F(BagPage, ADropBetweenTwoCellsGoesToTheFirst) {
  const auto ring = Lay(1, kRing, {0, 0});
  OpenBag();
  // The point halfway between the middles of columns 3 and 4 is equally near to both, so this
  // settles the tie: the lower column wins.
  const Vec2 between = (CellMiddle({3, 2}) + CellMiddle({4, 2})) / 2.f;
  DragTo(ring, between);
  const auto move = Expect<ReqMoveItem>(MsgId::MoveItem);
  EXPECT_EQ(std::pair(move->startAxis->x, move->startAxis->y), std::pair(3, 2));
  // A second request would mean that both cells had taken the drop.
  EXPECT_TRUE(peer.HeardNothing());
}

TEST_F(BagPage, ARefusedMoveGoesBackAndDrawsThePageAgain) {
  const auto ring = Lay(1, kRing, {2, 2});
  OpenBag();
  DragTo(ring, CellMiddle({5, 5}));
  Expect<ReqMoveItem>(MsgId::MoveItem);
  // canSet is left as it is in a new reply, which counts as a refusal.
  ResMoveItem refused;
  Answer(MsgId::MoveItem, refused);
  // The refusal draws the page again, so its views need frames to appear before ViewOf can find
  // the ring.
  StepFrames(3);
  EXPECT_EQ(std::pair(ring->startAxis->x, ring->startAxis->y), std::pair(2, 2));
  EXPECT_EQ(ViewOf(ring)->lastSlotParent, ::RolePackage::XYChild({2, 2}));
}

TEST_F(BagPage, AnUnansweredMoveGoesBackAndALateAgreementStillMovesIt) {
  const auto ring = Lay(1, kRing, {2, 2});
  OpenBag();
  DragTo(ring, CellMiddle({5, 5}));
  Expect<ReqMoveItem>(MsgId::MoveItem);
  // No answer is given in this time, so the view has gone back by itself to the cell it came from.
  StepSeconds(0.25f);
  // A view sits 2 units to the right of its cell's left edge, hence the 2 in both checks.
  EXPECT_EQ(ViewOf(ring)->GetNode()->WorldRect().x, ::RolePackage::XYChild({2, 2})->WorldRect().x + 2);
  ResMoveItem agreed;
  agreed.canSet = true;
  // The request is still remembered after the view went back, so a late agreement moves it to (5,
  // 5), the cell first asked for.
  Answer(MsgId::MoveItem, agreed);
  EXPECT_EQ(ViewOf(ring)->GetNode()->WorldRect().x, ::RolePackage::XYChild({5, 5})->WorldRect().x + 2);
}

// ---- The item menu

TEST_F(BagPage, EachKindOfItemOffersItsOwnButtons) {
  // Both ring slots hold a ring, and the helmet slot exists but is empty. That is why a ring opens
  // three cards, its own and the two worn, and a helmet only one.
  role->equip = {MakeRef<Equip>(), MakeRef<Equip>(), MakeRef<Equip>()};
  role->equip[0]->index = EquipIndex::RingLeft, role->equip[0]->item = NewItem(50, kRing, EquipType::ItemTypeRing);
  role->equip[1]->index = EquipIndex::RingRight, role->equip[1]->item = NewItem(51, kRing, EquipType::ItemTypeRing);
  role->equip[2]->index = EquipIndex::Het;
  // Each case holds the item's id, the labels in the order shown and the number of cards.
  const std::tuple<int, std::vector<std::string>, int> cases[] = {
      {kPotion, {"售卖"}, 1},
      {kBook, {"售卖", "使用"}, 1},
      {kRing, {"出售", "左指", "右指"}, 3},
      {kSword, {"出售", "主手", "副手"}, 1},
      {1002, {"出售", "主手"}, 1},
      {kShield, {"出售", "副手"}, 1},
      {kHelmet, {"出售", "穿戴"}, 1},
  };
  int64_t uid = 0;
  std::vector<Ref<Item>> items;
  for (const auto& entry : cases) {
    ++uid;
    // Puts the items two columns apart so that none overlap: uids 1 to 4 start at columns 0, 2, 4
    // and 6, and 5 to 7 at 0, 2 and 4. From uid 4 on the row is 3 instead of 0.
    items.push_back(Lay(uid, std::get<0>(entry), {static_cast<int>(2 * uid - 2) % 8, static_cast<int>(uid / 4) * 3}));
  }
  OpenBag();
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& [itemId, buttons, cards] = cases[i];
    Tap(ViewOf(items[i])->GetNode());
    EXPECT_EQ(Buttons(), buttons) << itemId;
    EXPECT_EQ(Cards(), cards) << itemId;
    // Closes the menu so that the next tap meets the bag and not the cards of the item before.
    ItemShow::GetInstance()->GetNode()->SetActive(false);
  }
}

TEST_F(BagPage, UsingABookSendsTheCountWithoutAQuestion) {
  const auto books = Lay(7, kBook, {0, 0}, 5);
  OpenBag();
  Tap(ViewOf(books)->GetNode());
  TapButton("使用");
  // One Raise brings the count to 2, which is what the request must carry, not the whole stack of
  // 5.
  ItemCountPage::GetInstance()->Raise();
  Tap(ItemCountPage::GetInstance()->GetNode()->At("btn"));
  const auto used = Expect<ReqUsedItem>(MsgId::UsedItem);
  EXPECT_EQ(used->useType, UseType::Use);
  ASSERT_EQ(used->list.size(), 1u);
  EXPECT_EQ(std::tuple(used->list[0]->itemUUID, used->list[0]->count), std::tuple(7, 2));
}

TEST_F(BagPage, SellingAsksFirstAndSendsTheChosenCountOrTheWholeStack) {
  const auto potions = Lay(7, kPotion, {0, 0}, 10);
  const auto helmet = Lay(8, kHelmet, {2, 0});
  OpenBag();
  Tap(ViewOf(potions)->GetNode());
  TapButton("售卖");
  ItemCountPage::GetInstance()->Raise();
  // Two raises give 4, the count expected in the request.
  ItemCountPage::GetInstance()->Raise();
  Tap(ItemCountPage::GetInstance()->GetNode()->At("btn"));
  // Confirming the count only opens the question; the request waits for its yes button.
  EXPECT_TRUE(peer.HeardNothing());
  Tap(Shown("tipPage").at(0)->At("btnGroup/yesBtn"));
  auto sold = Expect<ReqUsedItem>(MsgId::UsedItem);
  EXPECT_EQ(std::tuple(sold->useType, sold->list[0]->itemUUID, sold->list[0]->count), std::tuple(UseType::Sell, 7, 4));

  // A single item skips the count page: the question comes straight after the button, and the
  // request carries a count of 1.
  Tap(ViewOf(helmet)->GetNode());
  TapButton("出售");
  Tap(Shown("tipPage").at(0)->At("btnGroup/noBtn"));
  EXPECT_TRUE(peer.HeardNothing());
  // Declining closes the item menu too, so the helmet has to be tapped again before a second try.
  EXPECT_FALSE(ItemShow::GetInstance()->GetNode()->IsActive());
  Tap(ViewOf(helmet)->GetNode());
  TapButton("出售");
  Tap(Shown("tipPage").at(0)->At("btnGroup/yesBtn"));
  sold = Expect<ReqUsedItem>(MsgId::UsedItem);
  EXPECT_EQ(std::tuple(sold->useType, sold->list[0]->itemUUID, sold->list[0]->count), std::tuple(UseType::Sell, 8, 1));
}

TEST_F(BagPage, AWornItemTakesItsSlotOrANewOne) {
  const auto ring = Lay(7, kRing, {0, 0});
  const auto helmet = Lay(8, kHelmet, {2, 0});
  role->equip = {MakeRef<Equip>()};
  // The right ring slot is the only entry and holds no item, so the first reply finds a slot to
  // fill and the second does not.
  role->equip[0]->index = EquipIndex::RingRight;
  OpenBag();
  Tap(ViewOf(ring)->GetNode());
  TapButton("右指");
  EXPECT_EQ(Expect<ReqWearingEquip>(MsgId::WearingEquip)->wearingIndex, EquipIndex::RingRight);
  ResWearingEquip worn;
  worn.curWearing = MakeRef<Equip>();
  worn.curWearing->index = EquipIndex::RingRight;
  worn.curWearing->item = ring;
  Answer(MsgId::WearingEquip, worn);
  // The reply names a slot that is already listed, so its item goes into that entry and the list
  // does not grow.
  EXPECT_EQ(role->equip.size(), 1u);
  EXPECT_EQ(role->equip[0]->item->itemUUID, 7);
  StepFrames(3);

  Tap(ViewOf(helmet)->GetNode());
  TapButton("穿戴");
  // Where only one slot is possible the request names none; the reply says which slot was used.
  EXPECT_EQ(Expect<ReqWearingEquip>(MsgId::WearingEquip)->wearingIndex, EquipIndex::NoneEquip);
  worn.curWearing->index = EquipIndex::Het;
  worn.curWearing->item = helmet;
  Answer(MsgId::WearingEquip, worn);
  // No entry had the index Het, so the reply adds one beside the ring's.
  EXPECT_EQ(role->equip.size(), 2u);
}

// ---- What other parts of the window use

TEST_F(BagPage, TheCellsThatBlockAreThoseOfTheOtherItemsOfThePage) {
  const auto helmet = Lay(1, kHelmet, {0, 0});
  const auto ring = Lay(2, kRing, {4, 4});
  // On the second page, so its cell must not block anything on the first.
  Lay(3, kRing, {6, 6})->packSlot = 1;
  // Where the server put it, its cells go past the end of the numbers.
  Lay(4, kHelmet, {INT32_MAX, INT32_MAX});
  OpenBag();
  // The arguments are a start and a size. Columns 2 and 3 with rows 3 to 5 make six cells, listed
  // column by column.
  EXPECT_THAT(EquipSlotSuit::AllBlockLocation({2, 3}, {2, 3}),
              ElementsAre(IntVec2(2, 3), IntVec2(2, 4), IntVec2(2, 5), IntVec2(3, 3), IntVec2(3, 4), IntVec2(3, 5)));
  // The second column would be one past the largest number; it wraps to the smallest instead of
  // overflowing.
  EXPECT_THAT(EquipSlotSuit::AllBlockLocation({INT32_MAX, 0}, {2, 1}),
              ElementsAre(IntVec2(INT32_MAX, 0), IntVec2(INT32_MIN, 0)));
  const auto view = ViewOf(ring);
  // The helmet covers (0, 0) to (1, 1), so false means that a cell is taken.
  EXPECT_FALSE(view->CheckPointBlock({{1, 1}}));
  // None of the three blocks: (4, 4) is the ring's own cell, (2, 0) is just beside the helmet, and
  // the item at (6, 6) is on another page.
  EXPECT_TRUE(view->CheckPointBlock({{4, 4}, {2, 0}, {6, 6}}));
  (void)helmet;
}

TEST_F(BagPage, DraggingOneItemCellOntoAnotherOfADifferentKindIsRefused) {
  OpenBag();
  const auto cellOf = [&](int32_t itemId, Vec2 at) {
    const Handle<ItemSlot> cell = ResourcesLoader::getItemSlotPrefab()->Instantiate(canvas)->GetComponent<ItemSlot>();
    cell->GetNode()->SetLocalPosition2D(at);
    const auto item = NewItem(itemId, itemId, ItemShow::GetItemType(itemId));
    cell->Show(item);
    // These cells are not made by the bag, so they are handed to its drag handling here.
    bag->itemEvent(cell, item);
    return cell;
  };
  const auto sword = cellOf(kSword, {-200, 0});
  cellOf(kSword, {0, 0});
  cellOf(kRing, {200, 0});
  StepFrames();

  // From -200 by 200 lands on the other sword, which is the same kind and gives no message.
  DragBy(MiddleOf(sword->GetNode()), {200, 0});
  EXPECT_THAT(FloatingLines(), IsEmpty());
  EXPECT_FALSE(bag->imgObj);
  // The sword is still in its place after the first drag; 400 from there reaches the ring at 200.
  DragBy(MiddleOf(sword->GetNode()), {400, 0});
  EXPECT_THAT(FloatingLines(), ElementsAre("不同类装备无法合成"));
}

// Without the sample tables, which hold no item of either kind.
TEST(TimedItems, AMonthCardAddsThirtyDaysFromNowOrFromItsEndAndDoubleTimeStartsNow) {
  // Both rows have Type 1 and differ in Shape: 2 is the month card, 1 the double time.
  PlanTable::ConfigManager::GetInstance().LoadConfig(
      PlanTable::Item::kClass, R"([{"Id": 1, "Type": 1, "Shape": 2}, {"Id": 2, "Type": 1, "Shape": 1}])");
  const auto role = MakeRef<AccountInfo>();
  ServerData::SetRoleData(role);
  const auto item = [](int32_t itemId, EquipType kind) {
    auto made = MakeRef<Item>();
    made->itemId = itemId;
    made->itemType = kind;
    return made;
  };
  const int64_t now = Utils::CurTimeOfSeconds();
  const int64_t month = 30 * 86'400;
  ::RolePackage::UseItemFlash(item(1, EquipType::ItemTypeItem), 2);
  // This role has no card running, so the two months count from now.
  EXPECT_EQ(role->monthCardSecLeft, now + 2 * month);
  EXPECT_TRUE(role->monthCardUser);
  ::RolePackage::UseItemFlash(item(1, EquipType::ItemTypeItem), 1);
  // The card still runs, so the third month is added to its end and not to the present time.
  EXPECT_EQ(role->monthCardSecLeft, now + 3 * month);
  ::RolePackage::UseItemFlash(item(1, EquipType::ItemTypeBook), 1);
  // The id is that of the month card, but the item's kind is a book, so nothing changes.
  EXPECT_EQ(role->monthCardSecLeft, now + 3 * month);
  // An end the server set beyond any calendar, and a count of its choosing, wrap instead of overflowing.
  role->monthCardSecLeft = std::numeric_limits<int64_t>::max();
  ::RolePackage::UseItemFlash(item(1, EquipType::ItemTypeItem), std::numeric_limits<int64_t>::max());
  // As month is even, the largest number times month wraps to -month. Adding the largest number
  // then gives an end 2,592,000 below it.
  EXPECT_EQ(role->monthCardSecLeft, Utils::WrapAdd(std::numeric_limits<int64_t>::max(),
                                                   Utils::WrapMul(std::numeric_limits<int64_t>::max(), month)));

  role->leftDoubleTime = now - 50;
  ::RolePackage::UseItemFlash(item(2, EquipType::ItemTypeItem), 1);
  // The earlier value, 50 seconds in the past, is replaced and not added to.
  EXPECT_EQ(role->leftDoubleTime, now);
}

}  // namespace
