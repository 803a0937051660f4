/*
 * Runs one connection to a server: messages go out as frames on a Link, and frames that come in
 * are queued and dispatched in order to the handlers registered by message id. Connect makes the
 * link together with a pump component on the given node. _asked records when each message was
 * written, which settles answers, drops those that nothing asked for and lets CheckAnswers give up
 * a silent link. _waitingEvent holds actions, such as the end of a loading mask, to run when a
 * message of that id arrives. Handlers, waiting actions and queued frames outlast a reconnect,
 * while _asked starts empty.
 */
#include "net/socket_tcp.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/scene/delayed_calls.h"
#include "engine/scene/frame.h"
#include "engine/scene/node.h"
#include "foundation/texts.h"
#include "net/ports.h"
#include "net/server_address.h"
#include "net/socket_updater.h"

using namespace Engine;
using Transport::Link;

namespace {

constexpr float kMaskSeconds = 10;
// A host that never answers the connect, being down or behind a filter, is otherwise waited for for minutes.
constexpr int kConnectSeconds = 10;
// Longer than the mask, so that an answer that comes after it has closed still does what was asked.
constexpr int kAnswerSeconds = 20;
// The key of the planned call, by which ReconnectPending finds it again.
constexpr auto kReconnectCall = "reconnect";
// What a frame gives the dispatch of one connection.
constexpr auto kDispatchTime = std::chrono::milliseconds(8);

}  // namespace

Ref<Socket_Tcp> Socket_Tcp::NewInstance(std::string addr, int32_t port, Handle<Node> trans, Action connected) {
  return NewNamed({}, std::move(addr), port, trans, std::move(connected));
}

Ref<Socket_Tcp> Socket_Tcp::NewNamed(std::string name, std::string addr, int32_t port, Handle<Node> trans,
                                     Action connected) {
  auto tcp = MakeRef<Socket_Tcp>(std::move(addr), port, trans);
  // Set before connecting, because Connect labels the link with Describe, which includes the name.
  tcp->_name = std::move(name);
  tcp->Connect(std::move(connected));
  return tcp;
}

Socket_Tcp::Socket_Tcp(std::string addr, int32_t port, Handle<Node> obj)
    : Addr(std::move(addr)), Port(port), _obj(obj), _cipher(Transport::Cipher::FromSettings()) {}

void Socket_Tcp::Connect(Action connected) {
  // An empty address asks the whole program to quit.
  if (Addr.empty()) return RequestQuit();

  // In this order, so that a bad address or a destroyed node leaves neither a link nor a pump behind.
  auto link = std::make_unique<Link>(Addr, Port, _cipher, Transport::LinkTimes(), Describe());
  const Handle<Updater> pump = _obj->AddComponent<Updater>();
  pump->SetTcp(Ref(this));
  pump->SetOnConnected(std::move(connected));
  _link = std::move(link);
  _connectStarted = Clock::Now();
  ++_linkNumber;
  // What was asked on the last link is never answered on this one.
  _asked.clear();
  _stood = false;
  _unanswered = false;
}

void Socket_Tcp::Reconnect(Action connected) {
  // On a standing connection the action is dropped without being called.
  if (IsConnected()) return;
  // Takes the old pump away first, so that Connect does not leave two of them on the node.
  CloseAll();
  Connect(std::move(connected));
}

void Socket_Tcp::CloseAll() {
  CloseLink();
  // The member is emptied before the pump is destroyed, so a second call finds nothing to do.
  if (const Handle<Updater> pump = std::exchange(_pump, {})) pump->DestroyNow();
}

// Leaves the pump in place, without which ReconnectAfter does nothing.
void Socket_Tcp::Abandon() { CloseLink(); }

void Socket_Tcp::ReconnectAfter(float seconds, Action connected) {
  // While one reconnect is planned, a further one is ignored together with its action, and the
  // first keeps its time.
  if (!_pump || ReconnectPending()) return;
  DelayedCalls::Add(_pump, kReconnectCall, seconds, [this, connected = std::move(connected)] { Reconnect(connected); });
}

bool Socket_Tcp::ReconnectPending() const { return _pump && DelayedCalls::IsPending(_pump, kReconnectCall); }

void Socket_Tcp::CloseLink() {
  if (!_link) return;
  // What has arrived would be lost with the link. It stays queued, as StartToReadMsg dispatches
  // only while there is a link.
  CollectFrames();
  _link.reset();
  LogInfo("network is closed!");
}

bool Socket_Tcp::IsConnected() const { return _link && _link->CurrentState() == Link::State::Connected; }

// The present link keeps its old address until the next Connect, though Describe names the new one
// at once.
void Socket_Tcp::ChangeAddrPort(std::string addr, int32_t port) {
  Addr = std::move(addr);
  Port = port;
}

std::string Socket_Tcp::Describe() const {
  const ServerAddress address{Addr, Port};
  return fmt::format("the {}link to {}", _name.empty() ? "" : _name + " ", address.Describe());
}

void Socket_Tcp::OnDisconnected(Action call) { _disEvent = std::move(call); }

void Socket_Tcp::SetReceiveInvoke(Action call) { _dataReceiveInvoke = std::move(call); }

void Socket_Tcp::RegisterFunc(int32_t msgId, Handler callback) {
  // Replaces whatever was registered under the id, by either of the two functions.
  _invokeFuncPool[msgId] = std::make_shared<const Listener>(std::move(callback), false);
}

void Socket_Tcp::RegisterAnswer(int32_t msgId, Handler callback) {
  _invokeFuncPool[msgId] = std::make_shared<const Listener>(std::move(callback), true);
}

// A refusal settles the oldest request of that id and runs its waiting actions, but the handler is
// not called.
void Socket_Tcp::AnswerRefused(int32_t id) {
  TakeAnswered(id);
  InvokeWaitingEvent(id);
}

void Socket_Tcp::SendDataToServer(int32_t msgId, const Bytes& bytes, Action callBack) {
  SendFrame(msgId, bytes);
  // Kept even when nothing could be sent, and then run by the next message of that id.
  if (callBack) _waitingEvent[msgId].push_back(std::move(callBack));
}

void Socket_Tcp::SendRequest(int32_t msgId, const Serializer::ISerializable& request, bool needWait) {
  // Only a frame that could not be built stops here. A failed write still shows the mask, which
  // closes by its own time.
  if (!SendFrame(msgId, Serializer::Proto::Marshal(request)) || !needWait) return;
  Action endMask = NetPorts::Get().loading(Utils::ColorText("connecting...", "white"), kMaskSeconds);
  _waitingEvent[msgId].push_back(std::move(endMask));
}

bool Socket_Tcp::SendFrame(int32_t msgId, std::span<const uint8_t> body) {
  const auto frame = Transport::BuildFrame(msgId, body, _cipher);
  if (!frame) return false;
  // True says that the frame was built, not that it went out. What was never written is not
  // recorded as asked, so it cannot make CheckAnswers give up the link.
  if (!Write(*frame)) return true;
  const auto listener = _invokeFuncPool.find(msgId);
  _asked[msgId].push_back({Clock::Now(), listener != _invokeFuncPool.end() && listener->second->answersOnly});
  return true;
}

bool Socket_Tcp::Write(std::span<const uint8_t> frame) {
  if (!_link) return false;
  // An established link reports a failure itself, by being lost.
  if (IsConnected()) return _link->Send(frame);
  // Reached when the link is still connecting or no longer stands.
  if (_pump) _pump->ConnectedFailed();
  return false;
}

void Socket_Tcp::AwaitAnswer(MessageId msgId) {
  const auto found = _asked.find(msgId.value);
  // Marks the latest request of that id, so this belongs right after the send. An entry in _asked
  // is erased as soon as it is empty, so there is a last element to mark.
  if (found != _asked.end()) found->second.back().awaited = true;
}

void Socket_Tcp::InvokeWaitingEvent(int32_t id) {
  // The list is taken out before it is run, so an action that sends under the same id starts a new
  // list and does not alter the one being walked. One message runs all the actions that waited for
  // its id.
  const auto waiting = _waitingEvent.extract(id);
  if (!waiting) return;
  for (const Action& action : waiting.mapped()) {
    if (action) action();
  }
}

void Socket_Tcp::CollectFrames() {
  if (!_link) return;
  for (auto& frame : _link->TakeFrames()) _receiveQueue.push_back(std::move(frame));
}

void Socket_Tcp::StartToReadMsg() {
  CollectFrames();
  // The fixed steps of one frame share its time, and each takes one frame at least, so that a flood goes on in its
  // order over the next frames and never stalls one.
  const auto now = std::chrono::steady_clock::now();
  // The first call in a frame sets the deadline, and later calls in that frame find the same count
  // and keep it.
  if (std::exchange(_dispatchFrame, Clock::FrameCount()) != Clock::FrameCount()) _dispatchEnd = now + kDispatchTime;
  // A handler may close or reconnect. The copy still refers to the pump this loop began with, so
  // the loop ends when that one is destroyed, even if a new one has taken its place.
  const Handle<Updater> pump = _pump;
  for (bool first = true; !_receiveQueue.empty() && _link && pump; first = false) {
    if (!first && std::chrono::steady_clock::now() >= _dispatchEnd) break;
    // Taken off the queue before it is dispatched, so that a handler which gets here again does
    // not meet the same frame twice.
    const Transport::ReceiveData frame = std::move(_receiveQueue.front());
    _receiveQueue.pop_front();
    Guard(fmt::format("{} -> 发生错误", frame.MsgId), [&] { Dispatch(frame); });
  }
  if (!_receiveQueue.empty()) RequestFrameBy(Clock::Now());
}

bool Socket_Tcp::HasWaitingFrames() const { return !_receiveQueue.empty(); }

void Socket_Tcp::Dispatch(const Transport::ReceiveData& frame) {
  // Called through a copy, since the callback may set another one. Heartbeats count as received
  // data and go no further.
  if (const Action onReceive = _dataReceiveInvoke) onReceive();
  if (frame.MsgId == Transport::heartBeatId) return;

  // Done before the lookup, so that a message without a handler settles its request too, and
  // before the handler, which may send a new request under the same id.
  const bool asked = TakeAnswered(frame.MsgId);
  const auto found = _invokeFuncPool.find(frame.MsgId);
  if (found == _invokeFuncPool.end()) return LogWarning(fmt::format("消息id ->{} 没有注册", frame.MsgId));
  // Shares ownership, so a handler that registers anew for its own id does not destroy itself
  // while it runs.
  const std::shared_ptr<const Listener> listener = found->second;
  if (listener->answersOnly && !asked) {
    return LogWarning(fmt::format("{}: an answer under {} that nothing asked for is dropped", Describe(), frame.MsgId));
  }
  // Runs first, so a loading mask is told to end before the handler opens anything.
  InvokeWaitingEvent(frame.MsgId);
  if (listener->handler) listener->handler(frame.data);
}

bool Socket_Tcp::TakeAnswered(int32_t msgId) {
  const auto found = _asked.find(msgId);
  if (found == _asked.end()) return false;
  // The oldest request is settled first: of two sent at 0 and 5 seconds, one answer leaves the
  // later one open.
  found->second.pop_front();
  if (found->second.empty()) _asked.erase(found);
  return true;
}

void Socket_Tcp::CheckConnecting() {
  if (!_link || _link->CurrentState() != Link::State::Connecting) return;
  if (Clock::Now() - _connectStarted < std::chrono::seconds(kConnectSeconds)) return;
  LogWarning(
      fmt::format("{}: no connection in {} s, so the server is taken as unreachable", Describe(), kConnectSeconds));
  _link->GiveUpConnecting();
}

// What waits for an answer is what a handler of answers will hear, or what was said to wait. A push's id may also be
// a message that the server never answers, and such a send is forgotten once it would be late, so that it costs
// nothing.
void Socket_Tcp::CheckAnswers() {
  // Without an established link no answer can be due, and Connect clears the requests of the last
  // one.
  if (!IsConnected()) return;
  const auto late = [](const Asked& asked) {
    return Clock::Now() - asked.sent >= std::chrono::seconds(kAnswerSeconds);
  };
  for (auto entry = _asked.begin(); entry != _asked.end();) {
    auto& [msgId, asked] = *entry;
    const auto found = _invokeFuncPool.find(msgId);
    const bool answers = found != _invokeFuncPool.end() && found->second->answersOnly;
    while (!answers && !asked.empty() && !asked.front().awaited && late(asked.front())) asked.pop_front();
    // Requests are in the order of sending, so if the first is not late, none behind it is. One
    // that is awaited and was sent 20 seconds ago ends the link.
    if (!asked.empty() && late(asked.front())) {
      LogWarning(fmt::format("{}: no answer to the request {} in {} s, so the link is given up", Describe(), msgId,
                             kAnswerSeconds));
      // Set before the link goes, and kept until the next Connect.
      _unanswered = true;
      return Abandon();
    }
    // Emptied entries are erased, as AwaitAnswer relies on.
    entry = asked.empty() ? _asked.erase(entry) : std::next(entry);
  }
}

DESCRIBE(Socket_Tcp) {
  using Tcp = Socket_Tcp;
  using Transport::heartBeatBytes;

  type.Constant("TCPDataLen", Transport::TCPDataLen);
  type.Constant("TCPMsgIdLen", Transport::TCPMsgIdLen);
  type.Constant("heartBeatId", Transport::heartBeatId);
  type.Constant("heartBeatBytes", Bytes(heartBeatBytes.begin(), heartBeatBytes.end()));
  type.Field("Addr", &Tcp::Addr);
  type.Field("Port", &Tcp::Port);

  type.Static("NewInstance", &Tcp::NewInstance);
  type.Method("Reconnect", &Tcp::Reconnect);
  type.Method("CloseAll", &Tcp::CloseAll);
  type.Method("IsConnected", &Tcp::IsConnected);
  type.Method("ChangeAddrPort", &Tcp::ChangeAddrPort);
  type.Method("OnDisconnected", &Tcp::OnDisconnected);
  type.Method("SetReceiveInvoke", &Tcp::SetReceiveInvoke);
  // Scripts get this registration alone, whose handlers hear a message whether or not it was asked
  // for.
  type.Method("RegisterFunc", &Tcp::RegisterFunc);
  type.Method("SendDataToServer", [](Tcp& tcp, int32_t msgId, const Bytes& bytes, Action callBack) {
    tcp.SendDataToServer(msgId, bytes, std::move(callBack));
  });
  type.Method("InvokeWaitingEvent", &Tcp::InvokeWaitingEvent);
}
