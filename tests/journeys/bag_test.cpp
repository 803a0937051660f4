#include "content/tables/config_manager.h"
#include "engine/draw/text.h"
#include "engine/input/input_queue.h"
#include "foundation/numbers.h"
#include "journeys/journey.h"
#include "net/chat_service.h"
#include "net/logic_service.h"
#include "net/login_service.h"
#include "net/server_data.h"
#include "screens/character/equip_slot_suit.h"
#include "screens/character/role_package.h"
#include "server/role.h"
#include "support/stage.h"
#include "ui/items/item_show.h"
#include "ui/ui_manager.h"
#include "wire/messages/logic.h"
#include "wire/messages/login.h"

using namespace Engine;
using LogicSer::Item;

namespace {

constexpr int kPotion = 101;
constexpr int kBook = 302;
constexpr int kHelmet = 1201;
constexpr int kRing = 1401;

// What the client and the server must agree on for each item of the bag.
using Entry = std::tuple<int64_t, int32_t, int64_t, int32_t, int32_t, int32_t>;

std::vector<Entry> Entries(const std::vector<Ref<Item>>& items) {
  std::vector<Entry> entries;
  for (const auto& item : items) {
    entries.emplace_back(item->itemUUID, item->itemId, item->count, item->packSlot, item->startAxis->x,
                         item->startAxis->y);
  }
  std::ranges::sort(entries);
  return entries;
}

Vec2 MiddleOf(Handle<Node> node) { return node->WorldRect().Center(); }

// The main screens, and the services behind them.
constexpr const char* kMainScreens = R"(
<node name="Canvas" anchor="fill" inset="0">
  <node name="services"><LoginService/><LogicService/><ChatService/></node>
  <node name="UIManager" anchor="fill" inset="0">
    <UIManager loadingPage="loadingPage"/>
    <node name="uiGroup" anchor="fill" inset="0"/>
    <node name="stateUI" anchor="fill" inset="0">
      <node name="bottomUI" use="main/bottom_bar" anchor="bottom" pivot="0.5 0"/>
    </node>
    <node name="hongbaopool" anchor="fill" inset="0"/>
    <node name="loadingPage" use="main/loading_page"/>
  </node>
</node>)";

struct Bag : Journey {
  Bag() {
    AllowErrors("createRole");
    role = &EnterMainScreens();
    Tap("roleBtn");
    bag = Await("package");
    if (!StepUntil([&] { return !Views().empty(); })) throw std::runtime_error("the bag shows nothing");
    Step(25);
  }

  // What the login screens do: an account, a server, a new character, and the game's start-up.
  Local::Role& EnterMainScreens() {
    PlanTable::ConfigManager::GetInstance().Init();
    Spawn(kMainScreens);
    const Handle<LoginService> login = LoginService::GetInstance();
    if (!StepUntil([&] { return login->net && login->net->IsConnected(); })) throw std::runtime_error("no login");
    login->LoginToServer("traveller", "secret", [login](const Ref<LoginSer::ResLoginToSer>&) {
      login->SwitchToServer("玉门春风", [](const Ref<LoginSer::ResChooseGameSer>& choice) {
        const Handle<LogicService> logic = LogicService::GetInstance();
        logic->StartNet(choice->addr, choice->port, choice->token, [] { UIManager::GetInstance()->EnterGame(); });
      });
    });
    if (!StepUntil([&] { return !!Find("createRole") || log.Mentions("createRole"); })) {
      throw std::runtime_error("no new character was asked for");
    }
    const auto fill = [](LogicSer::ReqCreateNewRole& req) { req.name = "李青"; };
    LogicService::GetInstance()->CreateRole(fill, [](const Ref<LogicSer::ResCreateNewRole>& created) {
      ServerData::SetRoleData(created->info, true);
      UIManager::GetInstance()->StartLoadingPage();
      ChatService::GetInstance()->StartServer();
    });
    if (!StepUntil([&] { return Find("battlePage") && !Find("loadingPage"); })) {
      throw std::runtime_error("the main screen did not come up");
    }
    return *server.FindRole("李青");
  }

  std::vector<Handle<EquipSlotSuit>> Views() const {
    std::vector<Handle<EquipSlotSuit>> shown;
    for (const auto view : bag->GetComponent<RolePackage>()->packItemSlotList) {
      if (view->IsActive()) shown.push_back(view->GetComponent<EquipSlotSuit>());
    }
    return shown;
  }
  // Once the page has been laid out.
  Handle<EquipSlotSuit> ViewOf(int itemId) {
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
  // A cell of the first page that no item covers, with room below and to the right.
  IntVec2 FreeCell() {
    for (int y = RolePackage::cellYCount - 1; y >= 0; --y) {
      for (int x = RolePackage::cellXCount - 1; x >= 0; --x) {
        if (ViewOf(kPotion)->CheckPointBlock({{x, y}})) return {x, y};
      }
    }
    throw std::runtime_error("the page is full");
  }
  LogicSer::Item& ServerItem(int itemId) const {
    for (const auto& item : role->info->package->items) {
      if (item->itemId == itemId) return *item;
    }
    throw std::runtime_error("the server has no item " + std::to_string(itemId));
  }
  static IntVec2 At(const Ref<Item>& item) { return {item->startAxis->x, item->startAxis->y}; }
  void ExpectTheSameBag() {
    ASSERT_TRUE(StepUntil(
        [&] { return Entries(ServerData::GetRoleData()->package->items) == Entries(role->info->package->items); }));
    EXPECT_EQ(ServerData::goldCnt(), role->info->package->goldCount);
  }
  // The view's top-left corner lies 2 units in from that of its cell.
  static void ExpectOver(Handle<EquipSlotSuit> view, IntVec2 xy) {
    const Rect cell = RolePackage::XYChild(xy)->WorldRect();
    const Rect laid = view->GetNode()->WorldRect();
    EXPECT_NEAR(laid.x, cell.x + 2, 0.01f);
    EXPECT_NEAR(laid.y + laid.height, cell.y + cell.height - 2, 0.01f);
  }
  // Counts the moves that reach the server, which does not answer them.
  void SilenceMoves() {
    server.logic.OnBody(static_cast<int32_t>(LogicSer::MsgId::MoveItem),
                        [this](Local::Peer&, std::span<const uint8_t>) { ++unansweredMoves; });
  }

  Local::Role* role = nullptr;
  Handle<Node> bag;
  int unansweredMoves = 0;
};

TEST_F(Bag, ADroppedItemLandsOnTheCellUnderTheFingerWhenTheServerAgrees) {
  Picture("bag");
  const Handle<EquipSlotSuit> potion = ViewOf(kPotion);
  const IntVec2 target = FreeCell();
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
  EXPECT_EQ(At(ViewOf(kPotion)->thisItem), home);
  ExpectOver(ViewOf(kPotion), home);
  ExpectTheSameBag();
}

TEST_F(Bag, AnItemLetGoOffTheGridGoesBackWithoutAsking) {
  SilenceMoves();
  const Handle<EquipSlotSuit> potion = ViewOf(kPotion);
  const IntVec2 home = At(potion->thisItem);
  Drag(MiddleOf(potion->GetNode()), MiddleOf(Await("goldVal")));
  Step(5);
  ExpectOver(potion, home);
  // Nor does an item that would stick out of the page's right edge.
  const Handle<EquipSlotSuit> helmet = ViewOf(kHelmet);
  const IntVec2 helmetHome = At(helmet->thisItem);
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
  ASSERT_TRUE(StepUntil([&] { return unansweredMoves == 1; }));
  Step(15);
  ExpectOver(potion, home);
  EXPECT_EQ(At(potion->thisItem), home);
  Picture("bag-unanswered");
}

TEST_F(Bag, ABookIsReadFromTheDialog) {
  Tap(ViewOf(kBook)->GetNode());
  Picture("bag-book");
  TapText("使用");
  Picture("bag-count");
  Tap("countPage/btn");
  ASSERT_TRUE(StepUntil([&] { return ServerData::GetItemByItemId(kBook).empty(); }));
  EXPECT_TRUE(std::ranges::any_of(role->skills, [](const auto& skill) { return skill->skillId == 104; }));
  ExpectTheSameBag();
}

TEST_F(Bag, PartOfAStackIsSoldAfterTheQuestion) {
  const int64_t gold = ServerData::goldCnt();
  Tap(ViewOf(kPotion)->GetNode());
  TapText("售卖");
  Tap("countPage/count/desc");
  Tap("countPage/count/desc");
  EXPECT_EQ(TextAt("countPage/count"), "3");
  Tap("countPage/btn");
  AwaitText("确定出售吗？");
  Picture("bag-sell-question");
  Tap("btnGroup/yesBtn");
  ASSERT_TRUE(StepUntil([&] { return ServerItem(kPotion).count == 17; }));
  ExpectTheSameBag();
  EXPECT_EQ(ServerData::goldCnt(), gold + 3 * 10);
  EXPECT_EQ(TextAt("goldVal"), "金币:" + Utils::NumShow(gold + 30));
}

TEST_F(Bag, EquipmentIsSoldWholeOrWornOnTheChosenFinger) {
  Tap(ViewOf(kRing)->GetNode());
  Picture("bag-ring");
  const auto cards = ItemShow::GetInstance()->content->Children();
  EXPECT_EQ(std::ranges::count_if(cards, [](auto card) { return card->IsActive(); }), 2);
  TapText("右指");
  ASSERT_TRUE(StepUntil([&] { return role->Worn(LogicSer::EquipIndex::RingRight)->item != nullptr; }));
  ASSERT_TRUE(StepUntil([&] { return ServerData::GetItemByItemId(kRing).empty(); }));
  ExpectTheSameBag();

  Tap(ViewOf(kHelmet)->GetNode());
  Picture("bag-helmet");
  TapText("出售");
  Picture("bag-helmet-sell");
  Tap("btnGroup/yesBtn");
  ASSERT_TRUE(StepUntil([&] { return ServerData::GetItemByItemId(kHelmet).empty(); }));
  ExpectTheSameBag();
}

}  // namespace
