// An advertising kit of our own, for playing against a local server: every advert is a plain full-screen panel that
// counts down to the game's reward, then plays out its video, and can be closed at any time.
#pragma once

#include "ui/ads/ad_kit.h"

class StandInKit final : public AdKit::Kit {
 public:
  // The length of every video, kept within the advert's shortest and longest. `rewardMillis` is how long the game
  // wants a video watched before it pays, which is what the panel counts down.
  StandInKit(float videoSeconds, int64_t rewardMillis) : _videoSeconds(videoSeconds), _rewardMillis(rewardMillis) {}

  // Any application id but the empty one will do.
  void Init(const std::string& appId) override { _initialised = !appId.empty(); }
  bool IsInitialised() const override { return _initialised; }
  // Adverts load only while the game is played on a server of this machine; elsewhere each load fails.
  std::shared_ptr<AdKit::Interstitial> NewInterstitial(const std::string& placementId) override;

 private:
  float _videoSeconds;
  int64_t _rewardMillis;
  bool _initialised = false;
};
