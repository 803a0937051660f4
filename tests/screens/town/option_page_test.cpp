/*
 * Drives the options screen through its widgets and checks three kinds of result: what is stored,
 * what takes effect on the device and the mixer, and what is sent to the server. Tests of stored
 * choices write them before Wake(), because the screen applies them as it opens. Text limits are
 * probed with Units() just at and just past the limit. The later tests answer requests as the
 * server and raise events such as the daily reset and the entry of a new role.
 */
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "engine/sound/mixer.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "foundation/event_center.h"
#include "net/player_cache.h"
#include "net/ports.h"
#include "net/server_data.h"
#include "screens/town/on_town.h"
#include "ui/ui_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;
using namespace LogicSer;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Pairs the key under which a switch is stored with the path of its toggle.
constexpr const char* kSwitches[][2] = {
    {"物品掉落", "page/closeDrop/switch/on"},        {"skillEffect", "page/closeSkillEffect/switch/on"},
    {"dmgTextBtn", "page/closeDmageText/switch/on"}, {"自动反击", "page/autoAttack/switch/on"},
    {"掉落文字", "page/dropText/switch/on"},
};

std::string Units(size_t count) {
  std::string text;
  // Mixes characters of one and three UTF-8 bytes, each a single UTF-16 unit: Units(3) is "a福a".
  // Units(100) takes 200 bytes, so a limit that counted bytes would refuse it.
  for (size_t i = 0; i < count; ++i) text += i % 2 ? "福" : "a";
  return text;
}

struct Options : OnTown {
  Handle<Node> page;

  void Wake() { page = Open("prefab/option/option"); }
  bool SwitchOn(const char* path) const { return page->At(path)->GetComponent<Toggle>()->IsOn(); }
  void Type(const char* path, const std::string& text) const {
    page->At(path)->GetComponent<InputField>()->SetText(text);
  }
};

TEST_F(Options, AFirstRunStoresOnlyTheSwitchesAndAppliesTheBestQualityAndFullVolume) {
  // These values differ from the ones expected below, so the checks pass only if the screen really
  // applies its defaults.
  Device::SetQualityLevel(1);
  Device::SetTargetFrameRate(30);
  Mixer::SetMasterVolume(0.2f);
  Wake();

  for (const auto& [key, path] : kSwitches) {
    EXPECT_EQ(Preferences::GetString(key), R"({"Data":true})") << key;
    EXPECT_TRUE(SwitchOn(path)) << key;
  }
  // Volume and quality take effect without being stored; just the switches are written on a first
  // run.
  EXPECT_FALSE(PlayerCache::HasKey("gameVolume"));
  EXPECT_FALSE(PlayerCache::HasKey("qualitySet"));
  EXPECT_EQ(std::pair(Device::QualityLevel(), Device::TargetFrameRate()), std::pair(5, 60));
  EXPECT_EQ(Mixer::MasterVolume(), 1.0f);
  EXPECT_EQ(page->At("page/closeSound/sound")->GetComponent<Slider>()->GetValue(), 1.0f);
  EXPECT_EQ(page->At("page/qualitySetting/dropDown")->GetComponent<Dropdown>()->GetValue(), 0);
  Picture("settings");
}

TEST_F(Options, StoredChoicesAreShownAndAppliedWithoutBeingRewritten) {
  PlayerCache::StoreSetting("物品掉落", false);
  PlayerCache::StoreSetting("dmgTextBtn", false);
  PlayerCache::StoreSetting("gameVolume", 0.25f);
  // Beyond the choices on offer: the dropdown shows 1 and the saving mode applies, yet the stored
  // 7 stays as it was.
  PlayerCache::StoreSetting("qualitySet", 7);
  Wake();

  EXPECT_FALSE(SwitchOn("page/closeDrop/switch/on"));
  EXPECT_FALSE(SwitchOn("page/closeDmageText/switch/on"));
  // Has no stored value, so it falls back to on.
  EXPECT_TRUE(SwitchOn("page/autoAttack/switch/on"));
  EXPECT_EQ(Mixer::MasterVolume(), 0.25f);
  // Any choice but the first saves power.
  EXPECT_EQ(std::pair(Device::QualityLevel(), Device::TargetFrameRate()), std::pair(1, 30));
  EXPECT_EQ(page->At("page/qualitySetting/dropDown")->GetComponent<Dropdown>()->GetValue(), 1);
  EXPECT_EQ(PlayerCache::RestoreSetting<int32_t>("qualitySet"), 7);
  EXPECT_EQ(PlayerCache::RestoreSetting<float>("gameVolume"), 0.25f);
}

TEST_F(Options, EveryChangeIsStoredAndTakesEffectAtOnce) {
  Wake();
  for (const auto& [key, path] : kSwitches) {
    Tap(page->At(path));
    // Nothing was stored beforehand, so each switch starts on and one tap turns it off.
    EXPECT_FALSE(PlayerCache::RestoreSetting<bool>(key)) << key;
  }
  page->At("page/qualitySetting/dropDown")->GetComponent<Dropdown>()->SetValue(1);
  EXPECT_EQ(PlayerCache::RestoreSetting<int32_t>("qualitySet"), 1);
  EXPECT_EQ(std::pair(Device::QualityLevel(), Device::TargetFrameRate()), std::pair(1, 30));
  page->At("page/closeSound/sound")->GetComponent<Slider>()->SetValue(0.5f);
  EXPECT_EQ(PlayerCache::RestoreSetting<float>("gameVolume"), 0.5f);
  EXPECT_EQ(Mixer::MasterVolume(), 0.5f);
}

TEST_F(Options, ARewardCodeIsSentUpToItsLimitAndItsItemsGoIntoTheBag) {
  std::vector<std::string> shown;
  NetPorts::Get().showItems = [&](const auto& items, const std::string& line) {
    // Records the number of entries, not their counts: one entry of three pieces gives "获得奖励 1".
    shown.push_back(line + " " + std::to_string(items.size()));
  };
  Wake();
  // Neither an empty code nor one of 101 units is sent; a request for either would reach the peer
  // ahead of the valid one.
  for (const std::string& code : {std::string(), Units(101)}) {
    Type("page/cdKey/val", code);
    Tap(page->At("page/cdKey/btn"));
    EXPECT_THAT(FloatingLines(), ElementsAre("无效激活码"));
    // Lets the line vanish, so that the next round finds exactly one again.
    StepSeconds(3);
  }

  Type("page/cdKey/val", Units(100));
  Tap(page->At("page/cdKey/btn"));
  EXPECT_EQ(server.Expect<ReqCdKeyReward>(MsgId::CdKeyReward)->key, Units(100));
  ResCdKeyReward reply;
  const auto item = reply.list.emplace_back(MakeRef<Item>());
  // The same number serves as item id and unique id; the bag is searched by the item id below.
  item->itemId = item->itemUUID = 103;
  item->count = 3;
  Answer(MsgId::CdKeyReward, reply);
  EXPECT_THAT(shown, ElementsAre("获得奖励 1"));
  EXPECT_EQ(ServerData::GetItemByItemId(103).at(0)->count, 3);
}

TEST_F(Options, ARedPacketNeedsABlessingOfAtMostFiftyUnitsAndAYes) {
  Wake();
  Tap(page->At("page/hongbao"));
  ASSERT_TRUE(page->At("redSendPage")->IsActive());

  // Refusal comes before the question, so no window may open for these.
  const std::pair<std::string, const char*> refused[] = {{"", "请输入祝福语"}, {Units(51), "写作文呢？兄弟？"}};
  for (const auto& [blessing, line] : refused) {
    Type("redSendPage/page/line", blessing);
    Tap(page->At("redSendPage/page/fivty"));
    EXPECT_THAT(FloatingLines(), ElementsAre(line));
    EXPECT_THAT(Shown("tipPage"), IsEmpty());
    StepSeconds(3);
  }

  Type("redSendPage/page/line", Units(50));
  Picture("red_packet");
  Tap(page->At("redSendPage/page/fivty"));
  EXPECT_EQ(WindowLine(), "大佬要发红包给全服兄弟们吗?");
  TapYes();
  const auto request = server.Expect<ReqSendRedProfit>(MsgId::SendRedProfit);
  // All 50 units arrive whole, and the count of 100 is set by the button tapped, not typed.
  EXPECT_EQ(request->msg, Units(50));
  EXPECT_EQ(request->cnt, 100);
  ResSendRedProfit reply;
  reply.succeed = true;
  Answer(MsgId::SendRedProfit, reply);
  EXPECT_THAT(FloatingLines(), ElementsAre("发送成功"));

  Tap(page->At("redSendPage/page/close"));
  EXPECT_FALSE(page->At("redSendPage")->IsActive());
}

TEST_F(Options, AWorldNoticeKeepsItsWindowOpenUntilItsTextFits) {
  Wake();
  Tap(page->At("page/WorldVoice"));
  EXPECT_EQ(WindowLine(), "发送一次扣除500元宝");
  // Held from the start, so it can still be asked whether it is active after it has closed.
  const Handle<Node> window = Shown("tipPage").back();
  const auto send = [&](const std::string& text) {
    window->At("input")->GetComponent<InputField>()->SetText(text);
    TapYes();
  };

  // An empty text keeps the window open without a word, while one that is too long also gets a
  // line.
  send("");
  EXPECT_TRUE(window->IsActive());
  EXPECT_THAT(FloatingLines(), IsEmpty());
  send(Units(51));
  EXPECT_TRUE(window->IsActive());
  EXPECT_THAT(FloatingLines(), ElementsAre("写作文呢？兄弟？"));
  send(Units(50));
  EXPECT_FALSE(window->IsActive());
  EXPECT_EQ(server.Expect<ReqSendGameLineNotice>(MsgId::SendGameLineNotice)->line, Units(50));
  Answer(MsgId::SendGameLineNotice, ResSendGameLineNotice());
  // The refusal from before may still be floating, since no time was stepped in between, so the
  // list may hold more than this line.
  EXPECT_THAT(FloatingLines(), testing::Contains("发送成功"));
}

TEST_F(Options, WithoutAdvertsLeftTheButtonOnlySaysSoUntilTheDailyReset) {
  Wake();
  // Set after the screen has opened: the tap reads the current count, not one kept from the
  // opening.
  role->leftGoldAdTimes = 0;
  Tap(page->At("page/adBtn"));
  EXPECT_THAT(FloatingLines(), ElementsAre("次数不足"));
  EXPECT_THAT(Shown("tipPage"), IsEmpty());

  EventCenter::EM::Singleton().Invoke(EventCenter::EType::ZeroTime_Out);
  EXPECT_EQ(role->leftGoldAdTimes, 15);
  Tap(page->At("page/adBtn"));
  EXPECT_EQ(WindowLine(), "当前剩余15次广告,每次获得40元宝\n广告观看时间必须超过15秒才能领取奖励");
}

TEST_F(Options, TheNextRoleFindsNothingThatTheLastOneTypedOrOpened) {
  Wake();
  Type("page/cdKey/val", "JADEGATE");
  Tap(page->At("page/hongbao"));
  Type("redSendPage/page/line", "恭喜发财");
  Tap(page->At("redSendPage/page/close"));
  Tap(page->At("page/rankBtn"));
  // This first tap leads to two ranking requests. Both are taken here, or a leftover would stand
  // in for the one expected after the role changes.
  for (int i = 0; i < 2; ++i) server.Expect<ReqRanKList>(MsgId::RankList);
  ResRanKList ranking;
  // One entry is enough to show the first row, which the new role must not see.
  ranking.rankList.push_back(MakeRef<RankBean>());
  Answer(MsgId::RankList, ranking);
  // It was closed above, so it is opened again to give the event something to close.
  page->At("redSendPage")->SetActive(true);

  EventCenter::EM::Singleton().Invoke(UIManager::kGameEntered);
  EXPECT_FALSE(page->At("rank")->IsActive());
  EXPECT_FALSE(page->At("redSendPage")->IsActive());
  EXPECT_EQ(page->At("page/cdKey/val")->GetComponent<InputField>()->GetText(), "");
  EXPECT_EQ(page->At("redSendPage/page/line")->GetComponent<InputField>()->GetText(), "");
  Tap(page->At("page/rankBtn"));
  server.Expect<ReqRanKList>(MsgId::RankList);
  // The new request has not been answered, so a visible row could only be left from the last role.
  EXPECT_FALSE(page->At("rank/page/list/view/Content")->ChildAt(0)->IsActive());
}

}  // namespace
