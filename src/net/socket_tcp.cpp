#include "net/socket_tcp.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/scene/frame.h"
#include "engine/scene/node.h"
#include "foundation/texts.h"
#include "net/ports.h"
#include "net/socket_updater.h"

using namespace Engine;
using Transport::Link;

namespace {

constexpr float kMaskSeconds = 10;
// What a frame gives the dispatch of one connection.
constexpr auto kDispatchTime = std::chrono::milliseconds(8);

}  // namespace

Ref<Socket_Tcp> Socket_Tcp::NewInstance(std::string addr, int32_t port, Handle<Node> trans, Action connected) {
  auto tcp = MakeRef<Socket_Tcp>(std::move(addr), port, trans);
  tcp->Connect(std::move(connected));
  return tcp;
}

Socket_Tcp::Socket_Tcp(std::string addr, int32_t port, Handle<Node> obj)
    : Addr(std::move(addr)), Port(port), _obj(obj), _cipher(Transport::Cipher::FromSettings()) {}

void Socket_Tcp::Connect(Action connected) {
  if (Addr.empty()) return RequestQuit();

  // In this order, so that a bad address or a destroyed node leaves neither a link nor a pump behind.
  auto link = std::make_unique<Link>(Addr, Port, _cipher);
  const Handle<Updater> pump = _obj->AddComponent<Updater>();
  pump->SetTcp(Ref(this));
  pump->SetOnConnected(std::move(connected));
  _link = std::move(link);
}

void Socket_Tcp::Reconnect(Action connected) {
  if (IsConnected()) return;
  CloseAll();
  Connect(std::move(connected));
}

void Socket_Tcp::CloseAll() {
  CloseLink();
  if (const Handle<Updater> pump = std::exchange(_pump, {})) pump->DestroyNow();
}

void Socket_Tcp::Abandon() { CloseLink(); }

void Socket_Tcp::CloseLink() {
  if (!_link) return;
  CollectFrames();
  _link.reset();
  LogInfo("network is closed!");
}

bool Socket_Tcp::IsConnected() const { return _link && _link->CurrentState() == Link::State::Connected; }

void Socket_Tcp::ChangeAddrPort(std::string addr, int32_t port) {
  Addr = std::move(addr);
  Port = port;
}

void Socket_Tcp::OnDisconnected(Action call) { _disEvent = std::move(call); }

void Socket_Tcp::SetReceiveInvoke(Action call) { _dataReceiveInvoke = std::move(call); }

void Socket_Tcp::RegisterFunc(int32_t msgId, Handler callback) {
  _invokeFuncPool[msgId] = std::make_shared<Handler>(std::move(callback));
}

void Socket_Tcp::SendDataToServer(int32_t msgId, const Bytes& bytes, Action callBack) {
  SendFrame(msgId, bytes);
  if (callBack) _waitingEvent[msgId].push_back(std::move(callBack));
}

void Socket_Tcp::SendRequest(int32_t msgId, const Serializer::ISerializable& request, bool needWait) {
  if (!SendFrame(msgId, Serializer::Proto::Marshal(request)) || !needWait) return;
  Action endMask = NetPorts::Get().loading(Utils::ColorText("connecting...", "white"), kMaskSeconds);
  _waitingEvent[msgId].push_back(std::move(endMask));
}

bool Socket_Tcp::SendFrame(int32_t msgId, std::span<const uint8_t> body) {
  const auto frame = Transport::BuildFrame(msgId, body, _cipher);
  if (frame) Write(*frame);
  return frame.has_value();
}

void Socket_Tcp::Write(std::span<const uint8_t> frame) {
  if (!_link) return;
  // An established link reports a failure itself, by being lost.
  if (IsConnected()) {
    _link->Send(frame);
  } else if (_pump) {
    _pump->ConnectedFailed();
  }
}

void Socket_Tcp::InvokeWaitingEvent(int32_t id) {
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
  if (std::exchange(_dispatchFrame, Clock::FrameCount()) != Clock::FrameCount()) _dispatchEnd = now + kDispatchTime;
  const Handle<Updater> pump = _pump;
  for (bool first = true; !_receiveQueue.empty() && _link && pump; first = false) {
    if (!first && std::chrono::steady_clock::now() >= _dispatchEnd) break;
    const Transport::ReceiveData frame = std::move(_receiveQueue.front());
    _receiveQueue.pop_front();
    Guard(fmt::format("{} -> 发生错误", frame.MsgId), [&] { Dispatch(frame); });
  }
  if (!_receiveQueue.empty()) RequestFrameBy(Clock::Now());
}

bool Socket_Tcp::HasWaitingFrames() const { return !_receiveQueue.empty(); }

void Socket_Tcp::Dispatch(const Transport::ReceiveData& frame) {
  if (const Action onReceive = _dataReceiveInvoke) onReceive();
  if (frame.MsgId == Transport::heartBeatId) return;

  const auto found = _invokeFuncPool.find(frame.MsgId);
  if (found == _invokeFuncPool.end()) return LogWarning(fmt::format("消息id ->{} 没有注册", frame.MsgId));
  const std::shared_ptr<Handler> handler = found->second;
  InvokeWaitingEvent(frame.MsgId);
  if (*handler) (*handler)(frame.data);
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
  type.Method("RegisterFunc", &Tcp::RegisterFunc);
  type.Method("SendDataToServer", [](Tcp& tcp, int32_t msgId, const Bytes& bytes, Action callBack) {
    tcp.SendDataToServer(msgId, bytes, std::move(callBack));
  });
  type.Method("InvokeWaitingEvent", &Tcp::InvokeWaitingEvent);
}
