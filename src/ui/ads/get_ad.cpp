// The screen manager's advert, which the settings screen pays for.
#include "foundation/lookup.h"
#include "ui/ads/video_ad.h"
#include "ui/tips/tips_manager.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kLoadingSeconds = 5;

}  // namespace

void UIManager::GetAd(std::function<void(int32_t)> complete, std::function<void(const std::string&)> error) {
  const Handle<VideoAd> ad = Utils::TryFindComponent<VideoAd>(GetNode());
  const TipsNode::Use loading = TipsManager::GetInstance().Loading("广告加载...", kLoadingSeconds);
  // Runs at VideoCached, not at the earlier Loaded, so isLoaded is already set when
  // ShowFullScreenVideoAd tests it. The load takes time, hence the fresh look at whether the
  // component is still there.
  const auto loaded = [ad, loading] {
    loading.EndMask();
    if (ad) ad->ShowFullScreenVideoAd();
  };
  ad->LoadFullScreenVideoAd(loaded, std::move(complete), nullptr, std::move(error));
}
