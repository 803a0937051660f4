// One connection to one server: requests, their replies and the server's pushes, all on the main thread.
#pragma once

#include <chrono>
#include <concepts>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "net/link.h"
#include "wire/proto.h"

namespace Engine {
class Node;
}

// Sets the fields of a fresh request. It runs inside the call that sends.
template <class Request>
using Fill = std::function<void(Request&)>;
// Runs in a later fixed step. The record is missing only when its body could not be deciphered.
template <class Record>
using Reply = std::function<void(const Ref<Record>&)>;

// A member of any protocol's `MsgId`.
struct MessageId {
  template <class Id>
  requires std::is_enum_v<Id> MessageId(Id id) : value(static_cast<int32_t>(id)) {}

  int32_t value;
};

// Every callback may be empty, and may close, reconnect or drop the connection. Handlers outlast both.
class Socket_Tcp : public Engine::Shared {
 public:
  using Action = Engine::Action;
  using Body = std::optional<std::vector<uint8_t>>;
  using Handler = std::function<void(const Body&)>;

  // Starts connecting, and works for as long as `trans`, which will survive scene changes. An address that is no IP
  // literal throws, and an empty one quits the application.
  static Ref<Socket_Tcp> NewInstance(std::string addr, int32_t port, Handle<Engine::Node> trans, Action connected = {});
  // The same, with the name that the log gives it, such as "login".
  static Ref<Socket_Tcp> NewNamed(std::string name, std::string addr, int32_t port, Handle<Engine::Node> trans,
                                  Action connected = {});
  Socket_Tcp(std::string addr, int32_t port, Handle<Engine::Node> obj);

  // Does nothing while connected.
  void Reconnect(Action connected = {});
  // Nothing is dispatched after this, and the disconnect callback stays silent.
  void CloseAll();
  // Closes the link as if it had been lost.
  void Abandon();
  // Reconnects after that much game time, unless the connection is closed or reconnected meanwhile.
  void ReconnectAfter(float seconds, Action connected = {});
  bool ReconnectPending() const;
  bool IsConnected() const;
  // Whether the current link, or the one that was lost last, stood and had every request answered in time.
  bool Served() const { return _stood && !_unanswered; }
  // Whether that link was given up because a request went unanswered for too long.
  bool WentUnanswered() const { return _unanswered; }
  // Counts the attempts to connect, each of which makes a new link.
  int64_t LinkNumber() const { return _linkNumber; }
  // "the login link to 127.0.0.1:3564", for the log.
  std::string Describe() const;
  // For the next `Reconnect`.
  void ChangeAddrPort(std::string addr, int32_t port);

  // Runs once after a failed connect, and in every frame while an established link is lost. A connect that the server
  // has not taken in 10 s of game time has failed.
  void OnDisconnected(Action call);
  // Runs for every frame received, heartbeats included.
  void SetReceiveInvoke(Action call);

  // An id has one handler: the last one registered. This one hears every frame of the id, as pushes need.
  template <class T>
  void RegistFunc(MessageId msgId, Reply<T> func = {}) {
    RegisterFunc(msgId.value, Decoding<T>(std::move(func)));
  }

  // A handler of answers, which runs once for each request of the id (`RegisterAnswer`).
  template <class T>
  void RegistAnswer(MessageId msgId, Reply<T> func = {}) {
    RegisterAnswer(msgId.value, Decoding<T>(std::move(func)));
  }

  // `needWait` covers the screen until the server answers or refuses.
  template <class T>
  void SendDataToServer(MessageId msgId, const Fill<T>& fill = {}, bool needWait = false) {
    T request;
    if (fill) fill(request);
    SendRequest(msgId.value, request, needWait);
  }

  // The steps' types are deduced so that a generic lambda is never tried in the other one's place.
  template <class Request, class Response, class FillStep, class ReplyStep>
  requires(!std::same_as<ReplyStep, bool>) void SendAndListen(MessageId msgId, FillStep req, ReplyStep res,
                                                              bool needWait = false) {
    RegistAnswer<Response>(msgId, std::move(res));
    SendDataToServer<Request>(msgId, std::move(req), needWait);
  }
  template <class Request, class Response, class ReplyStep, std::same_as<bool> Flag = bool>
  void SendAndListen(MessageId msgId, ReplyStep res, Flag needWait = false) {
    SendAndListen<Request, Response>(msgId, nullptr, std::move(res), needWait);
  }

  // The last request of this id is answered under it, though the id's handler hears pushes as well: the link waits
  // for that answer as for one that a handler of answers hears.
  void AwaitAnswer(MessageId msgId);

  // Runs once, when the server next answers or refuses a request of this id.
  void AfterAnswer(MessageId msgId, Action call) { _waitingEvent[msgId.value].push_back(std::move(call)); }

  // The raw forms, for scripts. `callBack` runs once, before the id's handler or when the server refuses.
  void RegisterFunc(int32_t msgId, Handler callback = {});
  // A handler that runs once for each request of the id: an answer that nothing asked for is logged and dropped, so
  // that a server that answers twice does not do twice what the player did once.
  void RegisterAnswer(int32_t msgId, Handler callback = {});
  // The server refused a request of this id: it is answered, and its waiting actions run.
  void AnswerRefused(int32_t id);
  void SendDataToServer(int32_t msgId, const std::vector<uint8_t>& bytes, Action callBack = {});
  void InvokeWaitingEvent(int32_t id);

  std::string Addr;
  int32_t Port;

 private:
  class Updater;
  struct Listener {
    Handler handler;
    bool answersOnly = false;
  };

  template <class T>
  static Handler Decoding(Reply<T> func) {
    return [func = std::move(func)](const Body& body) {
      Ref<T> record;
      if (body) Serializer::Proto::Unmarshal(*body, record);
      if (body && !record) record = MakeRef<T>();
      if (func) func(record);
    };
  }

  void Connect(Action connected);
  void CloseLink();
  void SendRequest(int32_t msgId, const Serializer::ISerializable& request, bool needWait);
  // False when there was no frame to send.
  bool SendFrame(int32_t msgId, std::span<const uint8_t> body);
  // False when nothing went out.
  bool Write(std::span<const uint8_t> frame);
  void CollectFrames();
  void StartToReadMsg();
  // Taken from the link and not yet dispatched.
  bool HasWaitingFrames() const;
  void Dispatch(const Transport::ReceiveData& frame);
  // False when no request of the id was waiting.
  bool TakeAnswered(int32_t msgId);
  // Takes a server that has not taken the link in time for one that cannot be reached.
  void CheckConnecting();
  // Gives the link up when a request that has a handler has waited too long.
  void CheckAnswers();

  Handle<Engine::Node> _obj;
  Transport::Cipher _cipher;
  std::unique_ptr<Transport::Link> _link;
  Engine::Clock::Duration _connectStarted{};
  Handle<Updater> _pump;
  std::deque<Transport::ReceiveData> _receiveQueue;
  // The frame whose time the dispatch spends now, and when that time is up.
  int64_t _dispatchFrame = -1;
  std::chrono::steady_clock::time_point _dispatchEnd;
  // Shared, since a handler may replace itself.
  std::map<int32_t, std::shared_ptr<const Listener>> _invokeFuncPool;
  struct Asked {
    Engine::Clock::Duration sent;
    bool awaited;
  };
  // The requests sent on the current link that have had no answer yet, oldest first, by id.
  std::map<int32_t, std::deque<Asked>> _asked;
  std::map<int32_t, std::vector<Action>> _waitingEvent;
  Action _disEvent;
  Action _dataReceiveInvoke;
  std::string _name;
  int64_t _linkNumber = 0;
  bool _stood = false;
  bool _unanswered = false;
};
