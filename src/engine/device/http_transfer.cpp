/*
 * Runs one libcurl transfer on a worker thread. The constructor prepares the handles and starts
 * the worker, which drives the transfer until it ends or is abandoned, then fills in the response
 * and raises the done flag. Until that flag is up the response belongs to the worker, and only
 * atomics and the wakeup call pass between the threads. Destruction tells the worker to stop and
 * joins it before the handles are freed.
 */
#include "engine/device/http_transfer.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "engine/core/log.h"

namespace Engine {
namespace {

constexpr long kConnectSeconds = 15;
constexpr long kStallSeconds = 30;
constexpr long kMostRedirects = 8;
constexpr int kPollMilliseconds = 1000;
constexpr int kFirstErrorStatus = 300;  // A redirect that could be followed has been.

// Where the body goes, and how much of it may come.
struct BodySink {
  Bytes& body;
  uint64_t mostBytes;
  bool overrun = false;
};

size_t AppendToBody(char* bytes, size_t, size_t count, void* sink) {
  // No exception may pass through the library; a short count makes it fail the transfer.
  auto& to = *static_cast<BodySink*>(sink);
  // The body never grows past the bound, so the subtraction cannot wrap. With a bound of 10 and 8
  // bytes held, a chunk of 3 is turned down whole.
  if (count > to.mostBytes - to.body.size()) {
    to.overrun = true;
    return 0;
  }
  return Guard("Web request", [&] { to.body.insert(to.body.end(), bytes, bytes + count); }) ? count : 0;
}

int NoteProgress(void* progress, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
  // The total is zero while the length is unknown; progress then stays where it was. Returning 0
  // lets the transfer go on.
  if (total > 0) *static_cast<std::atomic<float>*>(progress) = static_cast<float>(received) / static_cast<float>(total);
  return 0;
}

// Setting the option replaces what libcurl would read from the environment, so the user's list is
// appended to the local hosts. A lone "*" means every host only when it stands by itself, and is
// passed on as it is.
std::string HostsWithoutProxy() {
  const char* listed = std::getenv("no_proxy");
  if (!listed) listed = std::getenv("NO_PROXY");
  if (listed && std::string_view(listed) == "*") return listed;
  return fmt::format("localhost,127.0.0.0/8,::1,{}", listed ? listed : "");
}

}  // namespace

std::string TooLong(uint64_t mostBytes) {
  return fmt::format("the body is longer than the {} bytes expected", mostBytes);
}

struct HttpTransfer::Handles {
  explicit Handles(Bytes& body) : sink{body, std::numeric_limits<uint64_t>::max()} {
    // A static initialiser runs once even if two threads get here together, and before the first
    // handle is made.
    [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    easy = curl_easy_init();
    multi = curl_multi_init();
  }
  ~Handles() {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
  }

  CURL* easy;
  CURLM* multi;
  BodySink sink;
  char error[CURL_ERROR_SIZE] = {};
};

// The sink holds a reference to the response's body, so _response must stay declared ahead of
// _curl.
HttpTransfer::HttpTransfer(const std::string& url, bool headersOnly, std::optional<uint64_t> mostBytes)
    : _curl(std::make_unique<Handles>(_response.body)) {
  if (!_curl->easy || !_curl->multi) throw std::runtime_error("Cannot start a web request");
  Configure(url, headersOnly, mostBytes);
  curl_multi_add_handle(_curl->multi, _curl->easy);
  // Started last, since the worker uses the configured handles without a lock.
  _worker = std::thread(&HttpTransfer::Run, this);
}

HttpTransfer::~HttpTransfer() {
  _abandoned = true;
  // The flag is set first; the wakeup then ends a poll that could otherwise sleep for up to a
  // second.
  curl_multi_wakeup(_curl->multi);
  _worker.join();
}

void HttpTransfer::Configure(const std::string& url, bool headersOnly, std::optional<uint64_t> mostBytes) {
  // libcurl copies string options, so temporaries may be passed here.
  const auto set = [this](CURLoption option, auto value) { curl_easy_setopt(_curl->easy, option, value); };
  set(CURLOPT_URL, url.c_str());
  set(CURLOPT_NOBODY, headersOnly ? 1L : 0L);
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, kMostRedirects);
  set(CURLOPT_NOPROXY, HostsWithoutProxy().c_str());
  set(CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  set(CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_QUICK_EXIT, 1L);  // Or breaking off would wait for a name lookup that hangs.
  set(CURLOPT_ERRORBUFFER, _curl->error);
  set(CURLOPT_WRITEFUNCTION, &AppendToBody);
  set(CURLOPT_WRITEDATA, &_curl->sink);
  if (mostBytes) {
    // The sink counts what arrives, which also covers a body whose length was never declared.
    _curl->sink.mostBytes = *mostBytes;
    // A length that the head declares past the bound ends the transfer before the body comes.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min<uint64_t>(*mostBytes, INT64_MAX)));
  }
  set(CURLOPT_NOPROGRESS, 0L);
  set(CURLOPT_XFERINFOFUNCTION, &NoteProgress);
  set(CURLOPT_XFERINFODATA, &_progress);
}

void HttpTransfer::Run() {
  int running = 0;
  while (!_abandoned && curl_multi_perform(_curl->multi, &running) == CURLM_OK && running > 0) {
    curl_multi_poll(_curl->multi, nullptr, 0, kPollMilliseconds, nullptr);
  }
  Finish();
  // Raised last: whoever sees it true also sees the finished response.
  _done = true;
}

void HttpTransfer::Finish() {
  long status = 0;
  curl_easy_getinfo(_curl->easy, CURLINFO_RESPONSE_CODE, &status);
  _response.status = static_cast<int>(status);

  constexpr int kAfterRedirects = -1;
  curl_header* header = nullptr;
  while ((header = curl_easy_nextheader(_curl->easy, CURLH_HEADER, kAfterRedirects, header))) {
    _response.headers.emplace_back(header->name, header->value);
  }

  int left = 0;
  const CURLMsg* outcome = curl_multi_info_read(_curl->multi, &left);
  // An abandoned transfer leaves no message, and is reported as aborted.
  const CURLcode result = outcome ? outcome->data.result : CURLE_ABORTED_BY_CALLBACK;
  // Tested before the general case, because a refused chunk reaches libcurl as a mere write error.
  // The partial body is dropped.
  if (_curl->sink.overrun || result == CURLE_FILESIZE_EXCEEDED) {
    _response.error = TooLong(_curl->sink.mostBytes);
    _response.body.clear();
  } else if (result != CURLE_OK) {
    _response.error = _curl->error[0] ? _curl->error : curl_easy_strerror(result);
  } else if (status >= kFirstErrorStatus) {
    // The body is kept here, so the caller can still read what the server said.
    _response.error = fmt::format("HTTP status {}", status);
  }
}

}  // namespace Engine
