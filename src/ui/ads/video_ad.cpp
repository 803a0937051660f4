/*
 * Turns advert requests into calls on the plugged-in kit, and the kit's calls back into the
 * caller's actions. Each load clears isLoaded, makes a new interstitial and gives it listener and
 * options before loading starts. Loaded sets the flag, VideoCached runs the loaded action, and
 * Closed reports the time since VideoStarted. Full-screen adverts live in one slot for the whole
 * process, the others in the component's videoAd. Both kinds share isLoaded, so loading one bars
 * showing the other until a Loaded call comes.
 */
#include "ui/ads/video_ad.h"

#include <fmt/format.h>

#include "engine/core/describe.h"
#include "foundation/clocks.h"
#include "foundation/log.h"
#include "foundation/settings.h"
#include "ui/tips/tips_manager.h"

using namespace Engine;

namespace {

constexpr int32_t kFullScreenLongest = 60;
constexpr int32_t kFullScreenShortest = 30;
constexpr int32_t kVideoLongest = 45;

// A static inside a function is set up at its first use, so a kit can be plugged in from another
// file's static initialiser, whatever the order.
AdKit::Kit*& PluggedKit() {
  static AdKit::Kit* kit = nullptr;
  return kit;
}

std::string Setting(std::string_view key) { return Settings::Has(key) ? Settings::Text(key) : std::string(); }

}  // namespace

// ---- The port

std::string AdKit::Error::ToString() const { return fmt::format("{} (code {})", message, code); }

AdKit::Kit* AdKit::Get() { return PluggedKit(); }

void AdKit::Plug(std::unique_ptr<Kit> kit) {
  // It lives as long as the process: adverts may still call into it at the end.
  PluggedKit() = kit.release();
}

// ---- The bridge

bool VideoAd::isLoaded = false;

std::shared_ptr<AdKit::Interstitial>& VideoAd::fullScreenVideoAd() {
  // Allocated and never freed, so no advert is destroyed by static destructors at exit.
  static auto& advert = *new std::shared_ptr<AdKit::Interstitial>;
  return advert;
}

void VideoAd::Awake() {
  if (appId.empty()) appId = Setting("adverts.appId");
  if (fullPosId.empty()) fullPosId = Setting("adverts.fullPosId");
  if (videoId.empty()) videoId = Setting("adverts.videoId");
  // Comes after the ids are filled in, because it passes appId on. StandInKit stays uninitialised
  // on an empty id, and then every load returns without a word.
  InitSDK();
}

bool VideoAd::KitReady() { return AdKit::Get() && AdKit::Get()->IsInitialised(); }

void VideoAd::InitSDK() {
  // Does nothing without a kit, so one plugged in after Awake needs another InitSDK call.
  if (AdKit::Kit* kit = AdKit::Get()) kit->Init(appId);
}

void VideoAd::LoadFullScreenVideoAd(Action loaded, Complete complete, Action close, Failure error) {
  if (!KitReady()) return;
  isLoaded = false;
  auto& advert = fullScreenVideoAd();
  // Lets go of the advert asked for before. StandInKit's adverts are held weakly by their timers,
  // so an unfinished load ends there.
  advert = AdKit::Get()->NewInterstitial(fullPosId);
  auto listener = std::make_shared<VideoAdListener>();
  listener->loaded = std::move(loaded);
  listener->completeAction = std::move(complete);
  listener->close = std::move(close);
  listener->error = std::move(error);
  advert->SetListener(std::move(listener));
  advert->SetVideoOptions({.muted = false, .maxSeconds = kFullScreenLongest, .minSeconds = kFullScreenShortest});
  advert->LoadFullScreen();
}

bool VideoAd::ShowFullScreenVideoAd() {
  // The copy holds the advert through the call, since the listener's Failed and VideoCompleted
  // empty the slot.
  const std::shared_ptr<AdKit::Interstitial> advert = fullScreenVideoAd();
  if (!KitReady() || !advert || !isLoaded) return false;
  advert->ShowFullScreen();
  // Says only that the kit was asked. isLoaded turns true at Loaded, but StandInKit opens an
  // advert only after VideoCached, so the loaded action is the place to show from.
  return true;
}

void VideoAd::LoadVideoAd(Action loaded, Complete complete, Failure error) {
  auto listener = std::make_shared<VideoAdListener>();
  listener->loaded = std::move(loaded);
  listener->completeAction = std::move(complete);
  listener->error = std::move(error);
  LoadVideoAd(std::move(listener));
}

namespace {

// Hands every call of the kit on to a script's listener, after noting, as the bridge's own listener does, that the
// advert has loaded.
class Attached final : public AdKit::Listener {
 public:
  explicit Attached(Ref<AdHelper> helper) : _helper(std::move(helper)) {}

  void Loaded() override {
    // Set before the helper hears of it, so that its code already finds the advert ready.
    VideoAd::isLoaded = true;
    Heard().Loaded();
  }
  void Failed(const AdKit::Error& error) override { Heard().Failed(error); }
  void Shown() override { Heard().Shown(); }
  void Exposed() override { Heard().Exposed(); }
  void Clicked() override { Heard().Clicked(); }
  void LeftApplication() override { Heard().LeftApplication(); }
  void Closed() override { Heard().Closed(); }
  void VideoCached() override { Heard().VideoCached(); }
  void VideoInitialised() override { Heard().VideoInitialised(); }
  void VideoLoading() override { Heard().VideoLoading(); }
  void VideoStarted() override { Heard().VideoStarted(); }
  void VideoPaused() override { Heard().VideoPaused(); }
  void VideoCompleted() override { Heard().VideoCompleted(); }
  void VideoFailed() override { Heard().VideoFailed(); }
  void DetailShown() override { Heard().DetailShown(); }
  void DetailClosed() override { Heard().DetailClosed(); }

 private:
  // Goes through the base class because AdHelper's own overrides are private.
  AdKit::Listener& Heard() const { return *_helper; }

  Ref<AdHelper> _helper;
};

}  // namespace

void VideoAd::LoadVideoAd(const Ref<AdHelper>& listener) {
  // Thrown before the kit is looked at, so a missing listener shows up even where no adverts are
  // available.
  if (!listener) throw std::invalid_argument("an advert's listener is missing");
  LoadVideoAd(std::make_shared<Attached>(listener));
}

void VideoAd::LoadVideoAd(std::shared_ptr<AdKit::Listener> listener) {
  if (!KitReady()) return;
  isLoaded = false;
  videoAd = AdKit::Get()->NewInterstitial(videoId);
  videoAd->SetListener(std::move(listener));
  // No shortest length is set, so a short video keeps its length and only one above 45 seconds is
  // cut.
  videoAd->SetVideoOptions({.muted = false, .maxSeconds = kVideoLongest});
  videoAd->Load();
}

void VideoAd::ShowVideoAd() {
  if (const std::shared_ptr<AdKit::Interstitial> advert = videoAd; advert && isLoaded) advert->Show();
}

// ---- What the kit tells

void VideoAd::VideoAdListener::Loaded() { isLoaded = true; }

void VideoAd::VideoAdListener::Failed(const AdKit::Error& failure) {
  // Comes before the error action, which may ask for a new advert that a later reset would throw
  // away. The advert may be the last to hold this listener, so the kit must keep it until the call
  // returns, as StandInKit's Tell does.
  fullScreenVideoAd().reset();
  if (error) error(failure.message + "错误码" + std::to_string(failure.code));
}

void VideoAd::VideoAdListener::Closed() {
  // An advert closed before the video's end runs both actions, close first; one watched to the end
  // runs only completeAction.
  if (!completeAd && close) close();
  // A video closed before it started was not watched at all.
  const int64_t watched = timeShow == 0 ? 0 : Utils::CurTimeOfMills() - timeShow;
  // Runs however early the player closes, so the caller must judge the time itself. A video
  // started at 1000000 and closed at 1012500 gives 12500, and time spent on the panel after the
  // end counts too.
  if (completeAction) completeAction(static_cast<int32_t>(watched));
}

void VideoAd::VideoAdListener::VideoCached() {
  // Waits for the cached video, not for Loaded, so that the action can show the advert at once.
  if (loaded) loaded();
}

void VideoAd::VideoAdListener::VideoInitialised() { Log::Error("视频加载完成"); }

void VideoAd::VideoAdListener::VideoStarted() { timeShow = Utils::CurTimeOfMills(); }

void VideoAd::VideoAdListener::VideoCompleted() {
  fullScreenVideoAd().reset();
  // Only noted here: Closed reads it, and completeAction waits for the closing.
  completeAd = true;
}

void VideoAd::VideoAdListener::VideoFailed() {
  if (error) error("video play error");
}

void AdHelper::Failed(const AdKit::Error& error) { ExtentOfTips::Fly(error.ToString()); }

void AdHelper::VideoCached() {
  if (loaded) loaded();
}

void AdHelper::VideoCompleted() {
  // Runs as soon as the video ends, without waiting for the closing. An advert closed early runs
  // nothing.
  if (completeAction) completeAction();
}

DESCRIBE(VideoAd) {
  type.Field("appId", &VideoAd::appId).Field("fullPosId", &VideoAd::fullPosId).Field("videoId", &VideoAd::videoId);
  type.StaticProperty("isLoaded", [] { return VideoAd::isLoaded; });
  type.Method("InitSDK", &VideoAd::InitSDK).Method("LoadFullScreenVideoAd", &VideoAd::LoadFullScreenVideoAd);
  type.Method("ShowFullScreenVideoAd", &VideoAd::ShowFullScreenVideoAd);
  // The lambdas choose the overload, since the address of LoadVideoAd alone would be ambiguous.
  type.Method("LoadVideoAd", [](VideoAd& ad, Action loaded, VideoAd::Complete complete, VideoAd::Failure error) {
    ad.LoadVideoAd(std::move(loaded), std::move(complete), std::move(error));
  });
  type.Method("LoadVideoAd", [](VideoAd& ad, const Ref<AdHelper>& listener) { ad.LoadVideoAd(listener); });
  type.Method("ShowVideoAd", &VideoAd::ShowVideoAd);
}

DESCRIBE(AdHelper) { type.Field("completeAction", &AdHelper::completeAction).Field("loaded", &AdHelper::loaded); }
