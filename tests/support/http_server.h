// A real HTTP server on loopback, which answers as the test tells it to.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class HttpServer {
 public:
  HttpServer();
  ~HttpServer();

  std::string Url(const std::string& path) const;
  // A path that is not served gets 404.
  void Serve(const std::string& path, const std::string& body);
  // Sends exactly these bytes, or to a HEAD request their head, and hangs up.
  void ServeRaw(const std::string& path, std::string response);
  // Sends a head without a length and then a body that never ends, until the client hangs up.
  void ServeEndless(const std::string& path);
  // Such as "GET /a", in the order they came.
  std::vector<std::string> Requests() const;

  static std::string Success(const std::string& body);

 private:
  void Answer(int client);

  int _listener;
  int _port = 0;
  mutable std::mutex _lock;
  std::map<std::string, std::string> _responses;
  std::vector<std::string> _requests;
  std::thread _worker;
};
