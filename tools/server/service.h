// A listening port on loopback that speaks the game's frames and hands each request to its handler.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "wire/proto.h"

namespace Local {

struct Account;
class Role;

// Thrown by a handler. The player gets it as the common error message.
class Refusal : public std::runtime_error {
 public:
  enum Level { kFloat = 1, kAlert = 2, kReconnect = 3 };

  explicit Refusal(const std::string& text, Level level = kFloat) : runtime_error(text), level(level) {}

  Level level;
};

// One connected client, and who it has shown itself to be.
class Peer {
 public:
  virtual ~Peer() = default;

  void Send(auto id, const Serializer::ISerializable& message) {
    SendBody(static_cast<int32_t>(id), Serializer::Proto::Marshal(message));
  }
  virtual void SendBody(int32_t id, std::span<const uint8_t> body) = 0;
  virtual void Close() = 0;

  // These refuse a client that has not come so far.
  Account& GetAccount() const;
  Role& GetRole() const;

  Account* account = nullptr;
  Role* role = nullptr;
  // On the logic port the game server its token was for; on the chat port the guild channel it joined.
  std::string place;
};

// Drives the services' sockets. Handlers run inside its calls, on the caller's thread.
class Network {
 public:
  Network();
  ~Network();

  // Handles what has arrived.
  void Poll();
  // Until the process is told to end.
  void Run();

 private:
  friend class Service;
  struct Context;

  std::unique_ptr<Context> _context;
};

class Service {
 public:
  using Handler = std::function<void(Peer&, std::span<const uint8_t>)>;

  // Port 0 takes a free one.
  Service(Network& network, int port);
  ~Service();

  int Port() const;
  std::vector<std::shared_ptr<Peer>> Peers() const;

  // In place of the id's earlier handler.
  void OnBody(int32_t id, Handler handler) { _handlers[id] = std::move(handler); }
  // So that a test can stand in front of it. Empty for an id without one.
  Handler HandlerOf(int32_t id) const {
    const auto found = _handlers.find(id);
    return found != _handlers.end() ? found->second : Handler();
  }
  // What `answer` returns goes back under the same id, after anything it has pushed.
  template <class Request>
  void On(auto id, auto answer) {
    OnBody(static_cast<int32_t>(id), [id, answer](Peer& peer, std::span<const uint8_t> body) {
      auto request = MakeRef<Request>();
      Serializer::Proto::Unmarshal(body, request);
      peer.Send(id, answer(peer, *request));
    });
  }

 private:
  class Connection;
  struct Acceptor;

  void Accept();
  void Handle(Peer& peer, int32_t id, std::span<const uint8_t> body);

  std::unique_ptr<Acceptor> _acceptor;
  std::map<int32_t, Handler> _handlers;
  std::vector<std::weak_ptr<Connection>> _connections;
};

}  // namespace Local
