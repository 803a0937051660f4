// The advert bridge: it asks the advertising kit for video adverts and turns the kit's calls into the client's
// actions. It sits on the screen manager's node, whose `GetAd` drives it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "ui/ads/ad_kit.h"

class AdHelper;

class VideoAd final : public Engine::Component {
 public:
  using Action = Engine::Action;
  // The milliseconds that the player watched.
  using Complete = std::function<void(int32_t)>;
  using Failure = std::function<void(const std::string&)>;

  // Every action may be empty.
  class VideoAdListener final : public AdKit::Listener {
   public:
    Action loaded;
    Action close;
    Failure error;
    Complete completeAction;
    bool completeAd = false;
    // When the video started, in milliseconds since 1970; 0 until then.
    int64_t timeShow = 0;

   private:
    void Loaded() override;
    void Failed(const AdKit::Error& error) override;
    void Closed() override;
    void VideoCached() override;
    void VideoInitialised() override;
    void VideoStarted() override;
    void VideoCompleted() override;
    void VideoFailed() override;
  };

  void InitSDK();
  // Without an initialised kit these return at once, and no call ever comes.
  void LoadFullScreenVideoAd(Action loaded, Complete complete, Action close, Failure error);
  // False unless the video last asked for has loaded.
  bool ShowFullScreenVideoAd();
  void LoadVideoAd(Action loaded, Complete complete, Failure error);
  // The same with a script's listener, which hears every call of the kit about the advert.
  void LoadVideoAd(const Ref<AdHelper>& listener);
  void ShowVideoAd();

  // The last full-screen video asked for, until it completes or fails.
  static std::shared_ptr<AdKit::Interstitial>& fullScreenVideoAd();
  // Whether the advert last asked for, of either kind, has loaded.
  static bool isLoaded;

  std::shared_ptr<AdKit::Interstitial> videoAd;
  // Empty ones are taken from the settings when the component wakes.
  std::string appId;
  std::string fullPosId;
  std::string videoId;

 private:
  void Awake() override;

  static bool KitReady();
  void LoadVideoAd(std::shared_ptr<AdKit::Listener> listener);
};

// A listener for scripts, which make one with `NewObject("AdHelper", loaded, complete)` and hand it to
// `VideoAd:LoadVideoAd`: it floats the kit's errors, and tells of a loaded and of a watched video.
class AdHelper final : public Engine::Shared, public AdKit::Listener {
 public:
  AdHelper(Engine::Action loaded, Engine::Action complete)
      : completeAction(std::move(complete)), loaded(std::move(loaded)) {}

  Engine::Action completeAction;
  Engine::Action loaded;

 private:
  void Failed(const AdKit::Error& error) override;
  void VideoCached() override;
  void VideoCompleted() override;
};
