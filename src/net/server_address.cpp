/*
 * Reads a server's address from text and writes it back for the log. Parse returns only what
 * passes CanConnect, while an address filled in by hand has to be asked.
 */
#include "net/server_address.h"

#include <fmt/format.h>

#include "engine/core/utf8.h"
#include "foundation/numbers.h"
#include "net/link.h"

namespace {

// What a server or a file gave may be any length, and a log line is read by people.
constexpr size_t kLongestQuoted = 60;

std::string Quoted(std::string_view text) {
  const std::string_view start = Engine::Utf8::Left(text, kLongestQuoted);
  if (start.size() == text.size()) return std::string(text);
  return fmt::format("{}... ({} bytes)", start, text.size());
}

}  // namespace

ServerAddress ServerAddress::Parse(std::string_view text) {
  const bool bracketed = text.starts_with('[');
  // An IPv6 host has colons of its own, so its end is found by the bracket: "[::1]:80" gives "::1"
  // and 80.
  const std::string_view separator = bracketed ? "]:" : ":";
  if (const size_t end = text.find(separator); end != text.npos) {
    std::string host(text.substr(0, end).substr(bracketed ? 1 : 0));
    if (host == "localhost") host = "127.0.0.1";
    const std::string_view rest = text.substr(end + separator.size());
    // A number beyond 65535 does not fit the type and fails to parse, and a failure becomes port
    // 0, which CanConnect refuses.
    const auto port = Utils::ParseNumber<uint16_t>(rest.substr(0, rest.find(':')));
    if (const ServerAddress parsed{host, port.value_or(0)}; parsed.CanConnect()) return parsed;
  }
  throw std::invalid_argument(fmt::format("\"{}\" is not an IP address, a colon and a port", Quoted(text)));
}

bool ServerAddress::IsLoopback() const { return addr.starts_with("127.") || addr == "::1" || addr == "localhost"; }

bool ServerAddress::CanConnect() const { return port > 0 && port <= UINT16_MAX && Transport::IsIpLiteral(addr); }

std::string ServerAddress::Describe() const {
  const std::string host = Quoted(addr);
  return fmt::format("{}:{}", addr.find(':') != addr.npos && CanConnect() ? "[" + host + "]" : host, port);
}
