// Fetches an address while frames go on:
//
//   const auto request = WebRequest::Get(url);
//   co_await request;
//   if (!request->Failed()) Show(request->Text());
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/scene/operation.h"

namespace Engine {

class HttpTransfer;

struct WebResponse {
  // Empty on success.
  std::string error;
  // 0 for a file, and when no server answered.
  int status = 0;
  std::vector<std::pair<std::string, std::string>> headers;
  Bytes body;
};

// The address is an http or https one, or a file as "file://" or an absolute path. Letting go of the last reference
// breaks the request off.
class WebRequest final : public Operation {
 public:
  // A body longer than `mostBytes` fails the request as soon as it is known to be, and is not kept.
  static Ref<WebRequest> Get(const std::string& url, std::optional<uint64_t> mostBytes = std::nullopt);
  static Ref<WebRequest> Head(const std::string& url);
  ~WebRequest() override;

  bool IsDone() const override;
  float Progress() const override;

  // These are empty until the request is done. An HTTP status that is no success is a failure too.
  bool Failed() const { return !Error().empty(); }
  const std::string& Error() const { return Response().error; }
  int Status() const { return Response().status; }
  const Bytes& Body() const { return Response().body; }
  std::string Text() const { return {Body().begin(), Body().end()}; }
  // The name's letter case does not matter.
  std::optional<std::string> Header(const std::string& name) const;

 private:
  WebRequest(const std::string& url, bool headersOnly, std::optional<uint64_t> mostBytes);
  const WebResponse& Response() const;

  WebResponse _fromFile;
  std::unique_ptr<HttpTransfer> _transfer;
};

}  // namespace Engine
