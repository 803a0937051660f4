// The town, the store, the gift page and the settings, played by pointer against the local server.
#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/device/device.h"
#include "engine/sound/mixer.h"
#include "journeys/journey.h"
#include "net/server_data.h"
#include "server/items.h"
#include "server/local_server.h"
#include "ui/items/item_show.h"
#include "wire/messages/logic.h"

using namespace Engine;
using testing::Contains;
using testing::ElementsAre;

namespace {

// The tests compare two views of the same state: a Role reference reads the local server's own
// record, and ServerData holds what the client has been told. The server changes first, so a check
// of the client's side needs a wait of its own.
class Town : public Journey {
 protected:
  using Journey::Journey;

  // An item may lie in several stacks, so they are added up: stacks of 3 and 2 of one id give 5,
  // and an id that is not in the package gives 0.
  int64_t CountOf(const Local::Role& role, int32_t itemId) const {
    int64_t count = 0;
    for (const auto& item : role.info->package->items) {
      if (item->itemId == itemId) count += item->count;
    }
    return count;
  }
  // The names in the ranking that shows, from the top.
  std::vector<std::string> Ranked() {
    // Inactive rows stay among the children and are passed over. A shown row becomes its name, a
    // space and its value, such as "霍青 等级:28".
    std::vector<std::string> names;
    for (const auto row : Await("rank/page/list/view/Content")->Children()) {
      if (row->IsActive()) names.push_back(TextOf(*row->At("name")).value() + " " + TextOf(*row->At("val")).value());
    }
    return names;
  }
  nlohmann::json StoredSettings() const {
    std::ifstream file(home.Path() / "preferences.json");
    return nlohmann::json::parse(file);
  }
};

TEST_F(Town, APlayerBuysInTheTownShopAndVisitsEachOfItsTabs) {
  const Local::Role& role = EnterGame();
  const int64_t potions = CountOf(role, 101);
  Tap("mainTownBtn");
  Await("shopList/view/con/goods");
  ASSERT_TRUE(StepUntil([&] { return !!FindText("金创药"); }));
  Picture("town-shop");

  TapText("金创药");
  TapText("买5个");
  ASSERT_TRUE(StepUntil([&] { return CountOf(role, 101) == potions + 5; }));
  const auto held = [] {
    int64_t count = 0;
    for (const auto& item : ServerData::GetItemByItemId(101)) count += item->count;
    return count;
  };
  EXPECT_TRUE(StepUntil([&] { return held() == potions + 5; }));
  // What was bought is shown until the player has seen it.
  Await("btnGroup/confirmBtn");
  Picture("items-bought");
  Tap("btnGroup/confirmBtn");

  for (const char* tab : {"驿站", "仓库", "铁匠铺", "神秘人"}) {
    TapText(tab);
    Step(10);
    Picture(std::string("town-") + tab);
  }
  TapText("商店");
  Await("shopList/view/con/goods");
}

TEST_F(Town, TheStoreAndTheGiftPageOpenFromTheBars) {
  EnterGame();
  Tap("topUI/shopBtn");
  Await("gameShop/page/chargeInfo");
  EXPECT_EQ(TextAt("gameShop/page/chargeInfo"), "当前元宝消费:0");
  Picture("store");
  TapText("每日特惠");
  Await("gameShop/page/perDayPage");
  Picture("store-per-day");
  TapText("累计充值");
  Await("gameShop/page/totalCharge");
  Picture("store-total-charge");
  Tap("page/chargeInfo/tips");
  Await("totalDiamond/view/con/tier");
  Picture("store-rewards");
  Tap("gameShop/page/back");
  ASSERT_TRUE(StepUntil([&] { return !Find("gameShop/page"); }));

  Tap("giftBtn");
  ASSERT_TRUE(StepUntil([&] { return !!FindText("锋锐"); }));
  Picture("gifts");
  TapText("防御");
  // Both halves are needed: the new tab's entry has to be there and the old tab's has to be gone.
  ASSERT_TRUE(StepUntil([&] { return !!FindText("铁骨") && !FindText("锋锐"); }));
}

TEST_F(Town, ACodeIsRedeemedOnceAndTheRankingsSwitch) {
  const Local::Role& role = EnterGame();
  const int64_t diamonds = role.info->package->diamondCount;
  Tap("optionBtn");
  Await("option/page/cdKey/val");
  Picture("settings");
  Fill("page/cdKey/val", "JADEGATE");
  Tap("page/cdKey/btn");
  ASSERT_TRUE(StepUntil([&] { return role.info->package->diamondCount == diamonds + 200; }));
  ASSERT_TRUE(StepUntil([&] { return ServerData::diamondCnt() == diamonds + 200; }));
  Tap("btnGroup/confirmBtn");
  // The field still holds the code from the first time, so this sends the same one again.
  Tap("page/cdKey/btn");
  EXPECT_TRUE(AwaitText("激活码已经用过"));

  Tap("page/rankBtn");
  ASSERT_TRUE(StepUntil([&] { return Ranked().size() == 6; }));
  EXPECT_EQ(Ranked().front(), "霍青 等级:28");
  EXPECT_THAT(Ranked(), Contains("李青 等级:" + std::to_string(role.info->level)));
  Picture("rank-level");
  Tap("btnGroup/atkBtn");
  // The number of rows need not change between rankings, so the wait is for a new first row. 万 is
  // ten thousand, which makes 12.3万 stand for 123,000.
  ASSERT_TRUE(StepUntil([&] { return Ranked().front() == "霍青 战斗力:12.3万"; }));
  Tap("btnGroup/goldBtn");
  ASSERT_TRUE(StepUntil([&] { return Ranked().front() == "班小超 杀敌数:1.5万"; }));
  Picture("rank-kills");
  Tap("rank/page/close");
  ASSERT_TRUE(StepUntil([&] { return !Find("rank/page"); }));

  Tap("page/exit");
  EXPECT_TRUE(AwaitText("大侠真的不再玩会儿了嘛?"));
  Picture("quit");
  Tap("btnGroup/noBtn");
  ASSERT_TRUE(StepUntil([&] { return !Find("tipPage/msgWin"); }));
  EXPECT_TRUE(Find("option/page/exit"));
}

TEST_F(Town, ARedPacketAndAWorldNoticeGoOutFromTheSettings) {
  const Local::Role& role = EnterGame();
  const int64_t diamonds = role.info->package->diamondCount;
  Tap("optionBtn");
  Tap("page/hongbao");
  Fill("redSendPage/page/line", "恭喜发财");
  Picture("red-packet");
  Tap("redSendPage/page/ten");
  EXPECT_TRUE(AwaitText("大佬要发红包给全服兄弟们吗?"));
  Tap("btnGroup/yesBtn");
  EXPECT_TRUE(AwaitText("发送成功"));
  // No wait is needed here, since the message of success comes after the server has taken the 10
  // diamonds.
  EXPECT_EQ(role.info->package->diamondCount, diamonds - 10);
  Tap("redSendPage/page/close");

  Tap("page/WorldVoice");
  Await("tipPage/input");
  Picture("world-notice");
  Fill("tipPage/input", "塞外风沙大，同行莫掉队");
  Tap("btnGroup/yesBtn");
  // That is 10 for the packet and 500 for the notice.
  ASSERT_TRUE(StepUntil([&] { return role.info->package->diamondCount == diamonds - 510; }));
  EXPECT_TRUE(AwaitText("李青：塞外风沙大，同行莫掉队"));
}

TEST_F(Town, SettingsChangedByPointerAreStoredAtOnce) {
  EnterGame();
  Tap("optionBtn");
  Await("option/page/closeDrop/switch/on");
  Tap("closeDrop/switch/on");
  Tap("closeDmageText/switch/on");
  Tap("qualitySetting/dropDown");
  TapText("省电模式");
  ASSERT_TRUE(StepUntil([&] { return Device::TargetFrameRate() == 30; }));

  // Read without another step after the frame rate has changed, because storing must not wait for
  // a log out or a quit.
  const nlohmann::json stored = StoredSettings();
  // The value is a string that itself holds JSON, so it is compared as text.
  EXPECT_EQ(stored.at("物品掉落"), R"({"Data":false})");
  EXPECT_EQ(stored.at("dmgTextBtn"), R"({"Data":false})");
  EXPECT_EQ(stored.at("skillEffect"), R"({"Data":true})");
  EXPECT_EQ(stored.at("qualitySet"), R"({"Data":1})");
  // The volume was not touched and must stay out of the file, although skillEffect, untouched as
  // well, is in it as true.
  EXPECT_FALSE(stored.contains("gameVolume"));
}

// What the last run left in the settings, written as the settings store writes it.
class Restarted : public Town {
 protected:
  // The file goes in through the base constructor's callback, because a constructor body here
  // would run only after the whole Journey has been built. The key for autoAttack is left out, so
  // that the test can see its default of on.
  Restarted()
      : Town([](const TempFolder& home) {
          home.Write("preferences.json", nlohmann::json({{"物品掉落", R"({"Data":false})"},
                                                         {"dmgTextBtn", R"({"Data":false})"},
                                                         {"qualitySet", R"({"Data":1})"},
                                                         {"gameVolume", R"({"Data":0.25})"}})
                                             .dump());
        }) {}
};

TEST_F(Restarted, TheSettingsOfTheLastRunAreShownAndApplied) {
  EnterGame();
  EXPECT_EQ(Device::TargetFrameRate(), 30);
  EXPECT_EQ(Device::QualityLevel(), 1);
  EXPECT_FLOAT_EQ(Mixer::MasterVolume(), 0.25f);
  Tap("optionBtn");
  Await("option/page/closeDrop/switch/on");
  EXPECT_EQ(IsOn(*Find("closeDrop/switch/on")), false);
  EXPECT_EQ(IsOn(*Find("closeDmageText/switch/on")), false);
  EXPECT_EQ(IsOn(*Find("autoAttack/switch/on")), true);
  EXPECT_EQ(TextAt("qualitySetting/dropDown/label"), "省电模式");
}

TEST_F(Town, AfterALogOutAnotherAccountSeesNothingOfTheFirstRole) {
  EnterGame("traveller", "李青");
  Tap("optionBtn");
  Await("option/page/cdKey/val");
  // Typed but not sent, and the ranking is opened next, so that the settings page has something of
  // the first role that it could wrongly keep.
  Fill("page/cdKey/val", "FIRSTCODE");
  Tap("page/rankBtn");
  ASSERT_TRUE(StepUntil([&] { return Ranked().size() == 6; }));
  Tap("rank/page/close");
  ASSERT_TRUE(StepUntil([&] { return !Find("rank/page"); }));
  Tap("page/logOut");
  Tap("btnGroup/yesBtn");
  Await("prelogin/loginBtn");
  Picture("logged-out");

  EnterGame("wanderer", "王五");
  EXPECT_EQ(TextAt("nameBtn/name"), "王五");
  EXPECT_FALSE(FindText("李青"));
  Tap("optionBtn");
  Await("option/page/cdKey/val");
  EXPECT_EQ(TextAt("page/cdKey/val"), "");
  EXPECT_FALSE(Find("rank/page"));
  // This has to come before the ranking opens, since the server still ranks the first role: 7 rows
  // now against 6 before.
  EXPECT_FALSE(FindText("李青"));
  Tap("page/rankBtn");
  ASSERT_TRUE(StepUntil([&] { return Ranked().size() == 7; }));
  Picture("settings-second-role");
}

TEST_F(Town, AnAdvertWatchedLongEnoughPaysAndAShortOneDoesNot) {
  // The advert bridge tells of each loaded video at error level.
  AllowErrors("视频加载完成");
  const Local::Role& role = EnterGame();
  const int64_t diamonds = role.info->package->diamondCount;
  Tap("optionBtn");
  Tap("page/adBtn");
  EXPECT_TRUE(AwaitText("当前剩余15次广告,每次获得40元宝"));
  Tap("btnGroup/yesBtn");
  Await("standInAd/close");
  // Closed as soon as it can be, well short of the 15 seconds that the message below speaks of.
  Tap("standInAd/close");
  EXPECT_TRUE(AwaitText("观看时间少于15秒，无法获取奖励"));
  Tap("btnGroup/confirmBtn");

  Tap("page/adBtn");
  Tap("btnGroup/yesBtn");
  Await("standInAd/close");
  Picture("advert");
  Step(50 * 31);
  Tap("standInAd/close");
  ASSERT_TRUE(StepUntil([&] { return role.info->package->diamondCount == diamonds + 40; }));
  // The count goes from 15 to 14 over two adverts, so the one closed early has not used up a turn.
  ASSERT_TRUE(StepUntil([&] { return ServerData::GetRoleData()->leftGoldAdTimes == 14; }));
  EXPECT_EQ(role.info->leftGoldAdTimes, 14);
}

TEST_F(Town, ARewardCodeShowsEveryItemTheServerSentWhenOneIsMissing) {
  server.logic.On<LogicSer::ReqCdKeyReward>(
      LogicSer::MsgId::CdKeyReward, [](Local::Peer& peer, const LogicSer::ReqCdKeyReward&) {
        LogicSer::ResCdKeyReward reply;
        reply.list = peer.GetRole().Exchange({}, {Local::NewItem(101, 2), Local::NewItem(103, 3)});
        // The list becomes two of 101, a null, and three of 103. With the null in the middle, a
        // client that stopped at it would show one item and lose the other.
        reply.list.insert(reply.list.begin() + 1, nullptr);
        return reply;
      });
  const Local::Role& role = EnterGame();
  const int64_t potions = CountOf(role, 101);
  Tap("optionBtn");
  Fill("page/cdKey/val", "JADEGATE");
  Tap("page/cdKey/btn");
  AwaitText("获得奖励");
  const auto shownCells = [] {
    const auto cells = Find("itemList/view/con")->Children();
    return std::ranges::count_if(cells, [](const auto& cell) { return cell->IsActive(); });
  };
  EXPECT_TRUE(StepUntil([&] { return shownCells() == 2; }));
  // A few more frames after the count is right, so that a cell turning up late for the null would
  // still be noticed.
  Step(5);
  Picture("reward-code-items");
  EXPECT_EQ(shownCells(), 2);
  int64_t held = 0;
  for (const auto& item : ServerData::GetItemByItemId(101)) held += item->count;
  EXPECT_EQ(held, potions + 2);
  EXPECT_EQ(ServerData::GetItemByItemId(103).size(), 1u);
}

TEST_F(Town, AStoreRewardOpensTheItemDialog) {
  EnterGame();
  Tap("topUI/shopBtn");
  Tap("page/chargeInfo/tips");
  const Handle<Node> rewards = Await("totalDiamond/view/con/tier/item/Viewport/Content");
  // The content node can be there before its cells are filled, so the tap waits for an active
  // first one.
  ASSERT_TRUE(StepUntil([&] { return rewards->ChildCount() > 0 && rewards->ChildAt(0)->IsActive(); }));
  Tap(rewards->ChildAt(0));
  ASSERT_TRUE(StepUntil([] { return ItemShow::GetInstance()->GetNode()->IsActive(); }));
  Picture("store-reward-dialog");
  EXPECT_NE(TextAt("itemShow/view/Viewport/Content/card/nameString"), "");
}

// The tiers are marked by what the role has spent, which changes while the store is closed.
TEST_F(Town, TheStoreMarksItsTiersByWhatHasBeenSpentWhenItOpensAgain) {
  EnterGame();
  // Gives false as well when there is no mark to be found, so it can be polled while the store is
  // still opening.
  const auto firstTierTaken = [] {
    const Handle<Node> reward = Find("totalDiamond/view/con/tier/item/Viewport/Content/itemSlot/takeMark");
    return reward && reward->IsActiveInTree();
  };
  Tap("topUI/shopBtn");
  Tap("page/chargeInfo/tips");
  Await("totalDiamond/view/con/tier");
  // A mark that came late would slip past the check below, so the page gets ten frames to settle.
  Step(10);
  EXPECT_FALSE(firstTierTaken());
  Tap("gameShop/page/back");
  ASSERT_TRUE(StepUntil([&] { return !Find("gameShop/page"); }));

  // Spends 20 diamonds on the server's side while the store is closed. The first list is what the
  // role gives and the second, empty here, what it gets.
  Local::Exchange(*server.logic.Peers().at(0), {Local::NewItem(Local::kDiamonds, 20)}, {});
  // The client has to know of the spending before the store opens, so that the mark comes from the
  // opening itself and not from news arriving while the page shows.
  ASSERT_TRUE(StepUntil([] { return ServerData::GetRoleData()->diamondUseCnt == 20; }));
  Tap("topUI/shopBtn");
  EXPECT_TRUE(StepUntil(firstTierTaken));
  Picture("store-rewards-after-spending");
}

}  // namespace
