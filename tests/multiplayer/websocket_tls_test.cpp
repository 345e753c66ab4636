// wss: the client verifies the server's certificate. A server whose
// certificate the client trusts takes the login; one it does not trust is
// never spoken to.

#include <gtest/gtest.h>

#include <cstdlib>

#include "game_servers.h"
#include "platform/multiplayer/websocket_multiplayer_client.h"
#include "tests/support/run_loop_until.h"

namespace velmora::testing {
namespace {

namespace pr = protocol;

// Makes a throwaway certificate, starts the servers with it and tries the same login from two
// clients that differ only in the authority they are given. The login handler and the lost handler
// write to locals, and whichever is called first ends the wait, so a refused certificate is seen
// as connect_failed and not as a long silence. Both rows share the servers and the loop.
TEST(WebSocketTls, TheServersCertificateIsVerified) {
  TempFolder keys;
  const auto cert = (keys.path() / "cert.pem").string(), key = (keys.path() / "key.pem").string();
  const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
                           " -addext subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " 2>/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0);
  GameServers servers({"--tls-cert", cert, "--tls-key", key}, ServerProcess::Probe::listening);
  ASSERT_TRUE(servers.ready()) << servers.error();
  platform::RealEventLoop loop;
  struct Case {
    const char* what;
    std::string ca;
    bool logs_in;
  };
  const Case cases[] = {{"trusted", cert, true}, {"unknown authority", "", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::WebSocketMultiplayerClient client(loop, {c.ca, nullptr});
    bool logged_in = false;
    std::string lost;
    platform::MultiplayerHandlers h;
    h.on_login = [&](const pr::Object&) { logged_in = true; };
    h.on_connection_lost = [&](const platform::ConnectionLost& l) { lost = l.reason; };
    client.set_handlers(h);
    client.connect({"127.0.0.1", servers.port(), true});
    client.login("escoba", "4001", servers.token("4001"));
    ASSERT_TRUE(run_loop_until(loop, [&] { return logged_in || !lost.empty(); }));
    EXPECT_EQ(logged_in, c.logs_in);
    EXPECT_EQ(lost, c.logs_in ? "" : "connect_failed");
  }
}

}  // namespace
}  // namespace velmora::testing
