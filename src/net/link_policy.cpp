#include "net/link_policy.h"

#include <algorithm>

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

constexpr auto kCannotConnect = "连接失败，请重新登录";
// Links in a row that could not be made or went unanswered, after which the player is led away.
constexpr int kMostFailedLinks = 3;
// In seconds of game time: a server that refuses is not asked again in every frame.
constexpr float kFirstPause = 0.25f;
constexpr float kLongestPause = 4;

void ReconnectOrGiveUp(Socket_Tcp& net, const Action& connected, const Action& giveUp) {
  if (Guard("reconnecting", [&] { net.Reconnect(connected); })) return;
  NetPorts::Get().alert(kCannotConnect, giveUp ? giveUp : Action(RequestQuit));
}

// A server that hangs up with a question has forgotten the player, who after yes comes back as after a lost link.
void ShowRefusal(const Ref<Socket_Tcp>& net, int32_t level, const std::string& info, const Action& reconnectCall,
                 const Action& giveUp) {
  const NetPorts& ports = NetPorts::Get();
  switch (level) {
    case kFly: return ports.fly(Utils::ColorText(info, "red"));
    case kAlert: return ports.alert(Utils::ColorText(info, "red"), nullptr);
    case kFatal: return ports.alert(info, RequestQuit);
    case kOfferReconnect: {
      net->CloseAll();
      const auto reconnect = [net, reconnectCall, giveUp] { ReconnectOrGiveUp(*net, reconnectCall, giveUp); };
      return ports.confirm(info, reconnect, RequestQuit);
    }
  }
}

// Asks once for each loss. The same address is not offered for ever to a player who can go elsewhere: the links that
// yes made are counted while they fail, and a link that someone else made starts the count again.
Action AskToReconnect(Socket_Tcp* net, Action reconnectCall, Action giveUp) {
  struct Tries {
    bool asking = false;
    int failed = 0;
    int64_t lastMade = -1;
  };
  return
      [net, reconnectCall = std::move(reconnectCall), giveUp = std::move(giveUp), tries = std::make_shared<Tries>()] {
        if (std::exchange(tries->asking, true)) return;
        if (net->LinkNumber() != tries->lastMade) tries->failed = 0;
        tries->failed = net->Served() ? 0 : tries->failed + 1;
        if (giveUp && tries->failed >= kMostFailedLinks) {
          return NetPorts::Get().alert(kCannotConnect, [giveUp, tries] {
            *tries = {};
            giveUp();
          });
        }
        const auto reconnect = [net = Ref(net), reconnectCall, giveUp, tries] {
          tries->asking = false;
          ReconnectOrGiveUp(*net, reconnectCall, giveUp);
          tries->lastMade = net->LinkNumber();
        };
        const char* question = net->WentUnanswered() ? "服务器没有响应，是否重新链接" : "链接断开，是否重新链接";
        NetPorts::Get().confirm(question, reconnect, RequestQuit);
      };
}

// A link that worked is made again at once; one that did not waits longer each time, up to a few seconds.
Action ReconnectQuietly(Socket_Tcp* net, Action reconnectCall) {
  return [net, reconnectCall = std::move(reconnectCall), pause = std::make_shared<float>()] {
    if (net->ReconnectPending()) return;
    *pause = net->Served() ? 0 : std::clamp(*pause * 2, kFirstPause, kLongestPause);
    if (*pause == 0) return net->Reconnect(reconnectCall);
    net->ReconnectAfter(*pause, reconnectCall);
  };
}

void InstallRefusals(const Ref<Socket_Tcp>& net, Action reconnectCall, Action giveUp, Action giveUpLink) {
  const auto onError = [tcp = net.Get(), reconnectCall = std::move(reconnectCall), giveUp = std::move(giveUp),
                        giveUpLink = std::move(giveUpLink),
                        fatalShown = std::make_shared<bool>()](const Ref<ErrorCode>& res) {
    tcp->AnswerRefused(res->rpcCode);
    // Its button ends the game, so one says all.
    const bool fatalAgain = res->level == kFatal && std::exchange(*fatalShown, true);
    const int32_t level = giveUpLink && res->level == kOfferReconnect ? kAlert : res->level;
    if (!fatalAgain) ShowRefusal(Ref(tcp), level, res->info, reconnectCall, giveUp);
    if (giveUpLink) giveUpLink();
  };
  net->RegistFunc<ErrorCode>(CommonProtocol::MsgIdCommonProtocol::MsgIdErrorInfo, onError);
}

}  // namespace

void Extend::RegisterErrorMsg(const Ref<Socket_Tcp>& net, Action reconnectCall, bool needConfirm, Action giveUp) {
  net->OnDisconnected(needConfirm ? AskToReconnect(net.Get(), reconnectCall, giveUp)
                                  : ReconnectQuietly(net.Get(), reconnectCall));
  InstallRefusals(net, std::move(reconnectCall), std::move(giveUp), {});
}

void Extend::RegisterRefusals(const Ref<Socket_Tcp>& net, Action giveUp) {
  InstallRefusals(net, {}, {}, std::move(giveUp));
}

DESCRIBE_NAMESPACE("Extend") {
  type.Extension("RegisterErrorMsg",
                 [](const Ref<Socket_Tcp>& net, Action reconnectCall, std::optional<bool> needConfirm) {
                   Extend::RegisterErrorMsg(net, std::move(reconnectCall), needConfirm.value_or(true));
                 });
}
