/*
 * Plays adverts with no network behind them: timers answer a load, and a panel counts the video
 * down. StartLoading tells of the load and, after a second delay, sets the flag without which Open
 * does nothing. Open builds the panel, whose component calls Advert::Tick on each update until the
 * video is over. The kit's calls reach the listener through Tell. Timers, component and detail
 * buttons hold the advert weakly; the close button holds it strongly, so Closed is still told
 * after the bridge has dropped the advert at VideoCompleted.
 */
#include "ui/ads/stand_in_kit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "content/resources_loader.h"
#include "engine/core/clock.h"
#include "engine/core/describe.h"
#include "engine/draw/text.h"
#include "engine/scene/frame.h"
#include "foundation/buttons.h"
#include "foundation/clocks.h"
#include "foundation/lookup.h"
#include "foundation/updateable.h"
#include "net/logic_service.h"
#include "net/server_address.h"

using namespace Engine;

namespace {

constexpr float kAnswerSeconds = 0.2f;
// Counted from the answer, so a load that succeeds tells VideoCached about 0.8 seconds after it
// began.
constexpr float kDownloadSeconds = 0.6f;

// Without a logic service or a connection the answer is no, and loads fail.
bool OnLocalServer() {
  const Handle<LogicService> logic = LogicService::GetInstance();
  return logic && logic->net && ServerAddress{logic->net->Addr, logic->net->Port}.IsLoopback();
}

void Later(float seconds, Action action) { Updateable::RunCoroutine(Utils::Invoker(std::move(action), seconds)); }

class Advert;

// The panel of one advert that shows. It counts the video down while the game runs.
class StandInPanel final : public Component {
 public:
  std::weak_ptr<Advert> advert;
  float secondsLeft = 0;
  // By the clock that the game measures the watched time with.
  int64_t shownAtMillis = 0;
  bool completed = false;
  bool paused = false;

 private:
  void Update() override;
  void OnApplicationPause(bool paused) override;
};

// Must be owned by a shared_ptr, as NewInterstitial makes it: Tell and Open call shared_from_this,
// which throws otherwise.
class Advert final : public AdKit::Interstitial, public std::enable_shared_from_this<Advert> {
 public:
  Advert(std::string placement, float videoSeconds, int64_t rewardMillis)
      : _placement(std::move(placement)), _videoSeconds(videoSeconds), _rewardMillis(rewardMillis) {}

  void SetListener(std::shared_ptr<AdKit::Listener> listener) override { _listener = std::move(listener); }
  void SetVideoOptions(const AdKit::VideoOptions& options) override { _options = options; }
  void Load() override { StartLoading(); }
  void LoadFullScreen() override { StartLoading(); }
  void Show() override { Open(); }
  void ShowFullScreen() override { Open(); }

  // Each call holds the advert, which the listener may drop.
  template <class Call>
  void Tell(Call call) {
    const auto self = shared_from_this();
    // The copy keeps the listener alive through the call, even if the call sets another one or
    // drops the advert. With no listener set, nothing is told.
    if (const auto listener = _listener) call(*listener);
  }

  void Tick(StandInPanel& panel);

 private:
  void StartLoading();
  void Open();
  void WireDetail(Handle<Node> panel);
  std::string CountdownLine(const StandInPanel& panel) const;
  // When that line next changes.
  Clock::Duration NextCountdownLine(const StandInPanel& panel) const;
  void Close(Handle<Node> panel);
  float VideoSeconds() const;

  std::string _placement;
  float _videoSeconds;
  int64_t _rewardMillis;
  std::shared_ptr<AdKit::Listener> _listener;
  AdKit::VideoOptions _options;
  // True from VideoCached until the advert opens or loads again, so one load pays for one showing.
  bool _loaded = false;
};

void Advert::StartLoading() {
  _loaded = false;
  // Weak, so that an advert dropped or replaced while it loads falls silent instead of answering
  // late.
  const std::weak_ptr<Advert> weak = weak_from_this();
  Later(kAnswerSeconds, [weak] {
    const auto self = weak.lock();
    if (!self) return;
    // The server is looked at when the answer falls due, not when the load was asked for, and this
    // failure comes before that of an empty placement.
    if (!OnLocalServer()) return self->Tell([](auto& l) { l.Failed({"此处没有可以播放的广告", 40020}); });
    if (self->_placement.empty()) return self->Tell([](auto& l) { l.Failed({"广告位不存在", 40004}); });
    self->Tell([](auto& l) { l.Loaded(); });
    self->Tell([](auto& l) { l.VideoInitialised(); });
    self->Tell([](auto& l) { l.VideoLoading(); });
    Later(kDownloadSeconds, [weak] {
      const auto advert = weak.lock();
      if (!advert) return;
      advert->_loaded = true;
      advert->Tell([](auto& l) { l.VideoCached(); });
    });
  });
}

// A bound of 0 means none. The longest is applied last and wins over the shortest. With the
// full-screen bounds of 30 and 60, a video of 15 seconds becomes 30 and one of 90 becomes 60.
float Advert::VideoSeconds() const {
  float seconds = _videoSeconds;
  if (_options.minSeconds > 0) seconds = std::max(seconds, static_cast<float>(_options.minSeconds));
  if (_options.maxSeconds > 0) seconds = std::min(seconds, static_cast<float>(_options.maxSeconds));
  return seconds;
}

void Advert::Open() {
  if (!_loaded) return;
  const Handle<Node> prefab = ResourcesLoader::LoadPrefab("ads/standInAd");
  const Handle<Node> canvas = Utils::GetCanvas();
  if (!prefab || !canvas) return Tell([](auto& l) { l.VideoFailed(); });
  // Cleared only once the prefab and the canvas are there, so an advert that failed to open can be
  // shown again without another load.
  _loaded = false;

  const Handle<Node> panel = prefab->Instantiate(canvas);
  Utils::SetOnTop(panel);
  const Handle<StandInPanel> player = panel->AddComponent<StandInPanel>();
  player->advert = weak_from_this();
  player->secondsLeft = VideoSeconds();
  player->shownAtMillis = Utils::CurTimeOfMills();
  // Writes the first countdown line at once instead of leaving the prefab's text until the first
  // update. It reads the fields set above, so it must follow them.
  Tick(*player);
  // This strong hold keeps the advert alive while its panel shows. With a weak one, the bridge's
  // reset at VideoCompleted would end the advert, and closing would report no watched time.
  Utils::ButtonEvent(panel->At("close"), [self = shared_from_this(), panel] { self->Close(panel); });
  WireDetail(panel);

  Tell([](auto& l) { l.Shown(); });
  Tell([](auto& l) { l.Exposed(); });
  Tell([](auto& l) { l.VideoStarted(); });
}

void Advert::WireDetail(Handle<Node> panel) {
  const Handle<Node> detail = panel->At("detail");
  detail->SetActive(false);
  const std::weak_ptr<Advert> weak = weak_from_this();
  // Takes a pointer to a listener's method, so that each button names the call it makes. Once the
  // advert is gone the buttons tell nothing.
  const auto tell = [weak](void (AdKit::Listener::*call)()) {
    if (const auto self = weak.lock()) self->Tell([call](auto& l) { (l.*call)(); });
  };
  Utils::ButtonEvent(panel->At("video"), [tell, detail] {
    tell(&AdKit::Listener::Clicked);
    detail->SetActive(true);
    tell(&AdKit::Listener::DetailShown);
  });
  Utils::ButtonEvent(detail->At("goBtn"), [tell] { tell(&AdKit::Listener::LeftApplication); });
  Utils::ButtonEvent(detail->At("backBtn"), [tell, detail] {
    detail->SetActive(false);
    tell(&AdKit::Listener::DetailClosed);
  });
}

void Advert::Close(Handle<Node> panel) {
  // A panel that is already gone is not reported as closed again.
  if (!panel) return;
  panel->Destroy();
  Tell([](auto& l) { l.Closed(); });
}

// The first line says when the reward is earned, which comes before the end of the video.
std::string Advert::CountdownLine(const StandInPanel& panel) const {
  if (panel.completed) return "视频已播完，可以关闭了";
  // Follows the clock and not the countdown, so the wait for the reward goes on while the game is
  // paused, though secondsLeft stands still.
  const int64_t rewardLeft = _rewardMillis - (Utils::CurTimeOfMills() - panel.shownAtMillis);
  // Rounds up, so that the line never says 0 while a wait remains: 17500 ms left reads 18, and 1
  // ms reads 1.
  if (rewardLeft > 0) return fmt::format("{} 秒后可领取奖励", (rewardLeft + 999) / 1000);
  return fmt::format("已可领取奖励，视频还剩 {} 秒", static_cast<int>(std::ceil(panel.secondsLeft)));
}

// At each whole second of the video, and of the wait for the reward while it lasts.
Clock::Duration Advert::NextCountdownLine(const StandInPanel& panel) const {
  // The time to the next lower whole second: 12.3 left gives 12.3 - 13 + 1 = 0.3, and exactly 12
  // gives a full second.
  double seconds = panel.secondsLeft - std::ceil(panel.secondsLeft) + 1;
  const int64_t rewardLeft = _rewardMillis - (Utils::CurTimeOfMills() - panel.shownAtMillis);
  // The same for the reward, in milliseconds: 17500 left gives 17499 % 1000 + 1 = 500, half a
  // second, and 17000 gives 1000. The sooner of the two changes wins.
  if (rewardLeft > 0) seconds = std::min(seconds, static_cast<double>((rewardLeft - 1) % 1000 + 1) / 1000);
  return Clock::After(seconds);
}

void Advert::Tick(StandInPanel& panel) {
  panel.GetNode()->At("video/countdown")->GetComponent<Text>()->SetText(CountdownLine(panel));
  if (!panel.completed && panel.secondsLeft > 0) RequestFrameBy(NextCountdownLine(panel));
  if (panel.completed || panel.secondsLeft > 0) return;
  // Set before the inner Tick, which then writes the closing line and returns at the test above.
  // It also stops Update, so VideoCompleted is told once.
  panel.completed = true;
  Tick(panel);
  Tell([](auto& l) { l.VideoCompleted(); });
}

void StandInPanel::Update() {
  const auto shown = advert.lock();
  if (!shown || paused || completed) return;
  // Stops at exactly 0, the value at which Tick takes the video as over.
  secondsLeft = std::max(0.0f, secondsLeft - Clock::DeltaSeconds());
  shown->Tick(*this);
}

void StandInPanel::OnApplicationPause(bool pausing) {
  paused = pausing;
  // Told on going to the background only, not on return, and not once the video is over.
  if (const auto shown = advert.lock(); shown && pausing && !completed) shown->Tell([](auto& l) { l.VideoPaused(); });
}

}  // namespace

std::shared_ptr<AdKit::Interstitial> StandInKit::NewInterstitial(const std::string& placementId) {
  return std::make_shared<Advert>(placementId, _videoSeconds, _rewardMillis);
}

DESCRIBE(StandInPanel) {}
