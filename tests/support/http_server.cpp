/*
 * Serves canned HTTP responses on loopback from one worker thread, which answers one connection at
 * a time and closes it. Tests set responses by path and read back the requests from their own
 * thread, so both maps of that traffic are kept under _lock.
 */
#include "support/http_server.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "support/stage.h"

namespace {

constexpr std::string_view kEndOfHead = "\r\n\r\n";
constexpr std::string_view kEndless = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";

std::string ReadHead(int client) {
  std::string head;
  // Reading byte by byte stops right at the blank line, or earlier if the client hangs up.
  for (char byte = 0; !head.ends_with(kEndOfHead) && recv(client, &byte, 1, 0) == 1;) head += byte;
  return head;
}

}  // namespace

HttpServer::HttpServer() : _listener(socket(AF_INET, SOCK_STREAM, 0)) {
  // The port stays zero, so the system picks a free one, and getsockname writes it back into
  // address.
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  if (bind(_listener, generic, size) || listen(_listener, SOMAXCONN) || getsockname(_listener, generic, &size)) {
    throw std::runtime_error("cannot listen on loopback");
  }
  _port = ntohs(address.sin_port);
  _worker = std::thread([this] {
    for (int client; (client = accept(_listener, nullptr, nullptr)) >= 0; close(client)) Answer(client);
  });
}

HttpServer::~HttpServer() {
  // Wakes the worker out of accept, whose failure ends its loop. The socket is closed only after
  // the join, while nobody uses it. The join also waits for an answer in progress, so a client of
  // an endless response has to hang up first.
  shutdown(_listener, SHUT_RDWR);
  _worker.join();
  close(_listener);
}

std::string HttpServer::Url(const std::string& path) const { return fmt::format("http://127.0.0.1:{}{}", _port, path); }

std::string HttpServer::Success(const std::string& body) {
  return fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n{}", body.size(), body);
}

void HttpServer::Serve(const std::string& path, const std::string& body) { ServeRaw(path, Success(body)); }

void HttpServer::ServeEndless(const std::string& path) { ServeRaw(path, std::string(kEndless)); }

void HttpServer::ServeRaw(const std::string& path, std::string response) {
  const std::lock_guard guard(_lock);
  _responses[path] = std::move(response);
}

std::vector<std::string> HttpServer::Requests() const {
  const std::lock_guard guard(_lock);
  return _requests;
}

void HttpServer::Answer(int client) {
  const std::string head = ReadHead(client);
  // "GET /a.txt HTTP/1.1" is kept as "GET /a.txt", and the response is looked up under "/a.txt". A
  // path nobody set gets the 404.
  const std::string request = head.substr(0, head.find(" HTTP/"));
  std::string response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
  {
    const std::lock_guard guard(_lock);
    _requests.push_back(request);
    const auto served = _responses.find(request.substr(request.find(' ') + 1));
    if (served != _responses.end()) response = served->second;
  }
  // A HEAD request gets the same head, Content-Length included, but no body.
  if (request.starts_with("HEAD")) response = response.substr(0, response.find(kEndOfHead) + kEndOfHead.size());
  send(client, response.data(), response.size(), MSG_NOSIGNAL);
  if (response != kEndless || request.starts_with("HEAD")) return;
  const std::string chunk(64 << 10, '\0');
  // Zeros go out until the client hangs up and send fails. MSG_NOSIGNAL turns that into an error
  // return, where SIGPIPE would end the test program.
  while (send(client, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0) {
  }
}
