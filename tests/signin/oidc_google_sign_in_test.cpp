/*
 * Takes the sign-in object through its code flow, silent restore, renewal and sign-out against a
 * scripted provider on a virtual clock. start() scripts discovery, builds the object from parts()
 * and runs its setup; sign_in() then puts an address into opened, browser_returns() plays the
 * visit to the redirect address, and http.reply() answers the waiting token request. Outcomes come
 * back through the handlers into users, errors and the counters, which are read after
 * loop.run_ready(). The order is fixed: an address must be open before its fields can be read, and
 * the token request must have gone out before it is answered.
 */
#include "platform/signin/oidc_google_sign_in.h"

#include <gtest/gtest.h>

#include "platform/http/scripted_http_client.h"
#include "platform/loop/virtual_event_loop.h"
#include "platform/signin/pkce.h"
#include "platform/signin/sign_in_errors.h"
#include "platform/signin/url_query.h"
#include "tests/signin/signin_fixtures.h"

namespace velmora::platform {
namespace {

using nlohmann::json;
using testing::browser_get;
using testing::unsigned_token;

constexpr const char* kIssuer = "https://idp.test";
constexpr const char* kDiscovery = "https://idp.test/.well-known/openid-configuration";
constexpr const char* kToken = "https://idp.test/token";
// Wall-clock seconds at loop time zero. The loop counts milliseconds, so at loop.now() == 480'000
// both the app's clock and claims() read kStart + 480.
constexpr std::int64_t kStart = 1'800'000'000;

// A scripted provider at https://idp.test and a keyring in memory; the
// browser is the test, which follows the address the app opens.
class OidcSignInTest : public ::testing::Test {
 public:

  // The callbacks capture this and read the fixture when they run, so flipping browser_works later
  // still takes effect. A test that wants a signature verifier sets it before start(), which is
  // where parts() is called.
  OidcSignInParts parts() {
    return {loop,
            http,
            keyring,
            {kIssuer, "velmora-escoba", "", "openid email profile"},
            [this](const std::string& url) {
              // Recorded before the result is given back, so an address shows up in opened even
              // when the browser is said not to work.
              opened.push_back(url);
              return browser_works;
            },
            [this] { return kStart + loop.now() / 1000; },
            [this](const std::string& line) { log.push_back(line); },
            60'000,
            signature};
  }

  // A new app start; its first discovery finds the provider up or down.
  void start(bool kept = false) {
    // Scripted ahead of construction and setup, so the answer is in place whenever discovery is
    // asked for. provider_up must therefore be set before start().
    if (provider_up) {
      http.answer(kDiscovery, 200,
                  json{{"issuer", kIssuer}, {"authorization_endpoint", "https://idp.test/authorize"},
                       {"token_endpoint", kToken}}.dump());
    } else {
      http.answer_error(kDiscovery, {1, "connection refused"});
    }
    // The new object is built before the assignment destroys the old one, so in a test that calls
    // start() in a loop both exist for a moment.
    signin = std::make_unique<OidcGoogleSignIn>(parts());
    GoogleSignInHandlers h;
    h.setup_complete = [this] { ++setups; };
    h.signed_in = [this](const GoogleUser& u) { users.push_back(u); };
    h.signed_out = [this] { ++sign_outs; };
    h.error = [this](const ServiceError& e) { errors.push_back(e); };
    signin->set_handlers(h);
    // Goes in before setup() so that the new object can find it. With kept false the keyring is
    // left as it was, not emptied.
    if (kept) keyring.token = "kept-refresh";
    signin->setup({});
    loop.run_ready();
  }

  // Claims that match the issuer and client of parts(). Times follow the virtual clock: a ttl of
  // 600 at loop time zero gives exp = kStart + 600, and a negative ttl gives a token that has
  // already expired. An empty nonce leaves the claim out, as the refresh replies do.
  json claims(const std::string& nonce, std::int64_t ttl = 3600) {
    json c = {{"iss", kIssuer}, {"aud", "velmora-escoba"}, {"sub", "g-123"},        {"given_name", "Ana"},
              {"name", "Ana Ruiz"}, {"email", "ana@example.com"}, {"picture", "https://idp.test/a.png"},
              {"iat", kStart + loop.now() / 1000}, {"exp", kStart + loop.now() / 1000 + ttl}};
    if (!nonce.empty()) c["nonce"] = nonce;
    return c;
  }

  // The fields of the address the app opened in the browser.
  std::map<std::string, std::string> authorize_fields() {
    // Reads the latest address, so at least one must have been opened: back() on an empty vector
    // is undefined.
    const std::string& url = opened.back();
    return parse_query(url.substr(url.find('?') + 1));
  }

  // The browser comes back to the app with these fields.
  void browser_returns(const std::string& query) {
    // The redirect address, port included, is taken from what the app sent to the browser, so the
    // test never has to know the port.
    const auto f = authorize_fields();
    // The page answers 200 for refusals and forged states too; how the flow ended shows in the
    // handlers, not in this status.
    EXPECT_EQ(browser_get(f.at("redirect_uri") + "?" + query), 200);
    loop.run_ready();
  }

  // Stops with the token request sent and unanswered. The caller replies to it with an ID token
  // carrying the returned nonce.
  std::string code_flow_to_token_request() {
    signin->sign_in();
    loop.run_ready();
    const auto f = authorize_fields();
    browser_returns("code=c0de&state=" + f.at("state"));
    return f.at("nonce");
  }

  // Counts over the client's whole history, so the number keeps growing within a test, across
  // restarts as well.
  std::size_t token_requests() const {
    std::size_t n = 0;
    for (const auto& r : http.requests()) n += r.url == kToken;
    return n;
  }

  // Declaration order matters: http and keyring are built from loop, and signin is destroyed
  // before the three of them because it is declared after them.
  VirtualEventLoop loop;
  ScriptedHttpClient http{loop};
  platform::MemoryTokenStore keyring{loop};
  std::unique_ptr<OidcGoogleSignIn> signin;
  std::vector<std::string> opened, log;
  std::vector<GoogleUser> users;
  std::vector<ServiceError> errors;
  int setups = 0, sign_outs = 0;
  bool browser_works = true, provider_up = true;
  SignatureCheck signature;  // unset: claims only
};

TEST_F(OidcSignInTest, TheCodeFlowSignsInWithPkceAndKeepsTheRefreshToken) {
  start();
  EXPECT_EQ(setups, 1);
  EXPECT_FALSE(signin->has_current_user());
  signin->sign_in();
  loop.run_ready();
  ASSERT_EQ(opened.size(), 1u);
  const auto f = authorize_fields();
  // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
  EXPECT_EQ(opened[0].rfind("https://idp.test/authorize?", 0), 0u);
  EXPECT_EQ(f.at("response_type"), "code");
  EXPECT_EQ(f.at("client_id"), "velmora-escoba");
  EXPECT_EQ(f.at("scope"), "openid email profile");
  EXPECT_EQ(f.at("code_challenge_method"), "S256");
  EXPECT_EQ(f.at("redirect_uri").rfind("http://127.0.0.1:", 0), 0u);
  EXPECT_TRUE(signin->browser_step_open());

  browser_returns("code=c0de&state=" + f.at("state"));
  ASSERT_EQ(token_requests(), 1u);
  const auto sent = parse_query(http.requests().back().body);
  EXPECT_EQ(sent.at("grant_type"), "authorization_code");
  EXPECT_EQ(sent.at("code"), "c0de");
  EXPECT_EQ(sent.at("redirect_uri"), f.at("redirect_uri"));
  // The browser address carries just the hash of the verifier; the verifier itself goes out with
  // the token request. Hashing it here must give the challenge sent earlier.
  EXPECT_EQ(s256_challenge(sent.at("code_verifier")), f.at("code_challenge"));
  // A code alone signs nobody in; the user arrives with the token reply.
  EXPECT_TRUE(users.empty());

  const std::string id_token = unsigned_token(claims(f.at("nonce")));
  http.reply(kToken, {200, {}, json{{"id_token", id_token}, {"refresh_token", "r1"}}.dump()});
  loop.run_ready();
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].id, "g-123");
  EXPECT_EQ(users[0].given_name, "Ana");
  EXPECT_EQ(users[0].email, "ana@example.com");
  EXPECT_EQ(users[0].photo_url, "https://idp.test/a.png");
  EXPECT_EQ(signin->id_token(), id_token);
  EXPECT_EQ(keyring.token, "r1");
  EXPECT_FALSE(signin->browser_step_open());
  // Neither the ID token nor the refresh token may appear in a log line.
  for (const auto& line : log) {
    EXPECT_EQ(line.find(id_token), std::string::npos) << line;
    EXPECT_EQ(line.find("r1"), std::string::npos) << line;
  }
}

// Each row takes over with the browser step open and drives it to one failure. The unfinished step
// advances the clock by the same 60'000 that parts() hands over.
TEST_F(OidcSignInTest, AFailedOrCancelledFlowChangesNothingAndTheNextTapStartsAfresh) {
  struct Case {
    const char* name;
    std::function<void(OidcSignInTest&)> run;
    int code;
  } cases[] = {
      {"declined in the browser",
       [](OidcSignInTest& t) { t.browser_returns("error=access_denied&state=" + t.authorize_fields().at("state")); },
       kSignInCancelled},
      {"another flow's state", [](OidcSignInTest& t) { t.browser_returns("code=c0de&state=forged"); }, kSignInWrongState},
      {"a provider error with a line break in it",
       [](OidcSignInTest& t) { t.browser_returns("error=server%0Aforged-line&state=" + t.authorize_fields().at("state")); },
       kSignInProviderError},
      {"browser step never finished", [](OidcSignInTest& t) { t.loop.advance(60'000); }, kSignInCancelled},
      {"token endpoint refuses",
       [](OidcSignInTest& t) {
         t.browser_returns("code=c0de&state=" + t.authorize_fields().at("state"));
         // A refusal while exchanging a code counts as a provider error. On a refresh,
         // invalid_grant instead means that the kept sign-in has expired, as a later test shows.
         t.http.reply(kToken, {400, {}, R"({"error":"invalid_request"})"});
         t.loop.run_ready();
       },
       kSignInProviderError},
      {"network down at the exchange",
       [](OidcSignInTest& t) {
         t.browser_returns("code=c0de&state=" + t.authorize_fields().at("state"));
         t.http.fail(kToken, {1, "connection refused"});
         t.loop.run_ready();
       },
       kSignInNetwork},
      {"a token for another nonce",
       [](OidcSignInTest& t) {
         t.browser_returns("code=c0de&state=" + t.authorize_fields().at("state"));
         // The other claims are valid, so the nonce is the one thing that can make this token
         // fail.
         t.http.reply(kToken, {200, {}, json{{"id_token", unsigned_token(t.claims("other"))}}.dump()});
         t.loop.run_ready();
       },
       kSignInBadToken},
      {"a token for another audience",
       [](OidcSignInTest& t) {
         auto c = t.claims(t.authorize_fields().at("nonce"));
         // The nonce is right and only the audience is changed, which keeps this case apart from
         // the one before.
         c["aud"] = "someone-else";
         t.browser_returns("code=c0de&state=" + t.authorize_fields().at("state"));
         t.http.reply(kToken, {200, {}, json{{"id_token", unsigned_token(c)}}.dump()});
         t.loop.run_ready();
       },
       kSignInBadToken},
      {"a token whose signature the verifier refuses",
       [](OidcSignInTest& t) {
         t.browser_returns("code=c0de&state=" + t.authorize_fields().at("state"));
         // The claims are all acceptable here; the refusal comes from the verifier that the loop
         // below installs for this case.
         t.http.reply(kToken, {200, {}, json{{"id_token", unsigned_token(t.claims(t.authorize_fields().at("nonce")))}}.dump()});
         t.loop.run_ready();
       },
       kSignInBadToken},
      {"an expired token",
       [](OidcSignInTest& t) {
         t.browser_returns("code=c0de&state=" + t.authorize_fields().at("state"));
         // With a ttl of -600, exp lies 600 seconds before the present while iat is the present.
         t.http.reply(kToken, {200, {}, json{{"id_token", unsigned_token(t.claims(t.authorize_fields().at("nonce"), -600))}}.dump()});
         t.loop.run_ready();
       },
       kSignInBadToken},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared so that the error and address checks are per case. The log is kept, so the
    // line-break check also covers what earlier cases wrote.
    errors.clear();
    opened.clear();
    signature = nullptr;
    // The verifier is chosen by the word "signature" in the case's name, so renaming that case
    // without the word would drop the refusal. The non-empty verdict is the reason for refusing.
    if (std::string(c.name).find("signature") != std::string::npos)
      signature = [](const std::string&, SignatureVerdict verdict) { verdict("signed by an unknown key"); };
    start();
    signin->sign_in();
    loop.run_ready();
    c.run(*this);
    testing::expect_failed_sign_in(errors, c.code, users, *signin, keyring);
    EXPECT_FALSE(log.empty());
    // The %0A in the provider's error decodes to a line break, which would let a redirect write a
    // log line of its own if it were logged raw.
    for (const auto& line : log) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // Same object, no start(): the failed flow must leave it able to open another one.
    signin->sign_in();
    loop.run_ready();
    EXPECT_TRUE(signin->browser_step_open());
    // One address from the failed flow and one from the retry.
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_NE(authorize_fields().at("state"), "");
  }
}

TEST_F(OidcSignInTest, ProviderDownOrNoBrowserEndTheFlowWithAnError) {
  struct Case {
    const char* name;
    bool discovery_fails, browser;
    int code;
  } cases[] = {{"provider down", true, true, kSignInNetwork}, {"no browser", false, false, kSignInNoBrowser}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    browser_works = c.browser;
    // Must precede start(), which reads it to script discovery.
    provider_up = !c.discovery_fails;
    start();
    signin->sign_in();
    loop.run_ready();
    // Guards back() below. The last error's code is compared, not how many there were.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().code, c.code);
    EXPECT_FALSE(signin->browser_step_open());
  }
}

TEST_F(OidcSignInTest, ASecondTapWhileTheBrowserIsOpenShowsTheSamePageAgain) {
  start();
  signin->sign_in();
  loop.run_ready();
  signin->sign_in();
  loop.run_ready();
  ASSERT_EQ(opened.size(), 2u);
  // Equal addresses mean equal state and nonce, so a return from either tab belongs to the one
  // open flow.
  EXPECT_EQ(opened[0], opened[1]);
  EXPECT_TRUE(errors.empty());
  browser_returns("code=c0de&state=" + authorize_fields().at("state"));
  EXPECT_EQ(token_requests(), 1u);
}

TEST_F(OidcSignInTest, AKeptSignInIsRestoredSilentlyAndRenewedBeforeItExpires) {
  start(true);
  EXPECT_TRUE(signin->has_current_user());
  signin->sign_in_silently();
  loop.run_ready();
  // The silent path goes straight to the token endpoint with the kept refresh token.
  ASSERT_EQ(token_requests(), 1u);
  EXPECT_EQ(parse_query(http.requests().back().body).at("refresh_token"), "kept-refresh");
  // No nonce, since no authorize address was opened, and no new refresh token in the reply. The
  // token lives 600 seconds from loop time zero.
  http.reply(kToken, {200, {}, json{{"id_token", unsigned_token(claims("", 600))}}.dump()});
  loop.run_ready();
  ASSERT_EQ(users.size(), 1u);
  const auto first = signin->id_token();
  EXPECT_TRUE(first);

  loop.advance((600 - 120) * 1000);  // renewed two minutes ahead of expiry
  ASSERT_EQ(token_requests(), 2u);
  // The clock has moved 480 seconds, so iat and exp differ from the first token's and the two
  // strings differ too; the comparison with first relies on that.
  http.reply(kToken, {200, {}, json{{"id_token", unsigned_token(claims("", 600))}, {"refresh_token", "r2"}}.dump()});
  loop.run_ready();
  EXPECT_EQ(users.size(), 1u);  // a renewal is not a new sign-in
  EXPECT_NE(signin->id_token(), first);
  // A refresh token that comes with a renewal replaces the kept one.
  EXPECT_EQ(keyring.token, "r2");
}

TEST_F(OidcSignInTest, AKeptSignInTheProviderRefusesIsForgotten) {
  start(true);
  signin->sign_in_silently();
  loop.run_ready();
  // With invalid_grant the kept token can no longer be used, so it must leave the keyring and the
  // player counts as signed out.
  http.reply(kToken, {400, {}, R"({"error":"invalid_grant"})"});
  loop.run_ready();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].code, kSignInExpired);
  EXPECT_FALSE(keyring.token);
  EXPECT_FALSE(signin->has_current_user());
}

TEST_F(OidcSignInTest, WithoutAKeyringNothingIsRestoredAndThatIsSaidOnce) {
  // Set before start(), so setup already meets a missing keyring. start(true) still places a
  // token, which must not be taken for a kept sign-in.
  keyring.keyring = false;
  start(true);
  EXPECT_FALSE(signin->has_current_user());
  const auto nonce = code_flow_to_token_request();
  http.reply(kToken, {200, {}, json{{"id_token", unsigned_token(claims(nonce))}, {"refresh_token", "r1"}}.dump()});
  loop.run_ready();
  EXPECT_EQ(users.size(), 1u);
  // Setup and the reply with a refresh token to keep both meet the missing keyring, yet the line
  // may appear once.
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("no keyring") != std::string::npos; }), 1);
}

TEST_F(OidcSignInTest, SignOutForgetsEveryTokenAndEndsAnOpenFlow) {
  start();
  const auto nonce = code_flow_to_token_request();
  http.reply(kToken, {200, {}, json{{"id_token", unsigned_token(claims(nonce))}, {"refresh_token", "r1"}}.dump()});
  loop.run_ready();
  // Opens a second flow while signed in, so that sign_out() has both tokens and an open browser
  // step to end.
  signin->sign_in();
  loop.run_ready();
  signin->sign_out();
  loop.run_ready();
  EXPECT_EQ(sign_outs, 1);
  EXPECT_FALSE(signin->id_token());
  EXPECT_FALSE(signin->has_current_user());
  EXPECT_FALSE(keyring.token);
  EXPECT_FALSE(signin->browser_step_open());
  // The token was issued for 3600 seconds, so a renewal two minutes ahead would fall due at 3480,
  // inside this hour.
  loop.advance(3600 * 1000);
  EXPECT_EQ(token_requests(), 1u);  // no renewal after sign-out
}

}  // namespace
}  // namespace velmora::platform
