/*
 * Runs one TCP connection on a thread of its own, which connects, receives and sends the
 * heartbeats. Other threads touch only the atomic state, the locked frame queue and the raw
 * descriptor, never the Asio objects while that thread runs. A failed send merely shuts the
 * descriptor down; the pending receive then ends and reports the loss.
 */
#include "net/link.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <fmt/format.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "net/server_address.h"

namespace Transport {
namespace {

using asio::ip::tcp;
using std::chrono::steady_clock;

// The size of one read, not a limit on frames: the reader joins longer ones from several reads.
constexpr size_t kReceiveBufferSize = 1024;

tcp::endpoint ParseEndPoint(const std::string& address, int32_t port) {
  const ServerAddress server{address, port};
  // Checked before the cast below, which would silently turn port 65537 into 1.
  if (!server.CanConnect()) throw std::invalid_argument(server.Describe() + " is not an IP address and a port");
  return {asio::ip::make_address(address), static_cast<uint16_t>(port)};
}

// IPv6 hosts get brackets, as in "[::1]:80", to set the port apart from the address.
std::string ToText(const tcp::endpoint& endPoint) {
  const std::string host = endPoint.address().to_string();
  return fmt::format("{}:{}", endPoint.address().is_v6() ? "[" + host + "]" : host, endPoint.port());
}

// Asio's blocking write has no time limit, and its socket object belongs to the link's thread.
bool WriteAll(int descriptor, std::span<const uint8_t> bytes, steady_clock::time_point deadline) {
  while (!bytes.empty()) {
    // Without `MSG_DONTWAIT` a full send buffer could block past the deadline, and without
    // `MSG_NOSIGNAL` a closed connection could kill the process with SIGPIPE.
    const ssize_t written = ::send(descriptor, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (written >= 0) {
      bytes = bytes.subspan(written);
      continue;
    }
    // Rounded up, so that a remaining 0.3 ms polls for 1 ms instead of spinning with a timeout of
    // 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - steady_clock::now());
    if ((errno != EAGAIN && errno != EINTR) || left.count() <= 0) return false;
    pollfd writable{descriptor, POLLOUT, 0};
    ::poll(&writable, 1, static_cast<int>(left.count()));
  }
  return true;
}

}  // namespace

bool IsIpLiteral(const std::string& address) {
  std::error_code error;
  asio::ip::make_address(address, error);
  return !error;
}

class Link::Socket {
 public:
  Socket(tcp::endpoint endPoint, Cipher cipher, std::string name, LinkTimes times)
      : _endPoint(std::move(endPoint)), _times(times), _reader(std::move(cipher), std::move(name)) {
    std::error_code error;
    // On failure no thread starts, and the destructor then has nothing to join.
    if (_socket.open(_endPoint.protocol(), error)) {
      Engine::LogInfo("连接超时，服务器没有响应！线程终结");
      Engine::LogError(fmt::format("{}\n{}:{}", error.message(), _endPoint.address().to_string(), _endPoint.port()));
      _state = State::Unreachable;
      return;
    }
    _descriptor = _socket.native_handle();
    // Queued before the thread starts, because `run` returns at once when the context has no work.
    _socket.async_connect(_endPoint, [this](std::error_code outcome) { OnConnect(outcome); });
    _thread = std::thread([this] {
      if (!Engine::Guard("network thread", [this] { _context.run(); })) _state = State::Lost;
    });
  }

  ~Socket() {
    if (!_thread.joinable()) return;
    // Set before the shutdown, so that a handler woken by it returns instead of reporting a loss.
    _closing = true;
    _context.stop();
    // `stop` does not interrupt a handler that is already running. A heartbeat waiting for room in
    // the send buffer is woken by this, which keeps the join short.
    Shutdown();
    _thread.join();
  }

  State CurrentState() const { return _state; }

  void GiveUpConnecting() {
    // The exchange lets either this or `OnConnect` settle the attempt, and the later one changes
    // nothing.
    State connecting = State::Connecting;
    // Where the system can, this also ends the attempt, whose handshakes would otherwise go on for minutes.
    if (_state.compare_exchange_strong(connecting, State::Unreachable)) Shutdown();
  }

  bool Send(std::span<const uint8_t> frame) {
    if (_state != State::Connected) return false;

    // Taken before the lock, so waiting behind another sender uses up the same limit. `WriteAll`
    // still tries once when the time is already over.
    const auto deadline = steady_clock::now() + _times.sendLimit;
    const std::lock_guard lock(_sendLock);
    // A failure may leave part of a frame on the wire, after which the peer could not tell where
    // the next begins, so the link is ended.
    if (WriteAll(_descriptor, frame, deadline)) return true;
    // The receive finds the end and reports the loss, so that what the peer sent last is still delivered.
    Shutdown();
    return false;
  }

  std::vector<ReceiveData> TakeFrames() {
    const std::lock_guard lock(_queueLock);
    return std::exchange(_queue, {});
  }

 private:
  // Unlike closing, this is safe from any thread, and it wakes a send that is waiting for room.
  void Shutdown() const { ::shutdown(_descriptor, SHUT_RDWR); }

  // A connect that was given up has been told already.
  void OnConnect(std::error_code error) {
    if (_closing) return;
    std::error_code ignored;
    // Small frames go out at once instead of being held back to be joined with later ones.
    if (!error) _socket.set_option(tcp::no_delay(true), ignored);
    State connecting = State::Connecting;
    // After a give-up neither the receive nor the heartbeat starts, so the context runs out of
    // work and the thread ends.
    if (!_state.compare_exchange_strong(connecting, error ? State::Unreachable : State::Connected)) return;
    if (error) return Engine::LogInfo(fmt::format("({})连接失败", ToText(_endPoint)));
    Engine::LogInfo("服务器连接成功");
    Receive();
    Beat();
  }

  void Receive() {
    _socket.async_read_some(asio::buffer(_buffer), [this](std::error_code error, size_t size) {
      if (_closing) return;
      // An end of stream is the ordinary way for a connection to close and is not logged as an
      // error.
      if (error && error != asio::error::eof) Engine::LogInfo(error.message());
      if (error || !Reassemble({_buffer.data(), size})) return Lose();
      Receive();
    });
  }

  bool Reassemble(std::span<const uint8_t> bytes) {
    // Cutting and deciphering happen outside the lock, so `TakeFrames` waits only for the move.
    // Frames completed before a throw are still handed over.
    const bool sound = Engine::Guard("receive", [&] { _reader.ReadBuffer(bytes, _completed); });
    const std::lock_guard lock(_queueLock);
    std::move(_completed.begin(), _completed.end(), std::back_inserter(_queue));
    _completed.clear();
    return sound;
  }

  void Beat() {
    _heartBeat.expires_after(_times.heartbeat);
    _heartBeat.async_wait([this](std::error_code cancelled) {
      // Each beat arms the next only after a successful send, so a cancelled timer or a failed
      // send ends the chain.
      if (!cancelled && Send(heartBeatBytes)) Beat();
    });
  }

  void Lose() {
    Shutdown();
    _heartBeat.cancel();
    // Set last, when the final frames are already in the queue. An owner that sees this state and
    // then takes the frames misses none.
    _state = State::Lost;
  }

  const tcp::endpoint _endPoint;
  const LinkTimes _times;
  int _descriptor = -1;

  // The thread's own once it runs.
  asio::io_context _context{1};
  // Declared after `_context`, as the timer is, because members are destroyed in reverse order and
  // both need the context until then.
  tcp::socket _socket{_context};
  asio::steady_timer _heartBeat{_context};
  // One buffer is enough, since the next read starts only after the last one has been reassembled.
  std::array<uint8_t, kReceiveBufferSize> _buffer;
  FrameReader _reader;
  std::vector<ReceiveData> _completed;

  // Nothing leads back to `Connecting`, so another attempt needs a new link.
  std::atomic<State> _state = State::Connecting;
  std::atomic<bool> _closing = false;
  std::mutex _sendLock;
  std::mutex _queueLock;
  std::vector<ReceiveData> _queue;
  std::thread _thread;
};

// A bad address throws while the arguments are evaluated, before any socket or thread exists.
Link::Link(const std::string& address, int32_t port, Cipher cipher, LinkTimes times, std::string name)
    : _socket(std::make_unique<Socket>(ParseEndPoint(address, port), std::move(cipher), std::move(name), times)) {}

// Defined here, where `Socket` is a complete type, as the `unique_ptr` needs in order to delete
// it.
Link::~Link() = default;

Link::State Link::CurrentState() const { return _socket->CurrentState(); }

void Link::GiveUpConnecting() { _socket->GiveUpConnecting(); }

bool Link::Send(std::span<const uint8_t> frame) { return _socket->Send(frame); }

std::vector<ReceiveData> Link::TakeFrames() { return _socket->TakeFrames(); }

}  // namespace Transport
