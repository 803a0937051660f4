/*
 * Runs the sockets behind Network and Service on one asio context. Accept makes a Connection per
 * client, its Read loop turns bytes into frames, and Handle passes each body to the handler for
 * its id. Replies go through SendBody into an outbox that is written one frame at a time. A
 * Refusal becomes an error message and the connection stays open, while other exceptions travel up
 * to the Guard in Read.
 */
#include "server/service.h"

#include <asio.hpp>
#include <fmt/format.h>

#include <csignal>
#include <deque>

#include "engine/core/log.h"
#include "net/frame.h"
#include "wire/messages/common.h"

namespace Local {

using asio::ip::tcp;

Account& Peer::GetAccount() const {
  if (!account) throw Refusal("请先登录");
  return *account;
}

Role& Peer::GetRole() const {
  if (!role) throw Refusal("请先进入游戏");
  return *role;
}

struct Network::Context : asio::io_context {};

Network::Network() : _context(std::make_unique<Context>()) {}

// Defined here, where Context is complete, as unique_ptr needs that to delete it.
Network::~Network() = default;

void Network::Poll() { _context->poll(); }

void Network::Run() {
  asio::signal_set signals(*_context, SIGINT, SIGTERM);
  signals.async_wait([this](std::error_code, int) { _context->stop(); });
  _context->run();
}

struct Service::Acceptor : tcp::acceptor {
  using tcp::acceptor::acceptor;

  Transport::Cipher cipher = Transport::Cipher::FromSettings();
};

// It lives as long as a read or a write of its own is under way.
class Service::Connection final : public Peer, public std::enable_shared_from_this<Connection> {
 public:
  Connection(Service& service, tcp::socket socket)
      : _service(service), _socket(std::move(socket)), _reader(service._acceptor->cipher) {}

  bool IsOpen() const { return _socket.is_open(); }

  // Each completion starts the next read, and the captured self keeps the connection alive in
  // between. After an error or a failed Guard no read follows, so the object can go.
  void Read() {
    _socket.async_read_some(asio::buffer(_buffer), [self = shared_from_this()](std::error_code error, size_t size) {
      if (error || !Engine::Guard("local server", [&] { self->Receive(size); })) return self->Close();
      self->Read();
    });
  }

  void SendBody(int32_t id, std::span<const uint8_t> body) override {
    _outbox.push_back(Transport::BuildFrame(id, body, _service._acceptor->cipher).value());
    // A size of 1 means no write was under way. Otherwise the completion in Write sends the next
    // frame, so frames keep their order and never overlap. The front frame stays in the deque
    // until its write is done, because asio only borrows the buffer.
    if (_outbox.size() == 1) Write();
  }

  void Close() override {
    std::error_code ignored;
    // Cancels the pending read and write, whose handlers then run with an error and let go of
    // self.
    _socket.close(ignored);
  }

 private:
  void Receive(size_t size) {
    std::vector<Transport::ReceiveData> frames;
    _reader.ReadBuffer(std::span(_buffer).first(size), frames);
    for (const auto& frame : frames) {
      if (frame.MsgId == Transport::heartBeatId) continue;
      if (!frame.data)
        throw std::runtime_error(fmt::format("the body of a frame of id {} could not be deciphered", frame.MsgId));
      _service.Handle(*this, frame.MsgId, *frame.data);
    }
  }

  void Write() {
    asio::async_write(_socket, asio::buffer(_outbox.front()),
                      [self = shared_from_this()](std::error_code error, size_t) {
                        if (error) return self->Close();
                        self->_outbox.pop_front();
                        if (!self->_outbox.empty()) self->Write();
                      });
  }

  Service& _service;
  tcp::socket _socket;
  Transport::FrameReader _reader;
  std::array<uint8_t, 4096> _buffer{};
  std::deque<std::vector<uint8_t>> _outbox;
};

Service::Service(Network& network, int port)
    : _acceptor(std::make_unique<Acceptor>(static_cast<asio::io_context&>(*network._context),
                                           tcp::endpoint(asio::ip::address_v4::loopback(), port))) {
  Accept();
}

Service::~Service() = default;

int Service::Port() const { return _acceptor->local_endpoint().port(); }

std::vector<std::shared_ptr<Peer>> Service::Peers() const {
  std::vector<std::shared_ptr<Peer>> peers;
  for (const auto& known : _connections) {
    // An expired entry gives null, and a closed connection may live on until its last handler has
    // run; both are left out.
    if (auto connection = known.lock(); connection && connection->IsOpen()) peers.push_back(std::move(connection));
  }
  return peers;
}

void Service::Accept() {
  _acceptor->async_accept([this](std::error_code error, tcp::socket socket) {
    // Comes when the acceptor is destroyed with the service, so this must not be touched any more.
    if (error == asio::error::operation_aborted) return;
    if (!error) {
      socket.set_option(tcp::no_delay(true), error);
      const auto connection = std::make_shared<Connection>(*this, std::move(socket));
      std::erase_if(_connections, [](const auto& known) { return known.expired(); });
      _connections.push_back(connection);
      // Starts the read that holds the connection; _connections has only a weak pointer.
      connection->Read();
    }
    Accept();
  });
}

void Service::Handle(Peer& peer, int32_t id, std::span<const uint8_t> body) {
  try {
    const auto handler = _handlers.find(id);
    if (handler == _handlers.end()) throw Refusal("功能暂未开放");
    handler->second(peer, body);
  } catch (const Refusal& refusal) {
    CommonProtocol::ErrorCode error;
    // Names the request that was refused, since the error goes out under an id of its own.
    error.rpcCode = id;
    error.info = refusal.what();
    error.level = refusal.level;
    peer.Send(CommonProtocol::MsgIdCommonProtocol::MsgIdErrorInfo, error);
  }
}

}  // namespace Local
