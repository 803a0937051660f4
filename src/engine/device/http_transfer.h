// One HTTP exchange, carried out on a thread of its own so that its speed does not depend on the frame rate.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/device/web_request.h"

namespace Engine {

class HttpTransfer {
 public:
  HttpTransfer(const std::string& url, bool headersOnly);
  // Breaks off a transfer that is still going.
  ~HttpTransfer();

  bool IsDone() const { return _done; }
  float Progress() const { return _progress; }
  // Only once it is done.
  const WebResponse& Response() const { return _response; }

 private:
  struct Handles;

  void Configure(const std::string& url, bool headersOnly);
  void Run();
  void Finish();

  std::unique_ptr<Handles> _curl;
  WebResponse _response;
  std::atomic<float> _progress = 0;
  std::atomic<bool> _done = false;
  std::atomic<bool> _abandoned = false;
  std::thread _worker;
};

}  // namespace Engine
