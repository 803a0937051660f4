// One TCP socket from its connect to its close, and the thread that receives its frames and keeps it alive.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "net/frame.h"

namespace Transport {

// Real time, not game time: it is the peer's patience and the network that they measure.
struct LinkTimes {
  std::chrono::milliseconds heartbeat{15'000};
  std::chrono::milliseconds sendLimit{5'000};
};

bool IsIpLiteral(const std::string& address);

// The link's thread never calls its owner, who asks for the state and the frames instead.
class Link {
 public:
  enum class State {
    Connecting,
    Unreachable,
    Connected,
    // Every frame that arrived whole can be taken by the time this shows.
    Lost,
  };

  // Returns at once. Throws `std::invalid_argument` unless given an IPv4 or IPv6 literal and a port from 1 to 65535.
  // `name` says in the log which link it is.
  Link(const std::string& address, int32_t port, Cipher cipher, LinkTimes times = {}, std::string name = "a link");
  // Closes the socket and ends the thread, without waiting for the peer.
  ~Link();

  State CurrentState() const;
  // A link that is still connecting becomes unreachable, and a connection that comes later is not taken.
  void GiveUpConnecting();
  // Writes a whole frame, never interleaved with another. If an established link cannot, it will be lost.
  bool Send(std::span<const uint8_t> frame);
  // The frames received since the last call, oldest first.
  std::vector<ReceiveData> TakeFrames();

 private:
  class Socket;

  std::unique_ptr<Socket> _socket;
};

}  // namespace Transport
