#include "peer/peer.h"

#include <fmt/format.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <thread>

#include "engine/scene/frame.h"
#include "wire/messages/common.h"

using namespace std::chrono_literals;

namespace {

// No protocol uses it.
constexpr int32_t kMarkerId = 32'000;

template <class T>
T Checked(T result) {
  if (result < 0) throw std::system_error(errno, std::generic_category(), "peer");
  return result;
}

void SwitchOn(int descriptor, int level, int option) {
  const int on = 1;
  Checked(setsockopt(descriptor, level, option, &on, sizeof on));
}

void Close(int& descriptor) {
  if (descriptor >= 0) close(std::exchange(descriptor, -1));
}

int Bind(const std::string& host, int32_t port) {
  const addrinfo hints{.ai_flags = AI_NUMERICHOST, .ai_socktype = SOCK_STREAM};
  addrinfo* found = nullptr;
  Checked(getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found));
  const std::unique_ptr<addrinfo, void (*)(addrinfo*)> address(found, freeaddrinfo);

  const int descriptor = Checked(socket(address->ai_family, SOCK_STREAM | SOCK_NONBLOCK, 0));
  SwitchOn(descriptor, SOL_SOCKET, SO_REUSEADDR);
  Checked(bind(descriptor, address->ai_addr, address->ai_addrlen));
  return descriptor;
}

// Both families keep the port in the same place. -1 for what is not a socket.
int32_t PortOf(int descriptor, decltype(getsockname)* name = getsockname) {
  sockaddr_in6 address{};
  socklen_t size = sizeof address;
  if (name(descriptor, reinterpret_cast<sockaddr*>(&address), &size) < 0) return -1;
  return ntohs(address.sin6_port);
}

// Whether the client at the other end of `connection` is a socket of this process. A client of a test beside this
// one may still be trying the port that an earlier listener there had.
bool FromThisProcess(int connection) {
  const int32_t port = PortOf(connection, getpeername);
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int descriptor = std::stoi(entry.path().filename().string());
    if (descriptor != connection && PortOf(descriptor) == port) return true;
  }
  return false;
}

}  // namespace

Peer::Peer(std::string host) : _host(std::move(host)) { Listen(true); }

Peer::~Peer() {
  Close(_client);
  for (int& queued : _queued) Close(queued);
  Close(_listener);
}

void Peer::Listen(bool listen) {
  // A socket that is only bound keeps the port from the tests that run beside this one.
  Close(_listener);
  for (int& queued : _queued) Close(queued);
  _queued.clear();
  _listener = Bind(_host, _port);
  _port = Checked(PortOf(_listener));
  if (listen) Checked(::listen(_listener, SOMAXCONN));
}

// A listener that never accepts drops the handshakes that come once its queue is full, and the client tries again
// until it gives up, for minutes. The queue is full once a connect of its own does not go through at once, as every
// one does on loopback while there is room.
void Peer::Hang() {
  Listen(false);
  Checked(::listen(_listener, 0));
  const addrinfo hints{.ai_flags = AI_NUMERICHOST, .ai_socktype = SOCK_STREAM};
  addrinfo* found = nullptr;
  Checked(getaddrinfo(_host.c_str(), std::to_string(_port).c_str(), &hints, &found));
  const std::unique_ptr<addrinfo, void (*)(addrinfo*)> address(found, freeaddrinfo);
  for (bool through = true; through;) {
    if (_queued.size() > 16) throw std::runtime_error("peer: the listener's queue never fills");
    const int queued = _queued.emplace_back(Checked(socket(address->ai_family, SOCK_STREAM | SOCK_NONBLOCK, 0)));
    if (connect(queued, address->ai_addr, address->ai_addrlen) < 0 && errno != EINPROGRESS) Checked(-1);
    pollfd done{queued, POLLOUT, 0};
    through = Checked(poll(&done, 1, 200)) > 0;
  }
}

void Peer::Accept() {
  HangUp();
  StepUntil([&] { return TakeClient(); });
  SwitchOn(_client, IPPROTO_TCP, TCP_NODELAY);
  _reader = Transport::FrameReader(_cipher);
  _frames.clear();
}

bool Peer::TakeClient() {
  _client = accept(_listener, nullptr, nullptr);
  if (_client >= 0 && !FromThisProcess(_client)) Close(_client);
  return _client >= 0;
}

void Peer::HangUp() { Close(_client); }

void Peer::HangUpOnArrival(const Socket_Tcp& client, std::span<const uint8_t> lastWords) {
  HangUp();
  // In real time, since a frame would let the client see its link.
  const auto waitFor = [](const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("peer: the client took too long");
      std::this_thread::sleep_for(1ms);
    }
  };
  waitFor([&] { return TakeClient(); });
  waitFor([&] { return client.IsConnected(); });
  SendBytes(lastWords);
  HangUp();
  waitFor([&] { return !client.IsConnected(); });
}

void Peer::AwaitHangUp() {
  StepUntil([&] { return !Read(); });
}

bool Peer::Read() {
  std::array<uint8_t, 4096> buffer;
  for (;;) {
    const ssize_t size = recv(_client, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (size <= 0) return size < 0 && errno == EAGAIN;
    _reader.ReadBuffer(std::span(buffer).first(size), _frames);
  }
}

bool Peer::HeardNothing() {
  Read();
  return _frames.empty();
}

Transport::ReceiveData Peer::Next() {
  StepUntil([&] { return !HeardNothing(); });
  Transport::ReceiveData frame = std::move(_frames.front());
  _frames.erase(_frames.begin());
  return frame;
}

std::vector<uint8_t> Peer::NextBody(MessageId id) {
  const Transport::ReceiveData frame = Next();
  if (frame.MsgId != id.value) throw std::runtime_error(fmt::format("expected {}, heard {}", id.value, frame.MsgId));
  return frame.data.value();
}

std::vector<uint8_t> Peer::FrameOf(int32_t id, std::span<const uint8_t> body) const {
  return Transport::BuildFrame(id, body, _cipher).value();
}

void Peer::SendBytes(std::span<const uint8_t> bytes) {
  while (!bytes.empty()) bytes = bytes.subspan(Checked(send(_client, bytes.data(), bytes.size(), MSG_NOSIGNAL)));
}

void Peer::Send(MessageId id, const Serializer::ISerializable& record) {
  SendBytes(FrameOf(id.value, Serializer::Proto::Marshal(record)));
}

void Peer::Refuse(MessageId id, int32_t level, const std::string& info) {
  CommonProtocol::ErrorCode error;
  error.rpcCode = id.value;
  error.level = level;
  error.info = info;
  Send(CommonProtocol::MsgIdCommonProtocol::MsgIdErrorInfo, error);
}

void Peer::Settle(Socket_Tcp& client) {
  const auto reached = std::make_shared<bool>();
  client.RegisterFunc(kMarkerId, [reached](const auto&) { *reached = true; });
  SendBytes(FrameOf(kMarkerId, {}));
  StepUntil([&] { return *reached; });
}
