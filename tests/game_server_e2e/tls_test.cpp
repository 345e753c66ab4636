// TLS in earnest: escoba-server speaks wss and escoba-scores https with a
// throwaway self-signed certificate, on free loopback ports, to clients that
// trust only that certificate.

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <boost/asio/ssl.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <fstream>
#include <memory>

#include "protocol/codec.h"
#include "test_client.h"
#include "tests/net/run_command.h"
#include "tests/store/temp_folder.h"
#include "tests/support/self_signed_certificate.h"
#include "tests/support/server_process.h"

namespace velmora::testing {
namespace {

namespace ssl = boost::asio::ssl;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using SslSocket = boost::beast::ssl_stream<boost::asio::ip::tcp::socket>;

// A TLS connection that trusts only the given certificate; reads give up
// after five seconds so a silent server fails the test instead of hanging it.
class TrustingClient {
 public:
  // Connects and shakes hands at once. A failed connection throws, but a failed TLS handshake is
  // kept in error(), so a test can expect a refusal; check it before using the other methods.
  TrustingClient(const std::string& trusted, unsigned short port) {
    context_.load_verify_file(trusted);
    // An OpenSSL client accepts any certificate unless told to verify. This must come before the
    // stream is made, as the stream takes its verify mode from the context at creation.
    context_.set_verify_mode(ssl::verify_peer);
    ws_ = std::make_unique<websocket::stream<SslSocket>>(io_, context_);
    auto& socket = boost::beast::get_lowest_layer(*ws_);
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    const timeval limit{5, 0};
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ws_->next_layer().handshake(ssl::stream_base::client, error_);
  }
  const boost::beast::error_code& error() const { return error_; }

  // Speaks HTTP on the TLS layer under the WebSocket, so it belongs before upgrade(). HTTP/1.1
  // keeps the connection open by default, which lets a test call it more than once on one client.
  std::string https_get(const std::string& target) {
    http::request<http::string_body> request{http::verb::get, target, 11};
    request.set(http::field::host, "127.0.0.1");
    http::write(ws_->next_layer(), request);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(ws_->next_layer(), buffer, response);
    return std::to_string(response.result_int()) + " " + response.body();
  }

  // From here on the connection carries WebSocket frames: use send and next_type, no longer
  // https_get.
  void upgrade() {
    ws_->handshake("127.0.0.1", "/");
    ws_->text(true);
  }
  // The encoded text is a temporary; it outlives the write because the write blocks until it is
  // done.
  void send(const protocol::Message& m) { ws_->write(boost::asio::buffer(protocol::encode(m))); }
  // A failed read throws. A message that does not decode gives a type that no test expects, so the
  // comparison fails with a readable word.
  std::string next_type() {
    boost::beast::flat_buffer buffer;
    ws_->read(buffer);
    auto decoded = protocol::decode(boost::beast::buffers_to_string(buffer.data()), {.max_bytes = 1 << 20});
    auto* m = std::get_if<protocol::Message>(&decoded);
    return m ? m->type : "undecodable";
  }

 private:
  boost::asio::io_context io_;
  ssl::context context_{ssl::context::tls_client};
  // Held by pointer because it can be built only once the context is set up. Declared after io_
  // and context_, it is destroyed before them.
  std::unique_ptr<websocket::stream<SslSocket>> ws_;
  boost::beast::error_code error_;
};

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// Starts only the identity provider; each test starts the TLS server it is about.
class ServersOverTls : public ::testing::Test {
 protected:
  // Both certificates are checked first, so a failure to make one is not mistaken for a TLS fault
  // in a server.
  void SetUp() override {
    ASSERT_TRUE(tls_.made);
    ASSERT_TRUE(stranger_.made);
    idp_ = std::make_unique<ServerProcess>(ESCOBA_IDP, std::vector<std::string>{
        "serve", "--listen", "127.0.0.1:0", "--data", idp_data()});
    ASSERT_TRUE(idp_->ready()) << idp_->error();
    issuer_ = trimmed(idp_->url(""));
  }

  std::vector<std::string> tls_flags() const { return {"--tls-cert", tls_.certificate, "--tls-key", tls_.key}; }
  std::string idp_data() const { return (folder_.path() / "idp").string(); }
  std::string token(const std::string& sub) const {
    return trimmed(run_command(ESCOBA_IDP, {"token", "--data", idp_data(), "--sub", sub, "--name", "Jugador",
                                            "--email", sub + "@example.org"})
                       .out);
  }

  // The folders come before the certificates because members are initialised in this order and the
  // certificates are written into them. Two folders keep the two sets of files apart.
  TempFolder folder_, other_folder_;
  SelfSignedCertificate tls_{folder_.path()};
  SelfSignedCertificate stranger_{other_folder_.path()};  // trusted by nobody's server
  std::unique_ptr<ServerProcess> idp_;
  std::string issuer_;
};

TEST_F(ServersOverTls, TheGameServerSpeaksWssAndLogsInWithARealToken) {
  std::vector<std::string> args{"--listen", "127.0.0.1:0", "--trust-google", issuer_};
  for (auto& flag : tls_flags()) args.push_back(flag);
  ServerProcess server(ESCOBA_SERVER, args, ServerProcess::Probe::listening);
  ASSERT_TRUE(server.ready()) << server.error();

  // Uses a connection of its own, as the player's below is to be upgraded to a WebSocket.
  EXPECT_EQ(TrustingClient(tls_.certificate, server.port()).https_get("/healthz"), "200 ok");
  TrustingClient player(tls_.certificate, server.port());
  ASSERT_FALSE(player.error()) << player.error().message();
  player.upgrade();
  EXPECT_EQ(player.next_type(), "connection");
  player.send(login("4001", token("4001")));
  EXPECT_EQ(player.next_type(), "login");

  // Same server and port, with only the trusted certificate changed, so the error shows that the
  // player's successful handshake really depended on verification.
  TrustingClient wary(stranger_.certificate, server.port());
  EXPECT_TRUE(wary.error()) << "a client that trusts another certificate refuses the server";
}

TEST_F(ServersOverTls, TheScoreServerSpeaksHttps) {
  const auto credential = folder_.path() / "service-credential";
  // The stream closes within this statement, so the secret is written out before the score server
  // starts.
  std::ofstream(credential) << "a-shared-secret-of-some-length\n";
  std::filesystem::permissions(credential, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::vector<std::string> args{"--listen", "127.0.0.1:0", "--data", (folder_.path() / "scores").string(),
                                "--trust-google", issuer_, "--service-credential-file", credential.string()};
  for (auto& flag : tls_flags()) args.push_back(flag);
  ServerProcess scores(ESCOBA_SCORES, args, ServerProcess::Probe::listening);
  ASSERT_TRUE(scores.ready()) << scores.error();

  TrustingClient client(tls_.certificate, scores.port());
  ASSERT_FALSE(client.error()) << client.error().message();
  EXPECT_EQ(client.https_get("/healthz"), "200 ok");
  // A second request on the same client. It carries no authorization header, so the expected
  // answer is the service's own 401, whose body ends in a newline that https_get leaves in place.
  const auto list = client.https_get("/escoba/vur2edadovmulti4.php");
  EXPECT_EQ(list, "401 no bearer token\n") << "the service itself answers over the kept-alive connection";
  // The handshake alone must fail here; no request is sent.
  EXPECT_TRUE(TrustingClient(stranger_.certificate, scores.port()).error());
}

}  // namespace
}  // namespace velmora::testing
