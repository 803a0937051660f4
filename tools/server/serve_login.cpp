/*
 * Serves the login port: bulletin, sign-in, registration, password change and choice of a game
 * server. Signing in sets peer.account, and GetAccount refuses a client that tries to choose a
 * server without it. A successful choice leaves a ticket in _tickets under a new token and tells
 * the client the logic and chat ports to go on to.
 */
#include <fmt/format.h>

#include <random>

#include "server/local_server.h"
#include "wire/messages/login.h"

namespace Local {
namespace {

using namespace LoginSer;

constexpr int kUnderMaintenance = 2;

// A game server's name is its uid too. They all lead to the one logic port.
struct GameServer {
  const char* name;
  int state;
};
constexpr GameServer kGameServers[] = {{"楼兰古城", kUnderMaintenance}, {"阳关三叠", 3}, {"玉门春风", 0}};

ResLoginToSer ServerList(const Account& account) {
  ResLoginToSer reply;
  for (const GameServer& server : kGameServers) {
    const auto row = reply.serverList.emplace_back(MakeRef<ServerInfo>());
    row->uid = row->name = server.name;
    row->state = server.state;
    // Taken after the row went in, so the indexes run 1, 2, 3.
    row->index = static_cast<int32_t>(reply.serverList.size());
    row->last = account.lastServer == server.name;
  }
  return reply;
}

std::string NewToken() {
  std::random_device source;
  // Four 32-bit draws, each padded to eight hex digits, so a token is 32 characters long whatever
  // the draws.
  return fmt::format("{:08x}{:08x}{:08x}{:08x}", source(), source(), source(), source());
}

}  // namespace

void Server::ServeLogin() {
  login.On<ReqBulletin>(MsgId::Bulletin, [this](Peer&, const ReqBulletin&) {
    ResBulletin reply;
    reply.line = bulletin;
    return reply;
  });

  login.On<ReqLoginToSer>(MsgId::LoginToSer, [this](Peer& peer, const ReqLoginToSer& request) {
    // An unknown name is registered on the spot, and Authenticate then finds it with the same
    // password.
    if (!_accounts.contains(request.account)) Register(request.account, request.pwd);
    peer.account = &Authenticate(request.account, request.pwd);
    return ServerList(*peer.account);
  });

  login.On<ReqRegisterNewUser>(MsgId::RegisterNewUser, [this](Peer&, const ReqRegisterNewUser& request) {
    Register(request.account, request.pwd);
    return Succeeded<ResRegisterNewUser>();
  });

  login.On<ReqChangePwd>(MsgId::ChangePwd, [this](Peer&, const ReqChangePwd& request) {
    // Authenticate returns a reference to the stored account, so the assignment changes it in
    // place.
    Authenticate(request.account, request.oldPwd).password = request.newPwd;
    return Succeeded<ResChangePwd>();
  });

  login.On<ReqChooseGameSer>(MsgId::ChooseGameSer, [this](Peer& peer, const ReqChooseGameSer& request) {
    Account& account = peer.GetAccount();
    const auto* server =
        std::ranges::find_if(kGameServers, [&](const GameServer& each) { return request.chooseUid == each.name; });
    if (server == std::end(kGameServers)) throw Refusal("没有这个服务器");
    if (server->state == kUnderMaintenance) throw Refusal("服务器维护中，请稍后再来", Refusal::kAlert);
    // Set only after both checks, so a refused choice leaves the server that ServerList marks as
    // last unchanged.
    account.lastServer = server->name;

    ResChooseGameSer reply;
    reply.addr = reply.chatAddr = kLoopback;
    reply.port = logic.Port();
    reply.chatPort = chat.Port();
    reply.token = NewToken();
    _tickets[reply.token] = {&account, server->name};
    return reply;
  });
}

Account& Server::Register(const std::string& name, const std::string& password) {
  if (name.empty() || password.empty()) throw Refusal("账号和密码不能为空");
  // Without this check the assignment below would replace an existing account whole.
  if (_accounts.contains(name)) throw Refusal("账号已存在");
  return _accounts[name] = {.password = password};
}

Account& Server::Authenticate(const std::string& name, const std::string& password) {
  const auto account = _accounts.find(name);
  if (account == _accounts.end() || account->second.password != password) throw Refusal("账号或密码错误");
  return account->second;
}

}  // namespace Local
