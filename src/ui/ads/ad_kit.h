// The port to the device's advertising kit: interstitial adverts by placement, and the sixteen calls that tell how
// one goes. A desktop plugs nothing in, and then no advert loads.
#pragma once

#include <memory>
#include <string>

namespace AdKit {

struct Error {
  std::string message;
  int32_t code = 0;

  // The record's own text form.
  std::string ToString() const;
};

// Each call comes on the main thread, in this order of the kit's listener. The advert may be dropped inside any of
// them.
class Listener {
 public:
  virtual ~Listener() = default;

  virtual void Loaded() {}
  virtual void Failed(const Error& /*error*/) {}
  virtual void Shown() {}
  virtual void Exposed() {}
  virtual void Clicked() {}
  // The player followed the advert out of the game.
  virtual void LeftApplication() {}
  virtual void Closed() {}
  virtual void VideoCached() {}
  virtual void VideoInitialised() {}
  virtual void VideoLoading() {}
  virtual void VideoStarted() {}
  virtual void VideoPaused() {}
  virtual void VideoCompleted() {}
  virtual void VideoFailed() {}
  virtual void DetailShown() {}
  virtual void DetailClosed() {}
};

struct VideoOptions {
  bool muted = false;
  int32_t maxSeconds = 0;
  int32_t minSeconds = 0;
};

// One advert of one placement. It holds its listener.
class Interstitial {
 public:
  virtual ~Interstitial() = default;

  virtual void SetListener(std::shared_ptr<Listener> listener) = 0;
  virtual void SetVideoOptions(const VideoOptions& options) = 0;
  virtual void Load() = 0;
  virtual void LoadFullScreen() = 0;
  virtual void Show() = 0;
  virtual void ShowFullScreen() = 0;
};

class Kit {
 public:
  virtual ~Kit() = default;

  virtual void Init(const std::string& appId) = 0;
  virtual bool IsInitialised() const = 0;
  virtual std::shared_ptr<Interstitial> NewInterstitial(const std::string& placementId) = 0;
};

// Null until one is plugged in.
Kit* Get();
void Plug(std::unique_ptr<Kit> kit);

}  // namespace AdKit
