/*
 * Plays the bag page against the local server and checks that the client and the server end with
 * the same items and gold. The Bag fixture enters the game, opens the page and waits until it
 * shows something. Tests then drag views, use the item dialog, or change the bag from the server's
 * side, and compare ServerData with the server's Role through ExpectTheSameBag. Where a request
 * must not be sent or must stay unanswered, the fixture puts a counting handler in the server's
 * place. Data may arrive some frames before the page follows, so most results are waited for with
 * StepUntil.
 */
#include "engine/draw/text.h"
#include "engine/input/input_queue.h"
#include "foundation/numbers.h"
#include "journeys/journey.h"
#include "net/server_data.h"
#include "screens/character/equip_slot_suit.h"
#include "screens/character/role_package.h"
#include "server/items.h"
#include "server/local_server.h"
#include "server/role.h"
#include "support/gestures.h"
#include "ui/items/item_show.h"
#include "wire/messages/logic.h"

using namespace Engine;
using LogicSer::Item;

namespace {

// The role that EnterGame gives must hold these items, since ViewOf and ServerItem throw for one
// that is missing.
constexpr int kPotion = 101;
constexpr int kBook = 302;
constexpr int kHelmet = 1201;
constexpr int kRing = 1401;

// What the client and the server must agree on for each item of the bag.
using Entry = std::tuple<int64_t, int32_t, int64_t, int32_t, int32_t, int32_t>;

// Sorts the tuples, because the two sides may keep the same items in a different order. The item's
// UUID comes first and so decides the order.
std::vector<Entry> Entries(const std::vector<Ref<Item>>& items) {
  std::vector<Entry> entries;
  for (const auto& item : items) {
    entries.emplace_back(item->itemUUID, item->itemId, item->count, item->packSlot, item->startAxis->x,
                         item->startAxis->y);
  }
  std::ranges::sort(entries);
  return entries;
}

struct Bag : Journey {
  Bag() {
    role = &EnterGame();
    Tap("roleBtn");
    bag = Await("package");
    // Throws, because the ASSERT macros of GoogleTest cannot be used in a constructor.
    if (!StepUntil([&] { return !Views().empty(); })) throw std::runtime_error("the bag shows nothing");
    Step(25);
  }

  // Reads the page anew at each call. Slots that are not in use stay in the list as inactive nodes
  // and are left out.
  std::vector<Handle<EquipSlotSuit>> Views() const {
    std::vector<Handle<EquipSlotSuit>> shown;
    for (const auto view : bag->GetComponent<RolePackage>()->packItemSlotList) {
      if (view->IsActive()) shown.push_back(view->GetComponent<EquipSlotSuit>());
    }
    return shown;
  }
  // Once the page has been laid out.
  Handle<EquipSlotSuit> ViewOf(int itemId) {
    // Polls until an item with this id is shown. If several views show the id, the last one is
    // returned.
    Handle<EquipSlotSuit> found;
    const auto shown = [&] {
      for (const auto view : Views()) {
        if (view->thisItem->itemId == itemId) found = view;
      }
      return !!found;
    };
    if (!StepUntil(shown)) throw std::runtime_error("no view of item " + std::to_string(itemId));
    return found;
  }
  static Vec2 CellMiddle(IntVec2 xy) { return MiddleOf(RolePackage::XYChild(xy)); }
  // The last cell of the first page that no item but the potions covers.
  IntVec2 FreeCell() {
    // Runs from the highest row and column down, so the first hit is the last free cell. The
    // potion's own view is asked, so the cells it covers count as free, and the list of one point
    // checks a single cell.
    for (int y = RolePackage::cellYCount - 1; y >= 0; --y) {
      for (int x = RolePackage::cellXCount - 1; x >= 0; --x) {
        if (ViewOf(kPotion)->CheckPointBlock({{x, y}})) return {x, y};
      }
    }
    throw std::runtime_error("the page is full");
  }
  // A button of the item dialog's first card.
  void TapButton(const std::string& label) {
    Handle<Node> found;
    const auto shown = [&] {
      // Looked up again at each poll, since the dialog may still be opening or filling its card.
      // Hidden buttons are skipped before their label is read.
      const Handle<Node> card = ItemShow::GetInstance()->content->ChildAt(0);
      for (const auto button : card->At("btnGroup")->Children()) {
        if (button->IsActiveInTree() && TextOf(*button->At("val")) == label) found = button;
      }
      return !!found;
    };
    if (!StepUntil(shown)) throw std::runtime_error("the dialog offers no " + label);
    Tap(found);
  }
  // Refers to the server's live item, so a count read through it is current. It throws once the
  // item is gone.
  LogicSer::Item& ServerItem(int itemId) const {
    for (const auto& item : role->info->package->items) {
      if (item->itemId == itemId) return *item;
    }
    throw std::runtime_error("the server has no item " + std::to_string(itemId));
  }
  static IntVec2 At(const Ref<Item>& item) { return {item->startAxis->x, item->startAxis->y}; }
  void ExpectTheSameBag() {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(StepUntil(
        [&] { return Entries(ServerData::GetRoleData()->package->items) == Entries(role->info->package->items); }));
    // The coins may come in a frame of their own.
    EXPECT_TRUE(StepUntil([&] { return ServerData::goldCnt() == role->info->package->goldCount; }));
  }
  // The view's top-left corner lies 2 units in from that of its cell.
  static void ExpectOver(Handle<EquipSlotSuit> view, IntVec2 xy) {
    const Rect cell = RolePackage::XYChild(xy)->WorldRect();
    // Y grows upward, so the top edge is y + height. For a cell at x 100 whose top is at 380, the
    // view must have its left edge at 102 and its top at 378.
    const Rect laid = view->GetNode()->WorldRect();
    EXPECT_NEAR(laid.x, cell.x + 2, 0.01f);
    EXPECT_NEAR(laid.y + laid.height, cell.y + cell.height - 2, 0.01f);
  }
  // Counts the moves that reach the server, which does not answer them.
  void SilenceMoves() {
    server.logic.OnBody(static_cast<int32_t>(LogicSer::MsgId::MoveItem),
                        [this](Local::Peer&, std::span<const uint8_t>) { ++unansweredMoves; });
  }

  // Counts what reaches the server of the requests that act on one item.
  void CountItemActions() {
    // Both kinds add to the same counter. The server no longer acts on them after this, so a test
    // that calls it cannot expect a sale or a change of equipment to succeed.
    for (const auto id : {LogicSer::MsgId::UsedItem, LogicSer::MsgId::WearingEquip}) {
      server.logic.OnBody(static_cast<int32_t>(id), [this](Local::Peer&, std::span<const uint8_t>) { ++itemActions; });
    }
  }
  Local::Peer& Peer() const { return *server.logic.Peers().at(0); }
  static bool DialogOpen() { return ItemShow::GetInstance()->GetNode()->IsActive(); }

  // Points into the server's data and is not owned here.
  Local::Role* role = nullptr;
  Handle<Node> bag;
  int unansweredMoves = 0;
  int itemActions = 0;
};

TEST_F(Bag, ADroppedItemLandsOnTheCellUnderTheFingerWhenTheServerAgrees) {
  Picture("bag");
  const Handle<EquipSlotSuit> potion = ViewOf(kPotion);
  const IntVec2 target = FreeCell();
  // The drag is made by hand, with a step after each event, so that the test can look at the item
  // before it is let go.
  InputQueue::PointerDown(MiddleOf(potion->GetNode()));
  Step();
  InputQueue::PointerMove(CellMiddle(target) + Vec2(-20, 0));
  Step();
  InputQueue::PointerMove(CellMiddle(target));
  Step();
  // While it moves, the item lies as it will land.
  ExpectOver(potion, target);
  Picture("bag-dragging");
  InputQueue::PointerUp(CellMiddle(target));
  Step();

  // First the client's item takes the new cell, which happens once the server has agreed; the
  // server's own copy is compared below.
  ASSERT_TRUE(StepUntil([&] { return At(potion->thisItem) == target; }));
  Step(5);
  ExpectOver(potion, target);
  EXPECT_EQ(IntVec2(ServerItem(kPotion).startAxis->x, ServerItem(kPotion).startAxis->y), target);
  ExpectTheSameBag();
  Picture("bag-moved");
}

TEST_F(Bag, AMoveOntoAnotherItemIsRefusedAndThePageDrawnAgain) {
  const Handle<EquipSlotSuit> potion = ViewOf(kPotion);
  const IntVec2 home = At(potion->thisItem);
  const IntVec2 taken = At(ViewOf(kHelmet)->thisItem);
  Drag(MiddleOf(potion->GetNode()), CellMiddle(taken));
  Step(10);
  // The page is drawn again after the refusal, so the view is looked up anew and the old handle is
  // not used.
  EXPECT_EQ(At(ViewOf(kPotion)->thisItem), home);
  ExpectOver(ViewOf(kPotion), home);
  ExpectTheSameBag();
}

TEST_F(Bag, AnItemLetGoOffTheGridGoesBackWithoutAsking) {
  SilenceMoves();
  const Handle<EquipSlotSuit> potion = ViewOf(kPotion);
  const IntVec2 home = At(potion->thisItem);
  // The gold label belongs to the bag but lies outside the grid.
  Drag(MiddleOf(potion->GetNode()), MiddleOf(bag->At("goldVal")));
  Step(5);
  ExpectOver(potion, home);
  // Nor does an item that would stick out of the page's right edge.
  const Handle<EquipSlotSuit> helmet = ViewOf(kHelmet);
  const IntVec2 helmetHome = At(helmet->thisItem);
  // The cell itself exists, but a helmet placed from the last column would reach past it.
  Drag(MiddleOf(helmet->GetNode()), CellMiddle({RolePackage::cellXCount - 1, 0}));
  Step(5);
  ExpectOver(helmet, helmetHome);
  EXPECT_EQ(unansweredMoves, 0);
}

TEST_F(Bag, AnUnansweredMoveFallsBackAfterAFifthOfASecond) {
  SilenceMoves();
  const Handle<EquipSlotSuit> potion = ViewOf(kPotion);
  const IntVec2 home = At(potion->thisItem);
  const IntVec2 target = FreeCell();
  Drag(MiddleOf(potion->GetNode()), CellMiddle(target));
  // Makes sure that the request was sent, so that the return below is due to the missing answer.
  ASSERT_TRUE(StepUntil([&] { return unansweredMoves == 1; }));
  // At 50 steps a second this is 0.3 s, a little more than the 0.2 s after which the move is given
  // up.
  Step(15);
  ExpectOver(potion, home);
  EXPECT_EQ(At(potion->thisItem), home);
  Picture("bag-unanswered");
}

TEST_F(Bag, ABookIsReadFromTheDialog) {
  Tap(ViewOf(kBook)->GetNode());
  Picture("bag-book");
  TapButton("使用");
  Picture("bag-count");
  Tap("countPage/btn");
  ASSERT_TRUE(StepUntil([&] { return ServerData::GetItemByItemId(kBook).empty(); }));
  // Reading book 302 must teach the role skill 104 on the server, not only use up the book.
  EXPECT_TRUE(std::ranges::any_of(role->skills, [](const auto& skill) { return skill->skillId == 104; }));
  ExpectTheSameBag();
}

TEST_F(Bag, PartOfAStackIsSoldAfterTheQuestion) {
  const int64_t gold = ServerData::goldCnt();
  Tap(ViewOf(kPotion)->GetNode());
  TapButton("售卖");
  // Taps closer together than a held control's interval count once.
  Tap("countPage/count/desc");
  Step(10);
  Tap("countPage/count/desc");
  EXPECT_EQ(TextAt("countPage/count"), "3");
  Tap("countPage/btn");
  AwaitText("确定出售吗？");
  Picture("bag-sell-question");
  Tap("btnGroup/yesBtn");
  // The stack held 20, and 3 were sold. Each potion brings 10 gold, so the gold below rises by 30.
  ASSERT_TRUE(StepUntil([&] { return ServerItem(kPotion).count == 17; }));
  ExpectTheSameBag();
  EXPECT_EQ(ServerData::goldCnt(), gold + 3 * 10);
  EXPECT_EQ(bag->At("goldVal")->GetComponent<Text>()->GetText(), "金币:" + Utils::NumShow(gold + 30));
}

TEST_F(Bag, EquipmentIsSoldWholeOrWornOnTheChosenFinger) {
  Tap(ViewOf(kRing)->GetNode());
  Picture("bag-ring");
  const auto cards = ItemShow::GetInstance()->content->Children();
  // Cards that are not in use stay among the children, so only the active ones are counted.
  EXPECT_EQ(std::ranges::count_if(cards, [](auto card) { return card->IsActive(); }), 2);
  TapButton("右指");
  const auto wornOnTheRight = [](const auto& equip) {
    // A place may hold no equipment, so item is tested before its id is read.
    return equip->index == LogicSer::EquipIndex::RingRight && equip->item && equip->item->itemId == kRing;
  };
  ASSERT_TRUE(StepUntil([&] { return std::ranges::any_of(ServerData::GetRoleData()->equip, wornOnTheRight); }));
  ASSERT_TRUE(StepUntil([&] { return ServerData::GetItemByItemId(kRing).empty(); }));
  ExpectTheSameBag();

  Tap(ViewOf(kHelmet)->GetNode());
  Picture("bag-helmet");
  // Equipment is sold whole, so the question comes at once, without the page that asks for a
  // count.
  TapButton("出售");
  Picture("bag-helmet-sell");
  Tap("btnGroup/yesBtn");
  ASSERT_TRUE(StepUntil([&] { return ServerData::GetItemByItemId(kHelmet).empty(); }));
  ExpectTheSameBag();
}

// The server may tell of a change after it has answered, or without being asked.
TEST_F(Bag, ThePageFollowsTheServersNoticeOfChangedItems) {
  const int64_t helmet = ViewOf(kHelmet)->thisItem->itemUUID;
  // The first list is what the role loses and the second what it gains, here nothing. The client
  // has asked for none of this.
  Local::Exchange(*server.logic.Peers().at(0), {role->InBag(helmet)}, {});
  ASSERT_TRUE(StepUntil([&] { return ServerData::GetItemByItemId(kHelmet).empty(); }));
  EXPECT_TRUE(StepUntil([&] {
    return std::ranges::none_of(Views(), [](const auto& view) { return view->thisItem->itemId == kHelmet; });
  }));
  Picture("bag-after-notice");
  ExpectTheSameBag();
}

TEST_F(Bag, TheDialogClosesOnATapBesideItsCard) {
  Tap(ViewOf(kPotion)->GetNode());
  TapButton("售卖");
  // A press and a release within one frame, as a quick tap on a touchpad gives, still raise the count.
  const Vec2 raise = Await("countPage/count/desc")->WorldRect().Center();
  // No step between the two, so both events fall in the same frame.
  InputQueue::PointerDown(raise);
  InputQueue::PointerUp(raise);
  Step(2);
  EXPECT_EQ(TextAt("countPage/count"), "2");
  Tap(Vec2(40, 200));
  ASSERT_TRUE(StepUntil([&] { return !Find("countPage/count"); }));

  const Handle<Node> card = ItemShow::GetInstance()->content->ChildAt(0);
  Tap(card->At("nameString"));
  Step(5);
  EXPECT_TRUE(ItemShow::GetInstance()->GetNode()->IsActive());
  const Rect shown = card->WorldRect();
  // Halfway between the left edge of the screen and the card, at the card's middle height: with
  // the card at x 300 the tap lands at 150.
  Tap(Vec2(shown.x / 2, shown.y + shown.height / 2));
  EXPECT_TRUE(StepUntil([] { return !ItemShow::GetInstance()->GetNode()->IsActive(); }));
}

// The server may take an item away, or part of a stack, while its dialog is open.
TEST_F(Bag, AnOpenDialogOffersNoMoreThanIsLeftAndClosesWhenTheItemIsGone) {
  const int64_t potions = ServerItem(kPotion).count;
  Tap(ViewOf(kPotion)->GetNode());
  TapButton("售卖");
  // Three taps take the count from 1 to 4, more than will be left after the notice.
  for (int tap = 0; tap < 3; ++tap) {
    Tap("countPage/count/desc");
    Step(10);
  }
  ASSERT_EQ(TextAt("countPage/count"), "4");
  // Of 20 potions 18 go and 2 stay, so the chosen 4 must fall to 2, and the tap that follows must
  // not raise it again.
  Local::Exchange(Peer(), {Local::NewItem(kPotion, potions - 2)}, {});
  ASSERT_TRUE(StepUntil([&] { return TextAt("countPage/count") == "2"; }));
  Picture("bag-count-after-notice");
  Tap("countPage/count/desc");
  Step(10);
  EXPECT_EQ(TextAt("countPage/count"), "2");

  // Takes the last two, so the stack is gone and the dialog has nothing left to offer.
  Local::Exchange(Peer(), {Local::NewItem(kPotion, 2)}, {});
  ASSERT_TRUE(StepUntil([] { return !DialogOpen(); }));
  EXPECT_FALSE(Find("countPage/count"));
  ExpectTheSameBag();

  // Equipment too, and the dialog of another item stays open.
  Tap(ViewOf(kHelmet)->GetNode());
  Local::Exchange(Peer(), {role->InBag(ViewOf(kRing)->thisItem->itemUUID)}, {});
  ASSERT_TRUE(StepUntil([] { return ServerData::GetItemByItemId(kRing).empty(); }));
  // That the dialog stays open cannot be waited for, so it gets a few steps in which it could
  // wrongly close.
  Step(5);
  EXPECT_TRUE(DialogOpen());
  Local::Exchange(Peer(), {role->InBag(ViewOf(kHelmet)->thisItem->itemUUID)}, {});
  EXPECT_TRUE(StepUntil([] { return !DialogOpen(); }));
  ExpectTheSameBag();
}

TEST_F(Bag, NothingIsAskedForAnItemThatLeftTheBagWhileThePlayerWasAsked) {
  CountItemActions();
  Tap(ViewOf(kHelmet)->GetNode());
  TapButton("出售");
  AwaitText("确定出售吗？");
  // The helmet goes while the question is open, so the yes that follows concerns an item the bag
  // no longer holds.
  Local::Exchange(Peer(), {role->InBag(ViewOf(kHelmet)->thisItem->itemUUID)}, {});
  ASSERT_TRUE(StepUntil([] { return ServerData::GetItemByItemId(kHelmet).empty(); }));
  Tap("btnGroup/yesBtn");
  EXPECT_TRUE(AwaitText("物品已不存在"));
  Picture("bag-sold-elsewhere");

  // Nor more of a stack than is left.
  Tap(ViewOf(kPotion)->GetNode());
  TapButton("售卖");
  Tap("countPage/count/desc");
  Tap("countPage/btn");
  AwaitText("确定出售吗？");
  // Leaves one potion while the question is about two, so the answer must be refused for the
  // quantity.
  Local::Exchange(Peer(), {Local::NewItem(kPotion, ServerItem(kPotion).count - 1)}, {});
  ASSERT_TRUE(StepUntil([] { return ServerData::GetItemByItemId(kPotion).at(0)->count == 1; }));
  Tap("btnGroup/yesBtn");
  EXPECT_TRUE(AwaitText("物品数量不足"));
  // Gives a request that was sent all the same the time to reach the server and be counted.
  Step(10);
  EXPECT_EQ(itemActions, 0);
  ExpectTheSameBag();
}

// Each push that changes the bag, not only the notice of changed items, reaches the page and the dialog.
TEST_F(Bag, EveryPushThatTakesAnItemClosesItsDialog) {
  using Push = std::function<void(Local::Peer&, const std::vector<Ref<Item>>&)>;
  // By the line of the window that each opens.
  const std::vector<std::pair<std::string, Push>> pushes{
      {"您击杀王五斩获下列装备",
       [](Local::Peer& peer, const auto& changes) {
         LogicSer::KilledPersonNotify notify;
         notify.deadRole = "王五";
         notify.itemList = changes;
         peer.Send(LogicSer::MsgId::KilledPersonNotify, notify);
       }},
      {"购买成功",
       [](Local::Peer& peer, const auto& changes) {
         LogicSer::ChargeNotify notify;
         notify.item = changes;
         peer.Send(LogicSer::MsgId::ChargeNotify, notify);
       }},
  };
  for (const auto& [line, push] : pushes) {
    SCOPED_TRACE(line);
    const Handle<EquipSlotSuit> view = ViewOf(kHelmet);
    // Kept before the push, because the view may show something else afterwards.
    const int64_t uid = view->thisItem->itemUUID;
    Tap(view->GetNode());
    // Called on the role, Exchange changes the server's bag and returns the changes, which the
    // push under test then carries to the client.
    push(Peer(), role->Exchange({role->InBag(uid)}, {}));
    ASSERT_TRUE(StepUntil([] { return !DialogOpen(); }));
    EXPECT_TRUE(StepUntil([&] {
      // Compared by UUID, so that exactly the helmet that was taken must disappear.
      return std::ranges::none_of(Views(), [&](const auto& shown) { return shown->thisItem->itemUUID == uid; });
    }));
    ExpectTheSameBag();
    AwaitText(line);
    Tap("btnGroup/confirmBtn");
    // The next helmet.
    Local::Exchange(Peer(), {}, {Local::NewItem(kHelmet)});
    // The next round looks for a helmet again, so it must have reached the client first.
    ASSERT_TRUE(StepUntil([] { return !ServerData::GetItemByItemId(kHelmet).empty(); }));
  }
}

}  // namespace
