// libcurl is opened by the first web request, not by the start of the program; without it, every
// request fails with the reason and the first failure is logged.
#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/net/NetworkSystem.h"
#include "platform/net/WebRequest.h"
#include "support/LocalHttpServer.h"
#include "support/NetworkWait.h"

namespace {
bool CurlIsMapped() {
  void* handle = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}
}  // namespace

TEST(CurlLibrary, OpensTheFirstFileThatLoadsOrSaysWhyNone) {
  const CurlLibrary missing({"libflumbits-no-such-curl.so.4"});
  EXPECT_FALSE(missing.loaded());
  EXPECT_EQ(missing.error().rfind("the network library could not be loaded: ", 0), 0u) << missing.error();
  EXPECT_NE(missing.error().find("libflumbits-no-such-curl.so.4"), std::string::npos) << missing.error();
  EXPECT_EQ(missing.easyInit, nullptr);
  EXPECT_FALSE(CurlLibrary({}).loaded());

  const CurlLibrary second({"libflumbits-no-such-curl.so.4", "libcurl.so.4"});
  ASSERT_TRUE(second.loaded()) << second.error();
  EXPECT_TRUE(second.error().empty());
  CURL* curl = second.easyInit();
  ASSERT_NE(curl, nullptr);
  second.easyCleanup(curl);
  EXPECT_STREQ(second.easyStrerror(CURLE_OK), "No error");
}

TEST(CurlLibrary, WithoutItRequestsFailWithTheReasonAndTheFirstIsLogged) {
  LocalHttpServer server;
  server.Set("/feed.xml", LocalHttpServer::Response::Ok("<moreapps/>"));
  const CurlLibrary missing({"libflumbits-no-such-curl.so.4"});
  Engine engine;
  LogCapture log;
  engine.GetSystem<NetworkSystem>().UseLibrary(&missing);
  auto first = WebRequest::Get(server.Url("/feed.xml"));
  auto second = WebRequest::Get(server.Url("/feed.xml"));
  ASSERT_TRUE(StepUntil(engine, [&] { return first->isDone() && second->isDone(); }));
  for (const WebRequestPtr& r : {first, second}) {
    EXPECT_FALSE(r->succeeded());
    EXPECT_EQ(r->error(), missing.error());
    EXPECT_TRUE(r->data().empty());
  }
  EXPECT_EQ(server.Hits("/feed.xml"), 0);
  const auto errors = log.texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Web requests cannot be made: " + missing.error());
}

// In a process of its own (the test program run again for this test alone): the library is not
// there before the first request and is after it.
TEST(CurlLibraryDeathTest, IsOpenedByTheFirstRequestOnly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const bool before = CurlIsMapped();
        bool after = false;
        {
          Engine engine;
          engine.Step(0.02f);
          const bool stillNot = !CurlIsMapped();
          auto request = WebRequest::Get("http://127.0.0.1:1/");
          const bool done = StepUntil(engine, [&] { return request->isDone(); });
          after = stillNot && done && CurlIsMapped();
        }
        std::exit(!before && after ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
