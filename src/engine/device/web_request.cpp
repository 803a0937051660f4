/*
 * Answers a request from a local file or through an HttpTransfer, chosen by how the address
 * begins. A file is read within the constructor, so its request is done at once with the answer in
 * _fromFile; otherwise _transfer is set and decides when the request is done. Response() picks
 * between the two for the getters. A failure to read a file becomes error text in the response.
 */
#include "engine/device/web_request.h"

#include <strings.h>

#include <filesystem>

#include "engine/core/describe.h"
#include "engine/device/files.h"
#include "engine/device/http_transfer.h"

namespace Engine {
namespace {

constexpr std::string_view kFileScheme = "file://";

WebResponse AnswerFromFile(const std::string& path, bool headersOnly, std::optional<uint64_t> mostBytes) {
  WebResponse response;
  try {
    std::error_code unknown;
    // When the size cannot be read, file_size gives the largest number, which would pass for too
    // long; the error code, tested after the call, leaves that case to ReadFile.
    if (mostBytes && std::filesystem::file_size(path, unknown) > *mostBytes && !unknown) {
      throw std::runtime_error(TooLong(*mostBytes));
    }
    const std::string content = ReadFile(path);
    response.headers.emplace_back("Content-Length", std::to_string(content.size()));
    if (!headersOnly) response.body.assign(content.begin(), content.end());
  } catch (const std::exception& error) {
    response.error = error.what();
  }
  return response;
}

}  // namespace

WebRequest::WebRequest(const std::string& url, bool headersOnly, std::optional<uint64_t> mostBytes) {
  if (url.starts_with(kFileScheme)) {
    _fromFile = AnswerFromFile(url.substr(kFileScheme.size()), headersOnly, mostBytes);
  } else if (url.starts_with('/')) {
    _fromFile = AnswerFromFile(url, headersOnly, mostBytes);
  } else {
    _transfer = std::make_unique<HttpTransfer>(url, headersOnly, mostBytes);
  }
}

WebRequest::~WebRequest() = default;

Ref<WebRequest> WebRequest::Get(const std::string& url, std::optional<uint64_t> mostBytes) {
  return Ref<WebRequest>(new WebRequest(url, false, mostBytes));
}

Ref<WebRequest> WebRequest::Head(const std::string& url) {
  return Ref<WebRequest>(new WebRequest(url, true, std::nullopt));
}

bool WebRequest::IsDone() const { return !_transfer || _transfer->IsDone(); }

float WebRequest::Progress() const { return IsDone() ? 1 : _transfer->Progress(); }

std::optional<std::string> WebRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : Response().headers) {
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  }
  return std::nullopt;
}

const WebResponse& WebRequest::Response() const {
  // While a transfer runs this is the untouched _fromFile, so the error is empty and Failed() is
  // false.
  return _transfer && _transfer->IsDone() ? _transfer->Response() : _fromFile;
}

DESCRIBE(WebRequest) {
  // A function pointer carries no default argument, so Get is wrapped, and described callers set
  // no limit.
  type.Static("Get", [](const std::string& url) { return WebRequest::Get(url); }).Static("Head", WebRequest::Head);
  type.Property("failed", &WebRequest::Failed).Property("error", &WebRequest::Error);
  type.Property("status", &WebRequest::Status).Method("Header", &WebRequest::Header);
  type.Property("text", &WebRequest::Text).Property("bytes", &WebRequest::Body);
}

}  // namespace Engine
