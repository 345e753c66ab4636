/*
 * Exercises an HTTP client whose answers come from the test instead of a network. get() attaches
 * callbacks that append one line per result to `seen`, so its contents show which callbacks ran
 * and in what order. Tests call run_ready() before they look for results there, since answers
 * arrive through the loop.
 */
#include "platform/http/scripted_http_client.h"

#include <gtest/gtest.h>

#include "platform/loop/virtual_event_loop.h"

namespace velmora::platform {
namespace {

class ScriptedHttpClientTest : public ::testing::Test {
 protected:
  HttpRequestId get(const std::string& url) {
    HttpRequest request;
    request.url = url;
    return client.send(
        request, [this](const HttpResponse& r) { seen.push_back(std::to_string(r.status) + " " + r.body); },
        [this](const ServiceError& e) { seen.push_back("error " + e.message); });
  }

  VirtualEventLoop loop;
  ScriptedHttpClient client{loop};
  std::vector<std::string> seen;
};

TEST_F(ScriptedHttpClientTest, QueuedAnswersAreUsedOnceInOrderAndArriveThroughTheLoop) {
  client.answer("http://s/puntos", 200, "uno");
  client.answer("http://s/puntos", 500, "dos");
  client.answer_error("http://s/puntos", {7, "sin red"});
  get("http://s/puntos?email=a");  // matched without its query
  EXPECT_TRUE(seen.empty());      // not inside send()
  get("http://s/puntos");
  get("http://s/puntos");
  loop.run_ready();
  EXPECT_EQ(seen, (std::vector<std::string>{"200 uno", "500 dos", "error sin red"}));
  EXPECT_EQ(client.requests().size(), 3u);
  EXPECT_EQ(client.requests()[0].url, "http://s/puntos?email=a");
}

TEST_F(ScriptedHttpClientTest, UnscriptedRequestsWaitForTheTestAndCanBeCancelled) {
  const auto first = get("http://s/foto");
  get("http://s/foto");
  // Both requests have the same URL. The cancel takes one away and reply() uses up the other, so
  // fail() finds nothing to act on and returns false.
  EXPECT_EQ(client.waiting_count(), 2u);
  client.cancel(first);
  EXPECT_TRUE(client.reply("http://s/foto", {200, {}, "png"}));
  EXPECT_FALSE(client.fail("http://s/foto", {1, "no"}));  // the only one left is being answered
  loop.run_ready();
  EXPECT_EQ(seen, (std::vector<std::string>{"200 png"}));
  EXPECT_EQ(client.cancelled_count(), 1u);
  EXPECT_EQ(client.waiting_count(), 0u);
}

TEST_F(ScriptedHttpClientTest, ACancelBeforeTheLoopTurnsWins) {
  client.answer("http://s/x", 200, "x");
  // The queued answer already belongs to this request but has not been delivered, and the cancel
  // must still stop it.
  client.cancel(get("http://s/x"));
  loop.run_ready();
  EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace velmora::platform
