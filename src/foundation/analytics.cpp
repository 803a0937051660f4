/*
 * Passes analytics calls by class and method name over the Android bridge, and on a desktop, where
 * there is none, does nothing. The agent's class name in State doubles as the mark that it was
 * started: init and SessionStarted set it, and role, sign-in, sign-off and payment calls are
 * dropped without it. SessionStoped clears it. ZVTemplateScript calls init from Awake.
 */
#include "foundation/analytics.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/device/android.h"
#include "foundation/settings.h"

using namespace Engine;

namespace {

// The agent's own class that holds how it reports: 2 sends each event as it happens.
constexpr const char* kReportClass = "com.zuvi.analytics.ZVReportPolicy";
constexpr const char* kReportField = "mode";
constexpr int64_t kReportAtOnce = 2;
// The engine's player, which keeps the activity that runs the game.
constexpr const char* kPlayerClass = "org.jadegate.player.GamePlayerActivity";
constexpr const char* kActivityField = "currentActivity";

// The class handles are names on this bridge, so holding one means only that the agent has been started.
struct AgentState {
  std::optional<std::string> appAnalyticsClass;
  std::optional<std::string> playerClass;
  // Answers of the agent, which stay when SessionStoped clears the two names above.
  std::optional<std::string> deviceId;
  std::optional<std::string> oaid;
};

AgentState& State() {
  // Never destroyed, so code that runs while the program exits can still use it.
  static AgentState& state = *new AgentState;
  return state;
}

// Has a side effect: the first call fills in the name, and from then on StartedAgent hands out the
// bridge. Code that must not count as a start has to ask StartedAgent first.
const std::string& AgentClass() {
  auto& agent = State().appAnalyticsClass;
  if (!agent) agent = ZVDataPlugin::APP_ANALYTICS_CLASS;
  return *agent;
}

// Null on a desktop, and while the agent has not been started.
AndroidRuntime* StartedAgent() { return State().appAnalyticsClass ? Device::Android() : nullptr; }

std::optional<std::string> AskAgent(std::optional<std::string>& cached, const char* method) {
  AndroidRuntime* android = Device::Android();
  // An id is asked for until the agent gives one, then served from the cache.
  if (cached || !android) return cached;
  const Value answer = android->CallStatic(AgentClass(), method, {ZVDataPlugin::GetCurrentActivity()});
  // An answer that is not text leaves the cache empty, so the next call asks again.
  if (const std::string* text = answer.If<std::string>()) cached = *text;
  return cached;
}

}  // namespace

Value ZVDataPlugin::GetCurrentActivity() {
  AndroidRuntime* android = Device::Android();
  // Callers get an empty Value here, not an error.
  if (!android) return {};
  auto& player = State().playerClass;
  if (!player) player = kPlayerClass;
  return android->GetStatic(*player, kActivityField);
}

void ZVDataPlugin::init(const std::string& channel, const std::string& appKey, const std::string& appSecret) {
  AndroidRuntime* android = Device::Android();
  if (!android) return;
  const Value activity = GetCurrentActivity();
  // The application's context outlives any one activity, unlike the activity that SessionStarted
  // passes.
  const Value context = android->Call(activity, "getApplicationContext", {});
  android->CallStatic(AgentClass(), "init", {context, Value(channel), Value(appKey), Value(appSecret)});
  LogInfo("analytics agent initialised");
}

void ZVDataPlugin::SessionStarted(const std::string& appId, const std::string& channelId) {
  AndroidRuntime* android = Device::Android();
  if (!android) return;
  LogInfo("analytics session started");
  // Set before init and onResume, so the mode is in place when the session begins.
  android->SetStatic(kReportClass, kReportField, Value(kReportAtOnce));
  const Value activity = GetCurrentActivity();
  android->CallStatic(AgentClass(), "init", {activity, Value(appId), Value(channelId)});
  android->CallStatic(AgentClass(), "onResume", {activity});
}

void ZVDataPlugin::SessionStoped() {
  AndroidRuntime* android = StartedAgent();
  if (!android) return;
  android->CallStatic(AgentClass(), "onPause", {GetCurrentActivity()});
  // Last, because AgentClass and GetCurrentActivity in the call above would fill both names in
  // again. A second stop then finds no started agent and returns.
  State().appAnalyticsClass.reset();
  State().playerClass.reset();
}

// A role set before the start is dropped, not kept for later.
void ZVDataPlugin::setRole(const std::string& role) {
  if (AndroidRuntime* android = StartedAgent()) android->CallStatic(AgentClass(), "setRole", {Value(role)});
}

void ZVDataPlugin::onProfileSignIn(const std::string& accountId) {
  AndroidRuntime* android = StartedAgent();
  if (!android) return;
  android->CallStatic(AgentClass(), "onProfileSignIn", {Value(accountId)});
  LogInfo("onProfileSignIn. " + accountId);
}

void ZVDataPlugin::onProfileSignOff() {
  if (AndroidRuntime* android = StartedAgent()) android->CallStatic(AgentClass(), "onProfileSignOff", {});
}

void ZVDataPlugin::pay(double money, double coin, int32_t source) {
  AndroidRuntime* android = StartedAgent();
  if (!android) return;
  android->CallStatic(AgentClass(), "pay", {Value(money), Value(coin), Value(int64_t{source})});
  // The agent gets the number itself; only the log line has the six decimals of to_string, so 6
  // reads 6.000000.
  LogInfo("pay. " + std::to_string(money));
}

std::optional<std::string> ZVDataPlugin::GetDeviceId() { return AskAgent(State().deviceId, "getDeviceId"); }

std::optional<std::string> ZVDataPlugin::GetOAID() { return AskAgent(State().oaid, "getOAID"); }

void ZVTemplateScript::Awake() {
  // What the component already holds wins, and the settings fill only an empty field. With
  // neither, init still runs and passes the empty text on.
  if (keyId.empty() && Settings::Has("analytics.keyId")) keyId = Settings::Text("analytics.keyId");
  if (code.empty() && Settings::Has("analytics.code")) code = Settings::Text("analytics.code");
  ZVDataPlugin::init(kChannel, keyId, code);
}

// The names are plain strings, so renaming a function does not change them.
DESCRIBE(ZVDataPlugin) {
  type.Static("init", ZVDataPlugin::init).Static("SessionStarted", ZVDataPlugin::SessionStarted);
  type.Static("SessionStoped", ZVDataPlugin::SessionStoped).Static("setRole", ZVDataPlugin::setRole);
  type.Static("onProfileSignIn", ZVDataPlugin::onProfileSignIn);
  type.Static("onProfileSignOff", ZVDataPlugin::onProfileSignOff).Static("pay", ZVDataPlugin::pay);
  type.Static("GetDeviceId", ZVDataPlugin::GetDeviceId).Static("GetOAID", ZVDataPlugin::GetOAID);
}
DESCRIBE(ZVTemplateScript) { type.Field("keyId", &ZVTemplateScript::keyId).Field("code", &ZVTemplateScript::code); }
