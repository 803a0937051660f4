// The analytics agent of the device, reached on Android through the engine's bridge by the agent's class name. On a
// desktop every call does nothing, and the device ids stay empty.
#pragma once

#include <optional>
#include <string>

#include "engine/core/value.h"
#include "engine/scene/component.h"

// Main thread only.
class ZVDataPlugin {
 public:
  static constexpr const char* APP_ANALYTICS_CLASS = "com.zuvi.analytics.ZVGameAgent";

  static void init(const std::string& channel, const std::string& appKey, const std::string& appSecret);
  static void SessionStarted(const std::string& appId, const std::string& channelId);
  // Drops the class handles, so that the calls below do nothing until the next start.
  static void SessionStoped();

  // These do nothing before `init` or `SessionStarted`.
  static void setRole(const std::string& role);
  static void onProfileSignIn(const std::string& accountId);
  static void onProfileSignOff();
  static void pay(double money, double coin, int32_t source);

  // Asked once, then kept for the run. Null on a desktop.
  static std::optional<std::string> GetDeviceId();
  static std::optional<std::string> GetOAID();
  static Engine::Value GetCurrentActivity();
};

// Starts the agent when it wakes. Its key id and code come from the settings unless the template gives them.
class ZVTemplateScript final : public Engine::Component {
 public:
  static constexpr const char* kChannel = "Zuvi";

  // Six decimal digits.
  std::string keyId;
  // Sixteen bytes in Base64.
  std::string code;

 private:
  void Awake() override;
};
