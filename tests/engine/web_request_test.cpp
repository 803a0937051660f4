/*
 * Checks web requests against a local HTTP server and plain files: what they fetch, how they fail,
 * and how the limit on the body's size is kept. Finished steps frames until a request is done, and
 * then its error, status, headers and body are read.
 */
#include "engine/device/web_request.h"

#include <gmock/gmock.h>

#include "support/folders.h"
#include "support/http_server.h"
#include "support/stage.h"

namespace Engine {
namespace {

Ref<WebRequest> Finished(Ref<WebRequest> request) {
  StepUntil([&] { return request->IsDone(); });
  return request;
}

std::string RedirectTo(const std::string& url) { return "HTTP/1.1 302 Found\r\nLocation: " + url + "\r\n\r\n"; }

TEST(WebRequest, FetchesFromServersAndFiles) {
  // The fetches below must succeed although this variable names a proxy.
  setenv("http_proxy", "http://127.0.0.1:9", 1);
  // The zero bytes would cut the body short if it were handled as a C string. The last character
  // adds three bytes, which makes 3000003.
  const std::string body = std::string(3'000'000, '\0') + "尾";
  HttpServer server;
  server.Serve("/big", body);
  server.ServeRaw("/moved", RedirectTo("/big"));
  const TempFolder folder;
  // The space and the percent sign belong to the name, so neither form of the file's address may
  // decode them.
  const std::string file = folder.Write("a b%20", body);

  for (const std::string& url : {server.Url("/big"), server.Url("/moved"), file, "file://" + file}) {
    const auto got = Finished(WebRequest::Get(url));
    EXPECT_EQ(got->Error(), "") << url;
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes.
    EXPECT_TRUE(got->Text() == body) << url;
    const auto head = Finished(WebRequest::Head(url));
    EXPECT_EQ(head->Header("CONTENT-LENGTH"), "3000003") << url;
    EXPECT_TRUE(head->Body().empty()) << url;
  }
}

TEST(WebRequest, ReportsEveryKindOfFailure) {
  const TempFolder folder;
  HttpServer server;
  server.ServeRaw("/cut", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhalf");
  server.ServeRaw("/silent", "");
  server.ServeRaw("/loop", RedirectTo("/loop"));
  // The file exists, so the failure comes from the redirect leading from HTTP to a file.
  server.ServeRaw("/steal", RedirectTo("file://" + folder.Write("secret", "x").string()));
  server.Serve("/1", "x");

  for (const std::string& url :
       {server.Url("/missing"), server.Url("/cut"), server.Url("/silent"), server.Url("/loop"), server.Url("/steal"),
        server.Url("/1").replace(0, 4, "gopher"), HttpServer().Url("/closed"), folder.Path().string(),
        folder.Path().string() + "/missing", std::string()}) {
    EXPECT_TRUE(Finished(WebRequest::Get(url))->Failed()) << url;
  }
  EXPECT_EQ(Finished(WebRequest::Get(server.Url("/missing")))->Status(), 404);
}

TEST(WebRequest, ABodyPastItsBoundIsRefusedAndAnEndlessOneEnds) {
  const TempFolder folder;
  HttpServer server;
  server.ServeEndless("/endless");
  server.ServeRaw("/unsized", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(5000, 'x'));
  server.Serve("/sized", std::string(5000, 'x'));
  const std::string file = folder.Write("large", std::string(5000, 'x'));

  for (const std::string& url : {server.Url("/endless"), server.Url("/unsized"), server.Url("/sized"), file}) {
    // The limit is inclusive: 5000 bytes fail at 4999 and pass at 5000, and a refused body leaves
    // nothing to read. Only the endless one fails at both.
    const auto got = Finished(WebRequest::Get(url, 4999));
    EXPECT_EQ(got->Error(), "the body is longer than the 4999 bytes expected") << url;
    EXPECT_TRUE(got->Body().empty()) << url;
    EXPECT_EQ(Finished(WebRequest::Get(url, 5000))->Error().empty(), url != server.Url("/endless")) << url;
  }
}

}  // namespace
}  // namespace Engine
