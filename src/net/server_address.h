// A server's address as a file or the command line writes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct ServerAddress {
  // "HOST:PORT", an IPv6 host in square brackets; what follows a further colon is ignored. Throws
  // `std::invalid_argument` unless the host is an IP literal or "localhost", and the port a valid one.
  static ServerAddress Parse(std::string_view text);

  bool operator==(const ServerAddress&) const = default;
  // Whether the host is this machine.
  bool IsLoopback() const;
  // Whether a link can be made to it: the host is an IP literal, and the port one from 1 to 65535.
  bool CanConnect() const;
  // "HOST:PORT" for the log, with a host that is too long for a line cut short.
  std::string Describe() const;

  std::string addr;
  int32_t port = 0;
};
