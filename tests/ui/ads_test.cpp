#include "engine/scene/frame.h"
#include "net/logic_service.h"
#include "ui/ads/stand_in_kit.h"
#include "ui/ads/video_ad.h"
#include "ui/on_canvas.h"
#include "ui/ui_manager.h"

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

// Notes every call of the bridge, and lets the test play the kit's side.
struct Recorder {
  std::vector<std::string> calls;
  // Belongs to the advert that set it last. A second request overwrites it, so a test that wants
  // the first one must copy it before.
  std::shared_ptr<AdKit::Listener> listener;
  AdKit::VideoOptions options;
};

class RecordedAdvert final : public AdKit::Interstitial {
 public:
  RecordedAdvert(Recorder& recorder, std::string placement) : _recorder(recorder) {
    _recorder.calls.push_back("new " + placement);
  }
  void SetListener(std::shared_ptr<AdKit::Listener> listener) override { _recorder.listener = std::move(listener); }
  void SetVideoOptions(const AdKit::VideoOptions& options) override { _recorder.options = options; }
  void Load() override { _recorder.calls.push_back("load"); }
  void LoadFullScreen() override { _recorder.calls.push_back("load full screen"); }
  void Show() override { _recorder.calls.push_back("show"); }
  void ShowFullScreen() override { _recorder.calls.push_back("show full screen"); }

 private:
  Recorder& _recorder;
};

class RecordedKit final : public AdKit::Kit {
 public:
  explicit RecordedKit(Recorder& recorder) : _recorder(recorder) {}
  void Init(const std::string& appId) override { _recorder.calls.push_back("init " + appId); }
  // True even before Init. The bridge calls Init all the same, as the expected calls show.
  bool IsInitialised() const override { return true; }
  std::shared_ptr<AdKit::Interstitial> NewInterstitial(const std::string& placementId) override {
    return std::make_shared<RecordedAdvert>(_recorder, placementId);
  }

 private:
  Recorder& _recorder;
};

// A listener that notes the kit's calls by name.
struct Calls final : AdKit::Listener {
  std::vector<std::string> heard;
  void Note(const char* call) { heard.emplace_back(call); }
  void Loaded() override { Note("loaded"); }
  void Failed(const AdKit::Error& error) override { heard.push_back("failed " + error.message); }
  void Shown() override { Note("shown"); }
  void Exposed() override { Note("exposed"); }
  void Clicked() override { Note("clicked"); }
  void LeftApplication() override { Note("left"); }
  void Closed() override { Note("closed"); }
  void VideoCached() override { Note("cached"); }
  void VideoInitialised() override { Note("initialised"); }
  void VideoLoading() override { Note("loading"); }
  void VideoStarted() override { Note("started"); }
  void VideoPaused() override { Note("paused"); }
  void VideoCompleted() override { Note("completed"); }
  void VideoFailed() override { Note("video failed"); }
  void DetailShown() override { Note("detail shown"); }
  void DetailClosed() override { Note("detail closed"); }
};

struct Adverts : OnCanvas {
  Handle<VideoAd> Bridge() {
    const Handle<Node> node = Node::Create("manager", canvas);
    const Handle<VideoAd> ad = node->AddComponent<VideoAd>();
    return ad;
  }
  VideoAd::Complete Watched() {
    // Whole seconds, with the rest cut off: 31,020 ms are noted as 31, so a frame or two more does
    // no harm.
    return [this](int32_t ms) { heard.push_back("complete " + std::to_string(ms / 1000)); };
  }
  Action Note(std::string word) {
    return [this, word] { heard.push_back(word); };
  }
  VideoAd::Failure Error() {
    return [this](const std::string& text) { heard.push_back("error " + text); };
  }

  std::vector<std::string> heard;
};

struct RecordedAdverts : Adverts {
  // The kit keeps a reference to recorder, which as a member is complete before this body runs.
  RecordedAdverts() { AdKit::Plug(std::make_unique<RecordedKit>(recorder)); }
  AdKit::Listener& Kit() { return *recorder.listener; }

  Recorder recorder;
};

TEST_F(RecordedAdverts, AFullScreenVideoIsAskedForWithTheSettingsIdsAndShownOnceLoaded) {
  const Handle<VideoAd> ad = Bridge();
  // Refused twice, before any request and before the load is answered. Neither leaves a show in
  // the calls below.
  EXPECT_FALSE(ad->ShowFullScreenVideoAd());
  ad->LoadFullScreenVideoAd(Note("loaded"), Watched(), Note("close"), Error());
  EXPECT_FALSE(ad->ShowFullScreenVideoAd());
  EXPECT_EQ(recorder.options.maxSeconds, 60);
  EXPECT_EQ(recorder.options.minSeconds, 30);
  EXPECT_FALSE(recorder.options.muted);

  Kit().Loaded();
  Kit().VideoCached();
  EXPECT_TRUE(ad->ShowFullScreenVideoAd());
  EXPECT_THAT(recorder.calls, ElementsAre("init 5209318", "new 948817305", "load full screen", "show full screen"));
  EXPECT_THAT(heard, ElementsAre("loaded"));
}

TEST_F(RecordedAdverts, TheWatchedTimeIsToldAtTheCloseAndTheCloseOnlyWhenTheVideoWasCut) {
  const Handle<VideoAd> ad = Bridge();
  const auto watch = [&](float seconds, bool toTheEnd) {
    ad->LoadFullScreenVideoAd({}, Watched(), Note("close"), Error());
    Kit().Loaded();
    Kit().VideoStarted();
    StepSeconds(seconds);
    if (toTheEnd) Kit().VideoCompleted();
    Kit().Closed();
  };
  // Watched to the end, the close tells only the time. Cut at 20 s, it calls the close callback
  // first and then tells the time.
  watch(31, true);
  EXPECT_EQ(VideoAd::fullScreenVideoAd(), nullptr);
  watch(20, false);
  EXPECT_THAT(heard, ElementsAre("complete 31", "close", "complete 20"));

  // Closed before its video began, it was not watched at all.
  heard.clear();
  ad->LoadFullScreenVideoAd({}, Watched(), {}, Error());
  Kit().Closed();
  EXPECT_THAT(heard, ElementsAre("complete 0"));
}

TEST_F(RecordedAdverts, ANewRequestReplacesTheLastWhoseLoadStillCounts) {
  const Handle<VideoAd> ad = Bridge();
  ad->LoadFullScreenVideoAd({}, Watched(), {}, Error());
  // The test keeps what the kit would: the first advert and its listener.
  const auto first = recorder.listener;
  const auto firstAdvert = VideoAd::fullScreenVideoAd();
  ad->LoadFullScreenVideoAd({}, Watched(), {}, Error());
  EXPECT_NE(VideoAd::fullScreenVideoAd(), firstAdvert);
  EXPECT_FALSE(VideoAd::isLoaded);
  // The first advert's listener, which the recorder no longer holds. isLoaded belongs to the class
  // and not to a request, so a late answer to the first one sets it for the second.
  first->Loaded();
  EXPECT_TRUE(VideoAd::isLoaded);
}

TEST_F(RecordedAdverts, FailuresReachTheCallerAsText) {
  const Handle<VideoAd> ad = Bridge();
  ad->LoadFullScreenVideoAd({}, Watched(), {}, Error());
  Kit().VideoFailed();
  // Both failures reach the same callback: the video's with a fixed text, the kit's with the
  // message, 错误码 and the number run together.
  Kit().Failed({"没有广告", 40020});
  EXPECT_EQ(VideoAd::fullScreenVideoAd(), nullptr);
  EXPECT_THAT(heard, ElementsAre("error video play error", "error 没有广告错误码40020"));
  log.Clear();
}

TEST_F(RecordedAdverts, TheNormalVideoHasItsOwnPlacementAndLength) {
  const Handle<VideoAd> ad = Bridge();
  // With nothing loaded this asks nothing of the kit: the calls below begin with init and hold a
  // single show.
  ad->ShowVideoAd();
  ad->LoadVideoAd(Note("loaded"), Watched(), Error());
  EXPECT_EQ(recorder.options.maxSeconds, 45);
  Kit().Loaded();
  ad->ShowVideoAd();
  EXPECT_THAT(recorder.calls, ElementsAre("init 5209318", "new 948817306", "load", "show"));
}

// A script makes the helper and hands it to the bridge, whose advert it then hears.
TEST_F(RecordedAdverts, AHelperFloatsErrorsAndTellsOfAWatchedVideo) {
  const Handle<VideoAd> ad = Bridge();
  ad->LoadVideoAd(MakeRef<AdHelper>(Note("loaded"), Note("watched")));
  Kit().Loaded();
  ad->ShowVideoAd();
  // A failure goes to the floating lines and to neither callback. It does not end the advert
  // either: the completion after it still counts as watched.
  Kit().Failed({"没有广告", 40020});
  Kit().VideoCached();
  Kit().VideoCompleted();
  EXPECT_THAT(recorder.calls, ElementsAre("init 5209318", "new 948817306", "load", "show"));
  EXPECT_THAT(FloatingLines(), ElementsAre("没有广告 (code 40020)"));
  EXPECT_THAT(heard, ElementsAre("loaded", "watched"));
}

TEST_F(Adverts, WithoutAKitNothingLoadsAndTheLoadingWindowClosesByItself) {
  const Handle<VideoAd> ad = Bridge();
  ad->LoadFullScreenVideoAd(Note("loaded"), Watched(), {}, Error());
  EXPECT_FALSE(ad->ShowFullScreenVideoAd());

  const Handle<UIManager> manager = Node::Create("ui", canvas)->AddComponent<UIManager>();
  log.Clear();
  manager->GetAd(Watched(), Error());
  StepSeconds(1);
  EXPECT_EQ(Shown("tipPage").size(), 1u);
  // This makes 5.1 s since GetAd: the window is still there after 1 s and gone by now, with
  // neither callback called.
  StepSeconds(4.1f);
  EXPECT_THAT(Shown("tipPage"), IsEmpty());
  EXPECT_THAT(heard, IsEmpty());
}

// The stand-in kit, on a game whose logic server is this machine.
struct StandIn : Adverts {
  StandIn() {
    // A video of 30 s whose reward can be claimed after 15,000 ms. The times in the tests below
    // build on both.
    AdKit::Plug(std::make_unique<StandInKit>(30, 15'000));
    // Where the game is played is all that counts; nothing connects.
    logic->net = MakeRef<Socket_Tcp>("127.0.0.1", 3564, logic->GetNode());
  }
  // The second of game time lets the kit's answer arrive while the advert is still held, as a
  // caller may drop what is returned.
  std::shared_ptr<AdKit::Interstitial> Load(const std::string& placement = "948817305") {
    AdKit::Get()->Init("5209318");
    auto advert = AdKit::Get()->NewInterstitial(placement);
    advert->SetListener(calls);
    advert->LoadFullScreen();
    StepSeconds(1);
    return advert;
  }
  Handle<Node> Panel() const {
    const auto shown = Shown("standInAd");
    return shown.empty() ? nullptr : shown.front();
  }

  Handle<LogicService> logic = Node::Create("logic")->AddComponent<LogicService>();
  std::shared_ptr<Calls> calls = std::make_shared<Calls>();
};

TEST_F(StandIn, PlaysEveryCallOfTheKitInTheOrderOfAWatchedAdvert) {
  const auto advert = Load();
  advert->ShowFullScreen();
  Tap(Panel()->At("video"));
  Picture("advert-detail");
  Tap(Panel()->At("detail/goBtn"));
  Tap(Panel()->At("detail/backBtn"));
  NotifyPause(true);
  StepFrames();
  NotifyPause(false);
  // The countdown is the game's reward, not the video.
  StepSeconds(10);
  EXPECT_EQ(Panel()->At("video/countdown")->GetComponent<Text>()->GetText(), "5 秒后可领取奖励");
  // At 15.5 s the reward is free and the video still runs. The 15 s after that make 30.5, past its
  // end, so completed comes before closed.
  StepSeconds(5.5f);
  EXPECT_THAT(Panel()->At("video/countdown")->GetComponent<Text>()->GetText(), StartsWith("已可领取奖励，视频还剩"));
  StepSeconds(15);
  Tap(Panel()->At("close"));
  EXPECT_FALSE(Panel());
  EXPECT_THAT(calls->heard,
              ElementsAre("loaded", "initialised", "loading", "cached", "shown", "exposed", "started", "clicked",
                          "detail shown", "left", "detail closed", "paused", "completed", "closed"));
}

TEST_F(StandIn, TheCountdownTurnsOnTimeWithTheLoopResting) {
  const auto advert = Load();
  advert->ShowFullScreen();
  // A frame past the second.
  StepResting(2.02f);
  // 15 less 2.02 leaves 12.98 s, told as 13. A resting loop that missed the change of the second
  // would still show the number before.
  EXPECT_EQ(Panel()->At("video/countdown")->GetComponent<Text>()->GetText(), "13 秒后可领取奖励");
}

TEST_F(StandIn, ServesOnlyAKnownPlacementOnALocalServer) {
  Load("");
  // The kit looks at the address on each load, so the same kit refuses the second one for where
  // the game is played.
  logic->net->Addr = "203.0.113.7";
  Load();
  EXPECT_THAT(calls->heard, ElementsAre("failed 广告位不存在", "failed 此处没有可以播放的广告"));
}

TEST_F(StandIn, TheScreenManagersAdvertPaysForWhatWasWatched) {
  const Handle<UIManager> manager = Node::Create("ui", canvas)->AddComponent<UIManager>();
  log.Clear();
  manager->GetAd(Watched(), Error());
  StepSeconds(1);
  EXPECT_THAT(Shown("tipPage"), IsEmpty());
  ASSERT_TRUE(Panel());
  StepSeconds(12);
  Tap(Panel()->At("close"));
  // 13 s have gone by since GetAd, but loading is not watching. What was watched of the first
  // second is under a second and is cut off by Watched.
  EXPECT_THAT(heard, ElementsAre("complete 12"));
  // Its kit tells the video's start at error level.
  log.Clear();
}

}  // namespace
