// The settings screen: the player's device settings, and the account's business that fits no other screen.
#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

class Socket_Tcp;

class OptionPage final : public Engine::Component {
 public:
  // The choices of the drop-down, in its order. Any stored value but the first saves power.
  enum Quality : int32_t { Best, PowerSaving };
  // An advert pays once it has been watched this long.
  static constexpr int32_t kShortestAdvertMs = 15'000;

  // A red packet of `cnt` shares, with the blessing typed on the red-packet page.
  void sendHongBao(int32_t cnt);

 private:
  void Awake() override;

  void BindSound();
  void BindSwitches();
  void BindQuality();
  void BindRedPackets();
  void RedeemCode();
  void SendWorldNotice();
  void WatchAdvert();
  void LogOut();

  Ref<Socket_Tcp> net;
  std::function<void(int32_t)> set;
  Handle<Engine::Node> redPage;
};
