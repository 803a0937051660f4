#include "net/link_policy.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/scene/frame.h"
#include "foundation/texts.h"
#include "net/ports.h"
#include "wire/messages/common.h"

using namespace Engine;
using CommonProtocol::ErrorCode;

// What a connection stores points back at it without owning it, while a window's buttons do own it.
namespace {

enum ErrorLevel { kFly = 1, kAlert = 2, kOfferReconnect = 3, kFatal = 4 };

void ReconnectOrQuit(Socket_Tcp& net, const Action& connected) {
  if (Guard("reconnecting", [&] { net.Reconnect(connected); })) return;
  NetPorts::Get().alert("连接失败，请重新登录", RequestQuit);
}

// A server that hangs up with a question has forgotten the player, who after yes comes back as after a lost link.
void ShowRefusal(const Ref<Socket_Tcp>& net, int32_t level, const std::string& info, const Action& reconnectCall) {
  const NetPorts& ports = NetPorts::Get();
  switch (level) {
    case kFly: return ports.fly(Utils::ColorText(info, "red"));
    case kAlert: return ports.alert(Utils::ColorText(info, "red"), nullptr);
    case kFatal: return ports.alert(info, RequestQuit);
    case kOfferReconnect: {
      net->CloseAll();
      const auto reconnect = [net, reconnectCall] { ReconnectOrQuit(*net, reconnectCall); };
      return ports.confirm(info, reconnect, RequestQuit);
    }
  }
}

Action AskToReconnect(Socket_Tcp* net, Action reconnectCall) {
  return [net, reconnectCall = std::move(reconnectCall), show = std::make_shared<bool>()] {
    if (std::exchange(*show, true)) return;
    const auto reconnect = [net = Ref(net), reconnectCall, show] {
      *show = false;
      ReconnectOrQuit(*net, reconnectCall);
    };
    NetPorts::Get().confirm("链接断开，是否重新链接", reconnect, RequestQuit);
  };
}

void InstallRefusals(const Ref<Socket_Tcp>& net, Action reconnectCall, Action giveUp) {
  const auto onError = [tcp = net.Get(), reconnectCall = std::move(reconnectCall), giveUp = std::move(giveUp),
                        fatalShown = std::make_shared<bool>()](const Ref<ErrorCode>& res) {
    tcp->InvokeWaitingEvent(res->rpcCode);
    // Its button ends the game, so one says all.
    const bool fatalAgain = res->level == kFatal && std::exchange(*fatalShown, true);
    const int32_t level = giveUp && res->level == kOfferReconnect ? kAlert : res->level;
    if (!fatalAgain) ShowRefusal(Ref(tcp), level, res->info, reconnectCall);
    if (giveUp) giveUp();
  };
  net->RegistFunc<ErrorCode>(CommonProtocol::MsgIdCommonProtocol::MsgIdErrorInfo, onError);
}

}  // namespace

void Extend::RegisterErrorMsg(const Ref<Socket_Tcp>& net, Action reconnectCall, bool needConfirm) {
  const Action reconnect = [tcp = net.Get(), reconnectCall] { tcp->Reconnect(reconnectCall); };
  net->OnDisconnected(needConfirm ? AskToReconnect(net.Get(), reconnectCall) : reconnect);
  InstallRefusals(net, std::move(reconnectCall), {});
}

void Extend::RegisterRefusals(const Ref<Socket_Tcp>& net, Action giveUp) {
  InstallRefusals(net, {}, std::move(giveUp));
}

DESCRIBE_NAMESPACE("Extend") {
  type.Extension("RegisterErrorMsg",
                 [](const Ref<Socket_Tcp>& net, Action reconnectCall, std::optional<bool> needConfirm) {
                   Extend::RegisterErrorMsg(net, std::move(reconnectCall), needConfirm.value_or(true));
                 });
}
