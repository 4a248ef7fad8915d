/*
 * Runs web requests against a local HTTP server and checks what the caller gets back. A test sets
 * the answer for a path, starts a request and steps the engine, since workers do the transfer but
 * a frame hands the result over. So isDone() is awaited with StepUntil() before success, text or
 * error are read. The last two tests cover an engine destroyed in mid-transfer and the addresses
 * that are accepted.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/net/NetworkSystem.h"
#include "platform/net/WebRequest.h"
#include "support/LocalHttpServer.h"
#include "support/NetworkWait.h"

namespace {
// Members are destroyed in reverse order, so the server goes before the engine. The tests wait
// until their requests are done, which keeps a transfer from outliving the server it talks to.
class WebRequestTest : public ::testing::Test {
 protected:
  Engine engine;
  LogCapture log;
  LocalHttpServer server;
};

TEST_F(WebRequestTest, TextArrivesAtAFrameBoundary) {
  server.Set("/feed.xml", LocalHttpServer::Response::Ok("<moreapps/>"));
  auto request = WebRequest::Get(server.Url("/feed.xml"));
  EXPECT_FALSE(request->isDone());
  // Whatever the worker does meanwhile, the result only appears when a frame hands it over.
  for (int i = 0; i < 200 && engine.GetSystem<NetworkSystem>().pending() > 0 && !request->isDone(); ++i) {
    // The pause gives the worker time to finish between frames. The check right after it comes
    // before Step(), so a result published straight from the worker's thread would fail here.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(request->isDone());
    engine.Step(0.02f);
  }
  ASSERT_TRUE(StepUntil(engine, [&] { return request->isDone(); }));
  EXPECT_TRUE(request->succeeded());
  EXPECT_EQ(request->text(), "<moreapps/>");
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(engine.GetSystem<NetworkSystem>().pending(), 0);
}

TEST_F(WebRequestTest, FailuresComeBackWithAnErrorAndNoData) {
  std::string big(2000, 'x');
  server.Set("/big", LocalHttpServer::Response::Ok(big));
  server.Set("/missing-page", LocalHttpServer::Response::Status(404));
  server.Set("/bad-request", LocalHttpServer::Response::Status(400));
  server.Set("/hang", LocalHttpServer::Response::Silent());
  server.Set("/to-file", LocalHttpServer::Response::Redirect("file:///etc/passwd"));
  server.Set("/loop", LocalHttpServer::Response::Redirect(server.Url("/loop")));
  struct Case {
    const char* name;
    std::string address;
    WebRequestOptions options;
    const char* errorPart;
  };
  WebRequestOptions small;
  small.maxBytes = 1000;
  WebRequestOptions quick;
  quick.totalTimeoutMs = 300;
  const Case cases[] = {
      {"larger than the limit", server.Url("/big"), small, "larger than 1000 bytes"},
      {"status 404", server.Url("/missing-page"), {}, "HTTP 404"},
      {"status 400", server.Url("/bad-request"), {}, "HTTP 400"},
      {"server never answers", server.Url("/hang"), quick, "timed out"},
      {"redirect to a file", server.Url("/to-file"), {}, ""},
      {"endless redirects", server.Url("/loop"), {}, ""},
      {"not a web address", "file:///etc/passwd", {}, "only http and https"},
      {"nothing listening", "http://127.0.0.1:1/", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto request = WebRequest::Get(c.address, c.options);
    ASSERT_TRUE(StepUntil(engine, [&] { return request->isDone(); }));
    EXPECT_FALSE(request->succeeded());
    EXPECT_FALSE(request->error().empty());
    EXPECT_NE(request->error().find(c.errorPart), std::string::npos) << request->error();
    // Bytes that arrived before the failure are not handed out, as with the 2000-byte body cut off
    // by the limit of 1000.
    EXPECT_TRUE(request->data().empty());
  }
  EXPECT_LE(server.Hits("/loop"), 6);  // the first request and at most five redirects
}

// A server that drips its answer a byte a second ends at the low-speed limit (here a second under
// 300 bytes a second), long before the 30 s time-out; one just above the limit arrives whole.
TEST_F(WebRequestTest, ADrippingServerEndsAtTheLowSpeedLimit) {
  server.Set("/drip", LocalHttpServer::Response::Drip(std::string(100, 'x'), 1000));
  server.Set("/steady", LocalHttpServer::Response::Drip(std::string(40, 'y'), 1));
  WebRequestOptions options;
  options.lowSpeedSeconds = 1;
  // One byte a second stays under 20 for the whole second allowed, so /drip is ended, where its
  // 100 bytes would take over a minute. The 40 bytes of /steady come a millisecond apart and are
  // through before a second has passed.
  options.lowSpeedBytesPerSecond = 20;
  const auto start = std::chrono::steady_clock::now();
  auto slow = WebRequest::Get(server.Url("/drip"), options);
  auto steady = WebRequest::Get(server.Url("/steady"), options);
  ASSERT_TRUE(StepUntil(engine, [&] { return slow->isDone() && steady->isDone(); }));
  // Both requests run side by side, so one clock covers them; 5 s leaves room above the 1 s limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_FALSE(slow->succeeded());
  EXPECT_TRUE(slow->data().empty());
  EXPECT_TRUE(steady->succeeded()) << steady->error();
  EXPECT_EQ(steady->text(), std::string(40, 'y'));
}

TEST_F(WebRequestTest, AbortEndsARequestThatHangs) {
  server.Set("/hang", LocalHttpServer::Response::Silent());
  auto request = WebRequest::Get(server.Url("/hang"));
  // Waiting for the hit makes sure that the abort meets a transfer under way and not one still to
  // start.
  ASSERT_TRUE(StepUntil(engine, [&] { return server.Hits("/hang") == 1; }));
  request->Abort();
  ASSERT_TRUE(StepUntil(engine, [&] { return request->isDone(); }));
  EXPECT_EQ(request->error(), "aborted");
}

TEST(WebRequestLifetime, AnEngineThatGoesStopsItsTransfers) {
  LocalHttpServer server;
  server.Set("/hang", LocalHttpServer::Response::Silent());
  // Declared outside the block to outlive the engine. It is not marked done afterwards, so a loop
  // waiting for isDone() on such a request would not end.
  WebRequestPtr request;
  {
    Engine engine;
    request = WebRequest::Get(server.Url("/hang"));
    ASSERT_TRUE(StepUntil(engine, [&] { return server.Hits("/hang") == 1; }));
  }  // joins the workers; nothing is delivered to a frame that no longer exists
  EXPECT_FALSE(request->isDone());
}

TEST(WebAddress, OnlyHttpAndHttpsWithAHost) {
  const std::pair<const char*, bool> cases[] = {
      {"https://play.example.com/store/apps?id=1", true},
      {"http://127.0.0.1:8080/x", true},
      {"ftp://example.com/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {"--help", false},
      {"", false},
  };
  for (auto [address, expected] : cases) EXPECT_EQ(IsWebAddress(address), expected) << address;
}
}  // namespace
