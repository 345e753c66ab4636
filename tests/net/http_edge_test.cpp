// The shared HTTP edge, through a small server built on it.

#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>

#include "tests/net/http_client.h"
#include "tests/net/run_command.h"
#include "tests/store/temp_folder.h"
#include "tests/support/self_signed_certificate.h"
#include "tests/support/stderr_to_file.h"
#include "tests/support/server_process.h"

namespace velmora::testing {
namespace {

// Starts the echo server as a separate process and checks it from outside, through its answers,
// its exit status and its log. The HttpEdge tests use a fixture that starts a server with small
// limits; the HttpEdgeDaemon tests start their own, since they need other flags or watch the
// process end. Plain requests go through HttpConnection, which stays on one connection, and HTTPS
// ones through TlsClient. A server has to be ready before its port is used.
const std::string kServer = NET_ECHO_SERVER;

// The limits are small so that a test can pass them with little data, and port 0 lets servers run
// side by side. The flags in more are added at the end.
std::vector<std::string> loopback(std::vector<std::string> more = {}) {
  std::vector<std::string> args{"--listen", "127.0.0.1:0", "--body-limit", "1000", "--header-limit", "2000"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

class HttpEdge : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so each one gets a server process of
  // its own.
  ServerProcess server{kServer, loopback()};
  void SetUp() override { ASSERT_TRUE(server.ready()) << server.error(); }
  HttpConnection connect() { return HttpConnection(server.host(), server.port()); }
};

// HttpConnection connects once, in its constructor, so if the server closed between two of these
// requests the next one would throw.
TEST_F(HttpEdge, AnswersManyRequestsOnOneKeptAliveConnection) {
  auto connection = connect();
  EXPECT_EQ(connection.get("/healthz").body(), "ok");
  EXPECT_EQ(connection.get("/hello").body(), "hola");
  http::request<http::string_body> post{http::verb::post, "/echo", 11};
  post.body() = "a=1&b=2";
  EXPECT_EQ(connection.send(post).body(), "a=1&b=2");
  // This answer comes from another thread after the handler has returned; the request that follows
  // shows that the connection is still usable.
  auto later = connection.get("/later");
  EXPECT_EQ(later.result_int(), 200);
  EXPECT_EQ(later.body(), "later");
  EXPECT_EQ(connection.get("/nothing").result_int(), 404);
}

TEST_F(HttpEdge, ClosesWhenTheRequestAsks) {
  auto connection = connect();
  http::request<http::string_body> request{http::verb::get, "/hello", 11};
  request.keep_alive(false);
  // In HTTP/1.1 this puts "Connection: close" on the request; the answer has to say the same
  // before the server closes.
  EXPECT_FALSE(connection.send(request).keep_alive());
  EXPECT_TRUE(connection.closed_by_server());
}

TEST_F(HttpEdge, RefusesOversizedAndMalformedRequestsAndCloses) {
  struct Case {
    const char* what;
    std::string bytes;
    int status;
  };
  // The body is 1001 bytes against a limit of 1000, and the 2100 letters of X-Big alone pass the
  // header limit of 2000.
  const Case cases[] = {
      {"body over the limit", "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 1001\r\n\r\n" + std::string(1001, 'a'),
       413},
      {"header over the limit", "GET /hello HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(2100, 'b') + "\r\n\r\n", 431},
      {"not HTTP", "HELLO THERE\r\n\r\n", 400},
      {"bad content length", "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: zz\r\n\r\n", 400},
  };
  for (const auto& c : cases) {
    // Each case ends with its connection closed, so the next needs a new one.
    auto connection = connect();
    connection.write_raw(c.bytes);
    // The answer is read first, since closed_by_server takes a byte off the socket and expects to
    // find none left.
    EXPECT_EQ(connection.read().result_int(), c.status) << c.what;
    EXPECT_TRUE(connection.closed_by_server()) << c.what;
  }
  EXPECT_EQ(connect().get("/hello").body(), "hola") << "the server lives on";
}

TEST_F(HttpEdge, AHandlerThatThrowsGivesA500AndTheConnectionGoesOn) {
  auto connection = connect();
  // The handler throws before it calls its Reply, so the 500 has to come from the edge itself.
  EXPECT_EQ(connection.get("/throw").result_int(), 500);
  EXPECT_EQ(connection.get("/hello").body(), "hola");
}

TEST_F(HttpEdge, SendsContinueBeforeReadingABodyThatWaitsForIt) {
  auto connection = connect();
  connection.write_raw("POST /echo HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n");
  // The interim answer comes before any body byte is sent.
  auto first = connection.read();
  // An answer in the 100 range has no body, so read returns after its header and the final answer
  // is left for the next read. A server that waited for the body first would leave both sides
  // waiting.
  EXPECT_EQ(first.result_int(), 100);
  connection.write_raw("hello");
  EXPECT_EQ(connection.read().body(), "hello");
}

TEST_F(HttpEdge, HandsAWebSocketUpgradeToTheHook) {
  boost::asio::io_context io;
  boost::beast::websocket::stream<boost::asio::ip::tcp::socket> ws(io);
  ws.next_layer().connect({boost::asio::ip::make_address(server.host()), server.port()});
  // The echo server's upgrade hook does not look at the path, so any target would do here.
  ws.handshake("127.0.0.1", "/game");
  ws.text(true);
  ws.write(boost::asio::buffer(std::string("hola mesa")));
  boost::beast::flat_buffer buffer;
  ws.read(buffer);
  EXPECT_EQ(boost::beast::buffers_to_string(buffer.data()), "hola mesa");
  // Closes with the WebSocket handshake, which waits for the server's own close frame; the
  // server's pending read takes care of that reply.
  ws.close(boost::beast::websocket::close_code::normal);
}

// A TLS client of the echo server that trusts only the test's certificate.
struct TlsClient {
  boost::asio::io_context io;
  boost::asio::ssl::context context{boost::asio::ssl::context::tls_client};
  // Declared last and so destroyed first, while the io_context and the TLS context it uses still
  // exist.
  std::unique_ptr<boost::beast::ssl_stream<boost::asio::ip::tcp::socket>> stream;

  // The authority and the verify mode are set before the stream is made, because a TLS stream
  // takes its settings from the context at that moment. Each step blocks and throws on failure, so
  // a built TlsClient has finished its handshake.
  TlsClient(const ServerProcess& server, const std::string& certificate) {
    context.load_verify_file(certificate);
    context.set_verify_mode(boost::asio::ssl::verify_peer);
    stream = std::make_unique<boost::beast::ssl_stream<boost::asio::ip::tcp::socket>>(io, context);
    stream->next_layer().connect({boost::asio::ip::make_address(server.host()), server.port()});
    stream->handshake(boost::asio::ssl::stream_base::client);
  }
  // The request is HTTP/1.1 without a close, so the connection stays open afterwards; the idle
  // client test relies on this.
  std::string get(const std::string& target) {
    http::request<http::string_body> request{http::verb::get, target, 11};
    request.set(http::field::host, "127.0.0.1");
    http::write(*stream, request);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(*stream, buffer, response);
    return response.body();
  }
};

TEST(HttpEdgeDaemon, ServesHttpsWithTheGivenCertificate) {
  TempFolder folder;
  SelfSignedCertificate tls(folder.path());
  ASSERT_TRUE(tls.made);
  ServerProcess server(kServer, loopback({"--tls-cert", tls.certificate, "--tls-key", tls.key}),
                       ServerProcess::Probe::listening);
  ASSERT_TRUE(server.ready()) << server.error();
  EXPECT_EQ(TlsClient(server, tls.certificate).get("/hello"), "hola");
}

TEST(HttpEdgeDaemon, AnIdleTlsClientThatNeverAnswersTheCloseDoesNotHoldTheStop) {
  TempFolder folder;
  SelfSignedCertificate tls(folder.path());
  ASSERT_TRUE(tls.made);
  const auto log = folder.path() / "server.log";
  std::unique_ptr<ServerProcess> server;
  {
    // The redirect covers only the start of the server, which inherits the log as its stderr.
    StderrToFile redirect(log);
    server = std::make_unique<ServerProcess>(
        kServer, loopback({"--tls-cert", tls.certificate, "--tls-key", tls.key}), ServerProcess::Probe::listening);
  }
  ASSERT_TRUE(server->ready()) << server->error();
  TlsClient idle(*server, tls.certificate);
  EXPECT_EQ(idle.get("/hello"), "hola");
  // A TLS close expects an answer from the peer, and this client, which only acts inside its own
  // blocking calls, gives none. The server must drop it without waiting for that.
  const int status = server->stop();  // idle keeps its connection and reads nothing
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // An exit code of 0 alone would not show whether the grace period ran out, so the log is checked
  // as well.
  EXPECT_EQ(count_lines_with(log, "still busy"), 0) << "stopped without waiting out the grace";
}

TEST(HttpEdgeDaemon, StopsCleanlyOnSigterm) {
  ServerProcess server(kServer, loopback());
  ASSERT_TRUE(server.ready()) << server.error();
  auto idle = HttpConnection(server.host(), server.port());
  EXPECT_EQ(idle.get("/hello").body(), "hola");
  const int status = server.stop();
  // The exit code means something only if the process ended by itself and not by a signal, so that
  // is asserted first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The client was idle on a kept-alive connection throughout the stop, so its end is seen only
  // now.
  EXPECT_TRUE(idle.closed_by_server());
}

TEST(HttpEdgeDaemon, ReadsTheSettingsFileAndFlagsWinOverIt) {
  TempFolder folder;
  const auto settings = (folder.path() / "echo.conf").string();
  // The keys are the flag names without their dashes.
  std::ofstream(settings) << "listen = \"127.0.0.1:0\"\ngreeting = \"desde el fichero\"\n";
  {
    // loopback() is not used here, because its --listen flag would take the place of the address
    // in the file.
    ServerProcess from_file(kServer, {"--settings", settings});
    ASSERT_TRUE(from_file.ready()) << from_file.error();
    EXPECT_EQ(HttpConnection(from_file.host(), from_file.port()).get("/hello").body(), "desde el fichero");
  }
  // Only greeting is given twice, so the flag decides it while listen still comes from the file.
  ServerProcess overridden(kServer, {"--settings", settings, "--greeting", "de la orden"});
  ASSERT_TRUE(overridden.ready()) << overridden.error();
  EXPECT_EQ(HttpConnection(overridden.host(), overridden.port()).get("/hello").body(), "de la orden");
}

TEST(HttpEdgeDaemon, ExitCodesTellUsageFromRuntimeFailure) {
  // Stays alive through the table so that its port is in use when a later row asks for it.
  ServerProcess taken(kServer, loopback());
  ASSERT_TRUE(taken.ready()) << taken.error();
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  // Code 2 is for settings that are refused as such, 1 for a start that fails with well-formed
  // ones: "nowhere" is no address and gives 2, a port already taken gives 1. A missing settings
  // file counts as the first kind, missing TLS files as the second.
  const Case cases[] = {
      {{"--help"}, 0},
      {{"--version"}, 0},
      {{"--no-such-flag"}, 2},
      {{"--listen", "nowhere"}, 2},
      {{"--threads", "0"}, 2},
      {{"--settings", "/nonexistent/echo.conf"}, 2},
      {{"--listen", taken.authority()}, 1},
      {{"--listen", "127.0.0.1:0", "--tls-cert", "/nonexistent.pem", "--tls-key", "/nonexistent.key"}, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run_command(kServer, c.args).exit_code, c.code) << c.args.front();
  }
  const auto help = run_command(kServer, {"--help"}).out;
  for (const char* flag : {"--listen", "--settings", "--tls-cert", "--body-limit", "--log-level"})
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace velmora::testing
