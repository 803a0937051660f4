// One HTTP exchange, carried out on a thread of its own so that its speed does not depend on the frame rate.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/device/web_request.h"

namespace Engine {

// The error of a body longer than it may be.
std::string TooLong(uint64_t mostBytes);

class HttpTransfer {
 public:
  HttpTransfer(const std::string& url, bool headersOnly, std::optional<uint64_t> mostBytes);
  // Breaks off a transfer that is still going.
  ~HttpTransfer();

  bool IsDone() const { return _done; }
  float Progress() const { return _progress; }
  // Only once it is done.
  const WebResponse& Response() const { return _response; }

 private:
  struct Handles;

  void Configure(const std::string& url, bool headersOnly, std::optional<uint64_t> mostBytes);
  void Run();
  void Finish();

  WebResponse _response;
  std::unique_ptr<Handles> _curl;
  std::atomic<float> _progress = 0;
  std::atomic<bool> _done = false;
  std::atomic<bool> _abandoned = false;
  std::thread _worker;
};

}  // namespace Engine
