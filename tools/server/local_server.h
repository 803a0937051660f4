// Login, logic and chat servers on loopback with their state in memory: the least that lets the client be played.
#pragma once

#include <deque>

#include "server/role.h"
#include "wire/messages/chat.h"

namespace Local {

struct Account {
  std::string password;
  std::string lastServer;
  // By game server.
  std::map<std::string, Role> roles;
};

// It needs the settings when it is made, and the design tables once a character is created.
class Server {
 public:
  // The other two ports are free ones, and so is this one when it is 0.
  explicit Server(int loginPort = 0);

  // "HOST:PORT" of the login server.
  std::string Address() const;
  // Null when there is none.
  Role* FindRole(std::string_view name);
  // To everyone in the game.
  void Announce(const std::string& line);

  Network network;
  Service login;
  Service logic;
  Service chat;
  // May change a new character before its client first sees it.
  std::function<void(Role&)> onNewRole;
  // What the login server tells every client that starts.
  std::string bulletin =
      "欢迎来到玉门。\n\n这里是本机试玩服：输入任意账号和密码即可登录，首次登录会自动注册。\n\n试玩数据只保留到退出游戏"
      "。";

 private:
  struct Ticket {
    Account* account;
    std::string server;
  };
  struct RedPacket {
    int sharesLeft;
    std::set<int64_t> takers;
  };

  void ServeLogin();
  void ServeEntry();
  void ServeTown();
  void ServeChat();

  Account& Register(const std::string& name, const std::string& password);
  Account& Authenticate(const std::string& name, const std::string& password);
  std::vector<Role*> AllRoles();
  void CheckRoleName(const std::string& name);
  void Broadcast(LogicSer::MsgId id, const Serializer::ISerializable& message) const;
  LogicSer::ResRanKList Ranking(int type);
  void Relay(const Peer& sender, const Chat::ReqChat& request);

  std::map<std::string, Account> _accounts;
  std::map<std::string, Ticket> _tickets;
  std::vector<RedPacket> _redPackets;
  // By guild; the world channel's under "".
  std::map<std::string, std::vector<Ref<Chat::ResChat>>> _history;
};

inline constexpr const char* kLoopback = "127.0.0.1";

// The requests that concern one character alone.
void ServeItems(Service& logic);
void ServeGrowth(Service& logic);
void ServeMail(Service& logic);

// `Role::Exchange` for the peer's character, with the pushes that tell its client.
void Exchange(Peer& peer, const std::vector<ItemRef>& take, const std::vector<ItemRef>& give, bool show = false);
// The same for new goods, of which the character's automatic rule sells what it matches.
void Award(Peer& peer, const std::vector<ItemRef>& price, const std::vector<ItemRef>& goods);
void PushAttributes(Peer& peer);
// The peer's character dies and loses these pieces, worn or in the bag, by unique id. It tells the death alone: the
// attributes the lost pieces gave follow by `PushAttributes`, as a server may tell them later.
void Kill(Peer& peer, const std::string& killer, const std::vector<int64_t>& lost);

// The reply of a request that only succeeds or is refused.
template <class Reply>
Reply Succeeded() {
  Reply reply;
  reply.succeed = true;
  return reply;
}

}  // namespace Local
