/*
 * Drives a running escoba-idp process over HTTP, in the place of both the browser and the app. The
 * code that sign_in gets by way of submit and follow goes to exchange, and the id token in that
 * answer goes to verify. The process address is asked for at each use, so issuers and targets
 * follow start_idp when it runs again, while the data folder stays the same for the whole test.
 * SetUp must have started the provider and the callback server before the sign-in helpers can
 * work.
 */
#pragma once
// escoba-idp started on a free loopback port with its own data folder, and
// the browser's part of a sign-in played by an HTTP client: the authorize
// page, the form, the redirect to a loopback callback the test listens on,
// and the code exchange.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

#include "identity/id_token_verifier.h"
#include "server/idp/core/authorization_request.h"
#include "tests/net/http_client.h"
#include "tests/store/temp_folder.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/server_process.h"

namespace velmora::testing {

inline const std::string kIdp = ESCOBA_IDP;
// The RFC 7636 example pair.
inline const std::string kVerifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
// The unpadded base64url SHA-256 of kVerifier, so neither can be changed alone.
inline const std::string kChallenge = "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM";

// The tests compare verified claims with these defaults, so changing one here breaks expectations
// elsewhere, such as the avatar's /avatars/2.png.
struct Person {
  std::string name = "Ana";
  std::string email = "ana@example.test";
  std::string avatar = "2";
};

class IdpFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    start_idp();
    callback.route("/callback", [](const HttpTestRequest&) { return LoopbackHttpServer::text(200, "vuelta"); });
    callback.start();
  }

  // Starts the provider, or restarts it with extra arguments. Must return void for ASSERT_TRUE to
  // compile; a failed start returns from here only, not from the caller.
  void start_idp(std::vector<std::string> more = {}) {
    // The old process object goes first, so that two providers never share the data folder.
    idp.reset();
    std::vector<std::string> args{"serve", "--listen", "127.0.0.1:0", "--data", data.path().string()};
    args.insert(args.end(), more.begin(), more.end());
    idp = std::make_unique<ServerProcess>(kIdp, args);
    ASSERT_TRUE(idp->ready()) << idp->error();
  }

  std::string base() const { return "http://" + idp->authority(); }
  std::string prefix(identity::AccountKind kind) const { return kind == identity::AccountKind::apple ? "/apple" : ""; }
  std::string redirect_uri() const { return callback.url("/callback"); }

  idp::Parameters authorization(const std::string& state = "st-123") const {
    return {{"client_id", "velmora-escoba"}, {"redirect_uri", redirect_uri()}, {"response_type", "code"},
            {"scope", "openid email profile"}, {"state", state}, {"nonce", "n-456"},
            {"code_challenge", kChallenge}, {"code_challenge_method", "S256"}};
  }

  static std::string encode(const idp::Parameters& parameters) {
    // The address is a throwaway: redirect_with does the escaping, and the next line keeps only
    // what follows the question mark.
    const std::string query = idp::redirect_with("http://x/", parameters);
    return query.substr(query.find('?') + 1);
  }

  HttpConnection connect() { return HttpConnection(idp->host(), idp->port()); }

  http::response<http::string_body> post_form(const std::string& target, const idp::Parameters& form) {
    http::request<http::string_body> request{http::verb::post, target, 11};
    request.set(http::field::content_type, "application/x-www-form-urlencoded");
    request.body() = encode(form);
    return connect().send(request);
  }

  // The sign-in form posted; the answer is the redirect.
  http::response<http::string_body> submit(identity::AccountKind kind, const Person& person,
                                           idp::Parameters parameters) {
    // parameters is a copy, so the caller's map stays as it was. These four fields are overwritten
    // whatever it held.
    parameters["name"] = person.name;
    parameters["email"] = person.email;
    parameters["avatar"] = person.avatar;
    parameters["decision"] = "entrar";
    return post_form(prefix(kind) + "/authorize", parameters);
  }

  // The query of a redirect to the test's callback, after following it there.
  idp::Parameters follow(const http::response<http::string_body>& redirect) {
    EXPECT_EQ(redirect.result_int(), 302) << redirect.body();
    const std::string location(redirect[http::field::location]);
    // rfind from position 0 is a prefix test: the redirect must go to the test's own callback and
    // carry a query.
    EXPECT_EQ(location.rfind(redirect_uri() + "?", 0), 0u) << location;
    // Comparing the count before and after shows that the request below reached the callback
    // server exactly once.
    const auto seen_before = callback.requests_seen();
    HttpConnection to_app("127.0.0.1", callback.port());
    EXPECT_EQ(to_app.get(location.substr(location.find("/callback"))).body(), "vuelta");
    EXPECT_EQ(callback.requests_seen(), seen_before + 1);
    // A query that does not parse becomes an empty map, so callers see empty values and fail on
    // their own expectations.
    return idp::parse_parameters(location.substr(location.find('?') + 1)).value_or(idp::Parameters{});
  }

  // The whole browser step: the code the app receives.
  std::string sign_in(identity::AccountKind kind, const Person& person = {}) {
    auto query = follow(submit(kind, person, authorization()));
    EXPECT_EQ(query["state"], "st-123");
    // Empty when the redirect carried no code.
    return query["code"];
  }

  http::response<http::string_body> exchange(identity::AccountKind kind, const std::string& code,
                                             const std::string& verifier = kVerifier) {
    return post_form(prefix(kind) + "/token", {{"grant_type", "authorization_code"}, {"code", code},
                                               {"redirect_uri", redirect_uri()}, {"client_id", "velmora-escoba"},
                                               {"code_verifier", verifier}});
  }

  identity::VerifierSettings trusting_both() const {
    return {{{base(), identity::AccountKind::google}, {base() + "/apple", identity::AccountKind::apple}}};
  }

  // Verified by the servers' verifier, which fetches the provider's JWKS.
  identity::VerifyResult verify(const std::string& id_token) {
    // A new verifier for each call keeps no keys or issuer addresses from a provider that has
    // since been restarted.
    auto verifier = identity::make_network_verifier(trusting_both());
    return verifier->verify(id_token, now());
  }

  static std::int64_t now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  }

  // Declared before idp and so destroyed after it: the process object is gone before its folder's.
  TempFolder data;
  std::unique_ptr<ServerProcess> idp;
  LoopbackHttpServer callback;
};

// A body that is not JSON gives a discarded value instead of an exception at this point.
inline nlohmann::json json_of(const http::response<http::string_body>& response) {
  return nlohmann::json::parse(response.body(), nullptr, false);
}

// Empty for a verified token, so it can be streamed into a failure message without checking first.
inline std::string refusal(const identity::VerifyResult& result) {
  auto* failure = std::get_if<identity::VerifyFailure>(&result);
  return failure ? failure->reason : "";
}

}  // namespace velmora::testing
