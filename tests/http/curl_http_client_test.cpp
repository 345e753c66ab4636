/*
 * Sends HTTP requests through CurlHttpClient to a server on this machine and checks what its
 * callbacks report. The fixture registers the routes, send() attaches two callbacks that write
 * into an Outcome, and a test then turns the event loop until that Outcome is marked. The last
 * test checks form_encode() by itself, with neither server nor loop.
 */
#include "platform/http/curl_http_client.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/http/http_errors.h"
#include "platform/loop/real_event_loop.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/run_loop_until.h"

namespace velmora::platform {
namespace {

using testing::LoopbackHttpServer;

// What one request ended with, seen on the loop thread.
struct Outcome {
  // While both flags are false no callback has run, which is what the cancel and teardown tests
  // check. The callbacks assign the whole struct by position, so the order of the members must
  // match the braces in send().
  bool answered = false, failed = false;
  HttpResponse response;
  ServiceError error;
  std::thread::id thread;
};

class CurlHttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.route("/hello", [](const auto&) {
      auto r = LoopbackHttpServer::text(200, "hola");
      r.set("X-Velmora", "uno");
      return r;
    });
    server.route("/missing", [](const auto&) { return LoopbackHttpServer::text(404, "nada"); });
    server.route("/echo", [](const testing::HttpTestRequest& q) {
      return LoopbackHttpServer::text(200, std::string(q.method_string()) + "|" +
                                               std::string(q[testing::http::field::content_type]) + "|" +
                                               std::string(q["Authorization"]) + "|" + q.body());
    });
    server.route("/big", [](const auto&) { return LoopbackHttpServer::text(200, std::string(5000, 'x')); });
    server.route("/big-chunked", [](const auto&) {
      auto r = LoopbackHttpServer::text(200, std::string(5000, 'x'));
      // A chunked answer states no length up front, so the size cap has to be applied to the bytes
      // as they arrive.
      r.chunked(true);
      return r;
    });
    // Stays unanswered while held, which gives the time-out, cancel and teardown tests a request
    // that is still under way.
    server.route("/held", [this](const auto&) {
      server.hold();
      return LoopbackHttpServer::text(200, "late");
    });
    server.route("/redirect", [](const auto&) {
      auto r = LoopbackHttpServer::text(302, "");
      r.set(testing::http::field::location, "/hello");
      return r;
    });
    server.start();
  }

  // The callbacks keep a reference to the outcome, so it must outlive the request, unless the
  // request is cancelled or the client destroyed first.
  HttpRequestId send(HttpRequest request, Outcome& outcome) {
    return client->send(
        std::move(request),
        [&outcome](const HttpResponse& r) {
          outcome = {true, false, r, {}, std::this_thread::get_id()};
        },
        [&outcome](const ServiceError& e) { outcome = {false, true, {}, e, std::this_thread::get_id()}; });
  }

  void run_until(const std::function<bool()>& done) { testing::run_loop_until(loop, done); }

  void run_until_done(Outcome& outcome) {
    run_until([&] { return outcome.answered || outcome.failed; });
  }

  LoopbackHttpServer server;  // first in, last out: clients close their connections first
  RealEventLoop loop;
  // Held by pointer so that a test can destroy the client while the loop and the server live on.
  std::unique_ptr<CurlHttpClient> client = std::make_unique<CurlHttpClient>(loop);
};

HttpRequest get(std::string url) {
  HttpRequest request;
  request.url = std::move(url);
  return request;
}

// A 404 counts as an answer, not as a failure. /redirect replies 302 and points to /hello, so a
// 200 with "hola" shows that the client followed it.
TEST_F(CurlHttpClientTest, AnyStatusIsAnAnswerDeliveredOnTheLoopThread) {
  struct Case {
    const char* path;
    long status;
    const char* body;
  } cases[] = {{"/hello", 200, "hola"}, {"/missing", 404, "nada"}, {"/redirect", 200, "hola"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Outcome outcome;
    send(get(server.url(c.path)), outcome);
    run_until_done(outcome);
    ASSERT_TRUE(outcome.answered);
    EXPECT_EQ(outcome.response.status, c.status);
    EXPECT_EQ(outcome.response.body, c.body);
    EXPECT_EQ(outcome.thread, std::this_thread::get_id());
  }
}

TEST_F(CurlHttpClientTest, HeaderNamesArriveInLowerCaseFromTheLastAnswerOnly) {
  Outcome outcome;
  send(get(server.url("/redirect")), outcome);
  run_until_done(outcome);
  ASSERT_TRUE(outcome.answered);
  // The 302 carries a location header and /hello carries X-Velmora, so one match and no location
  // mean that the first answer's headers were dropped.
  int velmora = 0, location = 0;
  for (const auto& [name, value] : outcome.response.headers) {
    if (name == "x-velmora" && value == "uno") ++velmora;
    if (name == "location") ++location;
  }
  EXPECT_EQ(velmora, 1);
  EXPECT_EQ(location, 0);
}

TEST_F(CurlHttpClientTest, PostCarriesItsBodyContentTypeAndHeaders) {
  HttpRequest request = get(server.url("/echo"));
  request.method = "POST";
  request.body = form_encode({{"email", "ana@example.com"}, {"victorias", "3"}});
  request.headers = {{"Authorization", "Bearer abc"}};
  Outcome outcome;
  send(request, outcome);
  run_until_done(outcome);
  ASSERT_TRUE(outcome.answered);
  EXPECT_EQ(outcome.response.body,
            "POST|application/x-www-form-urlencoded|Bearer abc|email=ana%40example.com&victorias=3");
}

TEST_F(CurlHttpClientTest, FailuresCarryTheirKind) {
  boost::asio::io_context io;
  // Port 0 lets the system pick a free port. The number is read before close(), after which nobody
  // listens there and connecting is refused.
  boost::asio::ip::tcp::acceptor closed(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
  const auto refused_port = std::to_string(closed.local_endpoint().port());
  closed.close();

  // Caps of 1000 bytes meet bodies of 5000, and the 300 ms limit meets the held route. The last
  // two rows are refused for the request itself: its scheme or its method.
  struct Case {
    const char* name;
    HttpRequest request;
    int code;
  } cases[] = {
      {"over the cap, with a length", [&] { auto r = get(server.url("/big")); r.max_response_bytes = 1000; return r; }(), kHttpTooLarge},
      {"over the cap, chunked", [&] { auto r = get(server.url("/big-chunked")); r.max_response_bytes = 1000; return r; }(), kHttpTooLarge},
      {"time-out", [&] { auto r = get(server.url("/held")); r.timeout_ms = 300; return r; }(), kHttpTimeout},
      {"refused", get("http://127.0.0.1:" + refused_port + "/"), kHttpNoConnection},
      {"not http", get("file:///etc/passwd"), kHttpBadRequest},
      {"unknown method", [&] { auto r = get(server.url("/hello")); r.method = "DELETE"; return r; }(), kHttpBadRequest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome;
    send(c.request, outcome);
    run_until_done(outcome);
    ASSERT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.error.code, c.code) << outcome.error.message;
    EXPECT_FALSE(outcome.error.message.empty());
  }
}

TEST_F(CurlHttpClientTest, ACancelledRequestRunsNoHandlerAndOthersGoOn) {
  Outcome cancelled, later;
  const auto id = send(get(server.url("/held")), cancelled);
  client->cancel(id);
  server.release();
  send(get(server.url("/hello")), later);
  run_until_done(later);
  // One more turn, so a late answer to the cancelled request would have landed.
  Outcome last;
  send(get(server.url("/hello")), last);
  run_until_done(last);
  EXPECT_FALSE(cancelled.answered || cancelled.failed);
  EXPECT_TRUE(later.answered);
}

TEST_F(CurlHttpClientTest, AClientGoneWithARequestUnderWayRunsNoHandler) {
  Outcome outcome;
  send(get(server.url("/held")), outcome);
  // Waits until the server has the request, so the client is destroyed in mid-transfer and not
  // before it has sent anything.
  run_until([&] { return server.requests_seen() > 0; });
  client.reset();
  server.release();
  bool ticked = false;
  loop.post([&] { ticked = true; });
  run_until([&] { return ticked; });
  EXPECT_FALSE(outcome.answered || outcome.failed);
}

// Escaping works on UTF-8 bytes: í is C3 AD and becomes %C3%AD. A space becomes %20 and not +, and
// & and = inside a value become %26 and %3D, so they cannot be taken for separators.
TEST(FormEncodeTest, KeepsUnreservedAndEscapesEverythingElse) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> fields;
    const char* encoded;
  } cases[] = {
      {{}, ""},
      {{{"a", "b"}}, "a=b"},
      {{{"nombre", "Ana María"}, {"x", "1&2=3"}}, "nombre=Ana%20Mar%C3%ADa&x=1%262%3D3"},
      {{{"k", "-._~+/?"}}, "k=-._~%2B%2F%3F"},
  };
  for (const auto& c : cases) EXPECT_EQ(form_encode(c.fields), c.encoded);
}

}  // namespace
}  // namespace velmora::platform
