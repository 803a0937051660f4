/*
 * Awake wires the settings page's controls to their handlers, and fetches the connection first
 * because those handlers send through it. The volume, switch and quality controls share one
 * pattern: read the stored value, show it silently, then store what the player changes. The
 * account actions check their input, some ask for confirmation, and each then sends a request
 * whose reply brings a tip, items or a lower advert count. Callbacks that run later hold a handle
 * to the page or their own copy of the connection.
 */
#include "screens/town/option_page.h"

#include <fmt/format.h>

#include "engine/core/describe.h"
#include "engine/core/utf8.h"
#include "engine/device/device.h"
#include "engine/sound/mixer.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "foundation/buttons.h"
#include "foundation/event_center.h"
#include "foundation/lookup.h"
#include "net/logic_service.h"
#include "net/mend_records.h"
#include "net/player_cache.h"
#include "net/ports.h"
#include "net/server_data.h"
#include "screens/account/login.h"
#include "screens/town/rank.h"
#include "ui/tips/tips_manager.h"
#include "ui/ui_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;
using namespace LogicSer;
using EventCenter::EM;

namespace {

// Saved settings are found by these names and by those in kSwitches, so renaming one leaves the
// value stored under the old name unread.
constexpr const char* kVolumeKey = "gameVolume";
constexpr const char* kQualityKey = "qualitySet";
// Both limits are inclusive and are compared with Utf8::Length, not the string's byte size: a line
// of 50 Chinese characters passes though it takes 150 bytes, and one of 51 is refused.
constexpr size_t kLongestCode = 100;
constexpr size_t kLongestLine = 50;
constexpr int32_t kDailyAdverts = 15;
constexpr const char* kTooLong = "写作文呢？兄弟？";

// The display switches: the key each is stored under and where its toggle is.
constexpr std::pair<const char*, const char*> kSwitches[] = {
    {"物品掉落", "page/closeDrop/switch/on"},        {"skillEffect", "page/closeSkillEffect/switch/on"},
    {"dmgTextBtn", "page/closeDmageText/switch/on"}, {"自动反击", "page/autoAttack/switch/on"},
    {"掉落文字", "page/dropText/switch/on"},
};

void ApplyQuality(int32_t choice) {
  const bool best = choice == OptionPage::Best;
  Device::SetQualityLevel(best ? Device::kHighestQuality : 1);
  Device::SetTargetFrameRate(best ? 60 : 30);
}

void Succeeded() { ExtentOfTips::Fly("发送成功", kYellow); }

}  // namespace

void OptionPage::Awake() {
  net = LogicService::GetInstance()->net;
  const Handle<Node> page = GetNode()->At("page");

  Utils::ButtonEvent(page->At("logOut"),
                     [self = Handle(this)] { ExtentOfTips::Confirm("确定是否返回登录", [self] { self->LogOut(); }); });

  // Rank's own request for levels sits in its Start, so asking here as well brings a fresh list
  // with each tap.
  Utils::ButtonEvent(page->At("rankBtn"), [self = Handle(this)] {
    const Handle<Node> rank = self->GetNode()->At("rank");
    self->net->SendAndListen<ReqRanKList, ResRanKList>(
        MsgId::RankList, [](ReqRanKList& req) { req.rankType = static_cast<int32_t>(Rank::RankType::Level); },
        [ranking = rank->GetComponent<Rank>()](const Ref<ResRanKList>& reply) { ranking->ShowLevels(reply); });
    rank->SetActive(true);
  });
  Utils::ButtonEvent(page->At("cdKey/btn"), [self = Handle(this)] { self->RedeemCode(); });
  Utils::ButtonEvent(page->At("exit"), ServerData::QuitGame);

  BindSound();
  BindSwitches();
  BindQuality();

  // This resets only the local role record and sends nothing. Without a role there is no count to
  // reset.
  EM::Singleton().Add(EventCenter::EType::ZeroTime_Out, this, [] {
    if (const Ref<AccountInfo> role = ServerData::GetRoleData()) role->leftGoldAdTimes = kDailyAdverts;
  });
  // BindRedPackets fills redPage, which the game-entered handler below and sendHongBao both read,
  // so it has to run before either of them can.
  BindRedPackets();
  Utils::ButtonEvent(page->At("adBtn"), [self = Handle(this)] { self->WatchAdvert(); });
  Utils::ButtonEvent(page->At("WorldVoice"), [self = Handle(this)] { self->SendWorldNotice(); });

  // What one player typed is not shown to the next.
  EM::Singleton().Add(UIManager::kGameEntered, this, [self = Handle(this)] {
    self->redPage->SetActive(false);
    Utils::FindType<InputField>(self->redPage, "page/line")->SetTextSilently("");
    Utils::FindType<InputField>(self->GetNode(), "page/cdKey/val")->SetTextSilently("");
  });
}

// With no stored volume the mixer starts at 1, the slider's maximum. The slider is then set from
// what the mixer reports, and its listener is added last, so that setting up the page stores
// nothing.
void OptionPage::BindSound() {
  const Handle<Slider> slider = Utils::FindType<Slider>(GetNode(), "page/closeSound/sound");
  slider->SetMin(0);
  slider->SetMax(1);
  Mixer::SetMasterVolume(PlayerCache::HasKey(kVolumeKey) ? PlayerCache::RestoreSetting<float>(kVolumeKey) : 1.0f);
  slider->SetValueSilently(Mixer::MasterVolume());
  slider->onValueChanged.Add([](float volume) {
    Mixer::SetMasterVolume(volume);
    PlayerCache::StoreSetting(kVolumeKey, volume);
  });
}

// The damage-text switch is stored like the others, so that what it shows is what the player chose.
void OptionPage::BindSwitches() {
  for (const auto& [key, path] : kSwitches) {
    // A switch that was never stored counts as on. Writing that default now means the read below
    // finds a value under the key.
    if (!PlayerCache::HasKey(key)) PlayerCache::StoreSetting(key, true);
    const Handle<Toggle> toggle = Utils::FindType<Toggle>(GetNode(), path);
    toggle->SetOnSilently(PlayerCache::RestoreSetting<bool>(key));
    toggle->onValueChanged.Add([key = std::string(key)](bool on) { PlayerCache::StoreSetting(key, on); });
  }
}

void OptionPage::BindQuality() {
  // The stored choice and later picks both go through this member, so it must be filled before the
  // call below: calling an empty std::function throws.
  set = ApplyQuality;
  const Handle<Dropdown> choice = Utils::FindType<Dropdown>(GetNode(), "page/qualitySetting/dropDown");
  // The listener stores the picked index as it is, so this order must match Quality: index 0 is
  // Best and index 1 is PowerSaving.
  choice->SetOptions({"高效模式", "省电模式"});
  const int32_t stored = PlayerCache::RestoreSetting<int32_t>(kQualityKey);
  set(stored);
  // A stray stored value such as 7 shows as PowerSaving, in line with ApplyQuality, which gave it
  // level 1 and 30 frames. The stored 7 stays until the player picks again.
  choice->SetValueSilently(stored == Best ? Best : PowerSaving);
  choice->onValueChanged.Add([self = Handle(this)](int index) {
    PlayerCache::StoreSetting(kQualityKey, index);
    self->set(index);
  });
}

void OptionPage::RedeemCode() {
  const std::string code = Utils::FindType<InputField>(GetNode(), "page/cdKey/val")->GetText();
  if (code.empty() || Utf8::Length(code) > kLongestCode) return ExtentOfTips::Fly("无效激活码");

  // This borrows `code` by reference, so it may only run before RedeemCode returns. The reply
  // handler, which runs later, captures nothing.
  const auto fill = [&](ReqCdKeyReward& req) { req.key = code; };
  net->SendAndListen<ReqCdKeyReward, ResCdKeyReward>(MsgId::CdKeyReward, fill, [](const Ref<ResCdKeyReward>& reply) {
    const auto items = Mended(reply->list);
    ServerData::ReadItemChange(items);
    NetPorts::Get().showItems(items, "获得奖励");
  });
}

void OptionPage::BindRedPackets() {
  redPage = GetNode()->At("redSendPage");
  Utils::HideOnClick(redPage->At("bg"), redPage);
  Utils::HideOnClick(redPage->At("page/close"), redPage);
  Utils::ButtonEvent(GetNode()->At("page/hongbao"), [page = redPage] { page->SetActive(true); });
  constexpr std::pair<const char*, int32_t> kShares[] = {{"page/ten", 10}, {"page/fivty", 100}, {"page/hundred", 1000}};
  for (const auto& [button, count] : kShares) {
    Utils::ButtonEvent(redPage->At(button), [self = Handle(this), shares = count] { self->sendHongBao(shares); });
  }
}

void OptionPage::sendHongBao(int32_t cnt) {
  const std::string blessing = Utils::FindType<InputField>(redPage, "page/line")->GetText();
  if (blessing.empty()) return ExtentOfTips::Fly("请输入祝福语");
  if (Utf8::Length(blessing) > kLongestLine) return ExtentOfTips::Fly(kTooLong);

  // The blessing and the count are copied into the callback because the answer may come after this
  // method has returned. Editing the field meanwhile does not change what is sent.
  TipsManager::GetInstance().Confirm("大佬要发红包给全服兄弟们吗?", [net = net, blessing, cnt] {
    const auto fill = [&](ReqSendRedProfit& req) {
      req.msg = blessing;
      req.cnt = cnt;
    };
    net->SendAndListen<ReqSendRedProfit, ResSendRedProfit>(MsgId::SendRedProfit, fill,
                                                           [](const auto&) { Succeeded(); });
  });
}

void OptionPage::SendWorldNotice() {
  // Returns true only once a request has gone out. An empty line gives false with no tip, and a
  // line over the limit gives false with one.
  const auto send = [net = net](const std::string& line) {
    if (line.empty()) return false;
    if (Utf8::Length(line) > kLongestLine) {
      ExtentOfTips::Fly(kTooLong);
      return false;
    }
    net->SendAndListen<ReqSendGameLineNotice, ResSendGameLineNotice>(
        MsgId::SendGameLineNotice, [&](ReqSendGameLineNotice& req) { req.line = line; },
        [](const auto&) { Succeeded(); });
    return true;
  };
  TipsManager::GetInstance().InputWindows("发送一次扣除500元宝", "请输入要传的话：", send);
}

void OptionPage::WatchAdvert() {
  const Ref<AccountInfo> role = ServerData::GetRoleData();
  if (!role || role->leftGoldAdTimes <= 0) return ExtentOfTips::Fly("次数不足");

  const std::string question =
      fmt::format("当前剩余{}次广告,每次获得40元宝\n广告观看时间必须超过15秒才能领取奖励", role->leftGoldAdTimes);
  ExtentOfTips::Confirm(question, [net = net] {
    // An advert watched for 14,999 ms is refused and one of 15,000 ms is reported to the server.
    // The local count falls only when the reply arrives, so an advert cut short leaves it as it
    // was.
    const auto watched = [net](int32_t millis) {
      if (millis < kShortestAdvertMs) return ExtentOfTips::Alert("观看时间少于15秒，无法获取奖励");
      net->SendAndListen<ReqWatchAd, ResWatchAd>(MsgId::WatchAd, [](const auto&) {
        // The role may have been sent again while the advert ran, with any count at all.
        const Ref<AccountInfo> role = ServerData::GetRoleData();
        if (role && role->leftGoldAdTimes > 0) --role->leftGoldAdTimes;
      });
    };
    UIManager::GetInstance()->GetAd(watched, [](const std::string& error) { ExtentOfTips::Alert(error); });
  });
}

void OptionPage::LogOut() { Login::BackToLogin(); }

DESCRIBE(OptionPage) { type.Method("sendHongBao", &OptionPage::sendHongBao); }
