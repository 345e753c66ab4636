/*
 * Runs the whole sign-in against a provider process, with a scripted browser step in place of the
 * person. start_app builds a backend over a given token store, sign_in opens the browser, and the
 * outcome reaches users or errors through the handlers while the loop is run. The first test
 * carries a sign-in across a restart by way of the keyring, and the second checks the error code
 * of three flows that fail.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "identity/id_token_verifier.h"
#include "platform/http/curl_http_client.h"
#include "platform/loop/real_event_loop.h"
#include "platform/signin/oidc_google_sign_in.h"
#include "platform/signin/secret_service_store.h"
#include "platform/signin/sign_in_errors.h"
#include "tests/signin/signin_fixtures.h"
#include "tests/support/private_keyring.h"
#include "tests/support/run_loop_until.h"
#include "tests/support/server_process.h"
#include "tools/loopback/browser_step.h"

namespace velmora::platform {
namespace {

// Counts from the system clock, because the times inside ID tokens are calendar times in seconds;
// a steady clock has no fixed relation to them. The backend and the signature check both use it.
std::int64_t wall_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// escoba-idp on a free loopback port with a data folder of its own; one app
// run is a sign-in backend on a real loop with the real HTTP client.
class IdpEndToEndTest : public ::testing::Test {
 protected:
  IdpEndToEndTest()
      : data(std::filesystem::temp_directory_path() / ("velmora-idp-" + std::to_string(std::random_device{}()))),
        idp(ESCOBA_IDP, {"serve", "--listen", "127.0.0.1:0", "--data", data.string()}) {}
  ~IdpEndToEndTest() override {
    // The process is stopped first, so it cannot write into the folder while it is being removed.
    idp.stop();
    std::filesystem::remove_all(data);
  }

  std::string issuer() const { return "http://127.0.0.1:" + std::to_string(idp.port()); }

  // A start of the app: a new backend over `keyring`, set up with the handlers.
  void start_app(RefreshTokenStore& keyring, const std::string& issuer_address) {
    // The old backend goes before the lists are emptied, so it cannot add a result to the new run.
    // log is kept on purpose across starts, as the first test searches it at its end.
    signin.reset();
    users.clear();
    errors.clear();
    setup_done = false;
    signin = std::make_unique<OidcGoogleSignIn>(OidcSignInParts{
        loop, http, keyring, {issuer_address, "velmora-escoba", "", "openid email profile"},
        [this](const std::string& url) { return browser.open(url, choice); }, wall_seconds,
        [this](const std::string& line) { log.push_back(line); }, 10 * 60 * 1000, signatures.as_check()});
    GoogleSignInHandlers h;
    h.setup_complete = [this] { setup_done = true; };
    h.signed_in = [this](const GoogleUser& u) { users.push_back(u); };
    h.error = [this](const ServiceError& e) { errors.push_back(e); };
    signin->set_handlers(h);
    signin->setup({});
    ASSERT_TRUE(testing::run_loop_until(loop, [this] { return setup_done; }));
  }

  // Either outcome ends the wait, so a failed sign-in is seen at once and not after a timeout.
  bool finished() { return !users.empty() || !errors.empty(); }

  // The order of these members matters: data is passed to idp, loop to http, and the initialiser
  // of signatures calls issuer(), which needs the port of idp.
  std::filesystem::path data;
  testing::ServerProcess idp;
  RealEventLoop loop;
  CurlHttpClient http{loop};
  // The servers' verifier checks every signature against the provider's keys.
  VerifierSignatureCheck signatures{
      loop, identity::make_network_verifier({{{issuer(), identity::AccountKind::google}}, "velmora-escoba"}),
      wall_seconds};
  tools::BrowserStep browser;
  tools::BrowserChoice choice;
  std::unique_ptr<OidcGoogleSignIn> signin;
  std::vector<GoogleUser> users;
  std::vector<ServiceError> errors;
  std::vector<std::string> log;
  bool setup_done = false;
};

TEST_F(IdpEndToEndTest, TheBrowserSignInWorksAndTheNextStartSignsInSilentlyFromTheKeyring) {
  ASSERT_TRUE(idp.ready()) << idp.error();
  if (auto problem = testing::PrivateKeyring::shared()) GTEST_SKIP() << "no private keyring: " << *problem;
  std::string subject;
  {
    // The inner scope ends this store, so the second start has a new one and can find the token
    // only through the same issuer and client name in the keyring.
    SecretServiceStore keyring(loop, issuer(), "velmora-escoba");
    start_app(keyring, issuer());
    EXPECT_FALSE(signin->has_current_user());
    signin->sign_in();
    ASSERT_TRUE(testing::run_loop_until(loop, [this] { return finished(); }));
    ASSERT_TRUE(errors.empty()) << errors[0].message;
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].given_name, "Ana");
    EXPECT_EQ(users[0].email, "ana@example.com");
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(users[0].photo_url.rfind(issuer() + "/avatars/", 0), 0u);
    EXPECT_FALSE(users[0].id.empty());
    EXPECT_TRUE(signin->id_token());
    subject = users[0].id;
  }
  // A restart: nothing in memory, the refresh token in the keyring.
  SecretServiceStore keyring(loop, issuer(), "velmora-escoba");
  start_app(keyring, issuer());
  // A kept refresh token alone makes a current user known after set-up, before any sign-in of this
  // run.
  ASSERT_TRUE(signin->has_current_user());
  signin->sign_in_silently();
  ASSERT_TRUE(testing::run_loop_until(loop, [this] { return finished(); }));
  ASSERT_TRUE(errors.empty()) << errors[0].message;
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].id, subject);
  EXPECT_EQ(browser.opened().find("prompt"), std::string::npos);
  // The ID token must not appear in a log line of either start; the token searched for is that of
  // the second.
  for (const auto& line : log) EXPECT_EQ(line.find(*signin->id_token()), std::string::npos) << line;
}

TEST_F(IdpEndToEndTest, ACancelledFlowAWrongStateOrAProviderDownChangeNothing) {
  ASSERT_TRUE(idp.ready()) << idp.error();
  boost::asio::io_context io;
  // Binding to port 0 gets a free port from the system. Once the acceptor is closed nothing
  // listens there, so the address serves as a provider that is down.
  boost::asio::ip::tcp::acceptor closed(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
  const std::string down = "http://127.0.0.1:" + std::to_string(closed.local_endpoint().port());
  closed.close();
  struct Case {
    const char* name;
    tools::BrowserChoice choice;
    bool provider_down;
    int code;
  } cases[] = {
      {"cancelled at the provider", {"Ana", "ana@example.com", "cancelar", ""}, false, kSignInCancelled},
      {"another flow's state", {"Ana", "ana@example.com", "entrar", "forged"}, false, kSignInWrongState},
      {"provider down", {}, true, kSignInNetwork},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A store in memory lets these cases run without a private keyring, and a new one for each row
    // starts without a token.
    platform::MemoryTokenStore keyring(loop);
    choice = c.choice;
    start_app(keyring, c.provider_down ? down : issuer());
    signin->sign_in();
    ASSERT_TRUE(testing::run_loop_until(loop, [this] { return finished(); }));
    // The browser step must have ended before the outcome is judged and before the next row uses
    // browser again.
    browser.wait();
    testing::expect_failed_sign_in(errors, c.code, users, *signin, keyring);
  }
}

}  // namespace
}  // namespace velmora::platform
