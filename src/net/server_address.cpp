#include "net/server_address.h"

#include <fmt/format.h>

#include "foundation/numbers.h"
#include "net/link.h"

ServerAddress ServerAddress::Parse(std::string_view text) {
  const bool bracketed = text.starts_with('[');
  const std::string_view separator = bracketed ? "]:" : ":";
  if (const size_t end = text.find(separator); end != text.npos) {
    std::string host(text.substr(0, end).substr(bracketed ? 1 : 0));
    if (host == "localhost") host = "127.0.0.1";
    const std::string_view rest = text.substr(end + separator.size());
    const auto port = Utils::ParseNumber<uint16_t>(rest.substr(0, rest.find(':')));
    if (port && Transport::IsIpLiteral(host)) return {host, *port};
  }
  throw std::invalid_argument(fmt::format("\"{}\" is not an IP address, a colon and a port", text));
}

bool ServerAddress::IsLoopback() const { return addr.starts_with("127.") || addr == "::1" || addr == "localhost"; }
