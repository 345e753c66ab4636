// The code flow end to end against escoba-idp, verified by the servers'
// verifier fetching the provider's real keys.

#include <fstream>
#include <regex>

#include "identity/signed_token.h"
#include "tests/idp/idp_fixture.h"

namespace velmora::testing {
namespace {

using identity::AccountKind;
using identity::VerifiedIdentity;

// Takes the claims straight from the decoded payload, without going through the verifier, so it
// also shows claims that VerifiedIdentity does not carry here, such as nonce, iat and exp. A token
// that does not decode makes std::get throw, which ends the test.
nlohmann::json claims_of(const std::string& id_token) {
  auto decoded = identity::decode_signed_token(id_token);
  return nlohmann::json::parse(std::get<identity::SignedToken>(decoded).payload);
}

class CodeFlow : public IdpFixture {};

TEST_F(CodeFlow, SignsInBothKindsAndTheServersVerifyTheToken) {
  struct Case {
    AccountKind kind;
    std::string issuer_suffix;
    // The shape the subject must have for each kind: 21 digits for google; for apple, six digits
    // starting with 00, a dot, 32 lowercase hex digits, a dot and four digits, 44 characters in
    // all.
    std::regex subject;
    bool picture;
  };
  const Case cases[] = {
      {AccountKind::google, "", std::regex("[0-9]{21}"), true},
      {AccountKind::apple, "/apple", std::regex("00[0-9]{4}\\.[0-9a-f]{32}\\.[0-9]{4}"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(identity::to_string(c.kind));
    auto page = connect().get(prefix(c.kind) + "/authorize?" + encode(authorization()));
    ASSERT_EQ(page.result_int(), 200);
    EXPECT_NE(page.body().find("solo para desarrollo"), std::string::npos);
    EXPECT_NE(page.body().find("name=\"email\""), std::string::npos);

    // The same kind goes to both calls because a code is only good at the token endpoint of the
    // issuer that gave it.
    auto answer = exchange(c.kind, sign_in(c.kind));
    ASSERT_EQ(answer.result_int(), 200) << answer.body();
    const auto tokens = json_of(answer);
    EXPECT_EQ(tokens["expires_in"], 3600);
    // value() with a default turns a missing field into an empty string, so the expectation fails
    // with a message instead of an exception.
    EXPECT_FALSE(tokens.value("refresh_token", "").empty());
    const std::string id_token = tokens.value("id_token", "");

    auto verified = verify(id_token);
    // Must be an ASSERT: the std::get below would throw on a refused token, and the reason for the
    // refusal would be lost.
    ASSERT_TRUE(std::holds_alternative<VerifiedIdentity>(verified)) << refusal(verified);
    const auto& who = std::get<VerifiedIdentity>(verified);
    EXPECT_EQ(who.kind, c.kind);
    EXPECT_EQ(who.issuer, base() + c.issuer_suffix);
    EXPECT_TRUE(std::regex_match(who.subject, c.subject)) << who.subject;
    EXPECT_EQ(who.email, "ana@example.test");
    EXPECT_EQ(who.name, "Ana");
    EXPECT_EQ(claims_of(id_token)["nonce"], "n-456");
    // The token's own lifetime has to agree with expires_in in the answer, so both are held to
    // 3600 seconds.
    EXPECT_EQ(claims_of(id_token)["exp"].get<std::int64_t>() - claims_of(id_token)["iat"].get<std::int64_t>(), 3600);
    if (c.picture) {
      // The default Person picks avatar "2", which comes back as /avatars/2.png on the provider's
      // own address.
      EXPECT_EQ(who.picture, base() + "/avatars/2.png");
      auto png = connect().get("/avatars/2.png");
      EXPECT_EQ(png[http::field::content_type], "image/png");
      // A PNG file starts with one non-text byte followed by the letters PNG, so the comparison
      // skips position 0.
      EXPECT_EQ(png.body().substr(1, 3), "PNG");
    } else {
      EXPECT_EQ(who.picture, "");
    }
  }
}

TEST_F(CodeFlow, RefreshGivesANewTokenAndSurvivesARestart) {
  auto first = json_of(exchange(AccountKind::google, sign_in(AccountKind::google)));
  const std::string refresh_token = first.value("refresh_token", "");
  const auto subject = std::get<VerifiedIdentity>(verify(first.value("id_token", ""))).subject;
  // Sends the same refresh token at each call, so the test also shows that using it once does not
  // spend it.
  const auto refresh = [&] {
    return post_form("/token",
                     {{"grant_type", "refresh_token"}, {"refresh_token", refresh_token}, {"client_id", "velmora-escoba"}});
  };

  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run ? "after a restart" : "first run");
    // The second run replaces the process but keeps the data folder. The new process may listen on
    // another port; verify() still works because it reads base() afresh at each call.
    if (run) start_idp();
    auto answer = refresh();
    ASSERT_EQ(answer.result_int(), 200) << answer.body();
    const std::string id_token = json_of(answer).value("id_token", "");
    auto verified = verify(id_token);
    ASSERT_TRUE(std::holds_alternative<VerifiedIdentity>(verified)) << refusal(verified);
    EXPECT_EQ(std::get<VerifiedIdentity>(verified).subject, subject);
    // The nonce ties a token to one authorize request. A refresh has no such request behind it, so
    // the claim must be absent, not repeated from the first token.
    EXPECT_FALSE(claims_of(id_token).contains("nonce"));
  }
  // The same person signing in again keeps the subject, across the restart too.
  auto again = json_of(exchange(AccountKind::google, sign_in(AccountKind::google, Person{"Ana", "ANA@example.test"})));
  EXPECT_EQ(std::get<VerifiedIdentity>(verify(again.value("id_token", ""))).subject, subject);
}

TEST_F(CodeFlow, KeepsRefreshTokensOutOfTheDataFolderInTheClear) {
  auto tokens = json_of(exchange(AccountKind::google, sign_in(AccountKind::google)));
  const std::string refresh_token = tokens.value("refresh_token", "");
  // An empty string is found at position 0 of every file, so without this stop a missing token
  // would show up as a leak in each of them.
  ASSERT_FALSE(refresh_token.empty());
  for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
    std::ifstream in(entry.path());
    // The extra parentheses keep this from being read as a function declaration. Stream buffer
    // iterators copy every byte, white space included, so the search sees the file exactly as
    // stored.
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content.find(refresh_token), std::string::npos) << entry.path();
    // Keeps only the group and others bits, which must all be off: mode 0600 leaves nothing and
    // passes, while 0640 leaves 0040 and fails.
    EXPECT_EQ(std::filesystem::status(entry.path()).permissions() &
                  (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none)
        << entry.path();
  }
}

TEST_F(CodeFlow, RefusesWrongVerifiersSpentCodesAndForeignGrants) {
  // Uses EXPECT and not ASSERT because the lambda returns a value, and a fatal assertion only
  // compiles in a function returning void.
  const auto error_of = [](const http::response<http::string_body>& answer) {
    EXPECT_EQ(answer.result_int(), 400) << answer.body();
    return json_of(answer).value("error", "");
  };
  // Has the 43 characters a verifier needs at least, so the refusal comes from the mismatch with
  // the challenge and not from the length.
  const std::string wrong = std::string(43, 'x');
  const std::string spent_by_wrong = sign_in(AccountKind::google);
  EXPECT_EQ(error_of(exchange(AccountKind::google, spent_by_wrong, wrong)), "invalid_grant");
  EXPECT_EQ(error_of(exchange(AccountKind::google, spent_by_wrong)), "invalid_grant") << "a wrong try spends the code";

  const std::string used = sign_in(AccountKind::google);
  ASSERT_EQ(exchange(AccountKind::google, used).result_int(), 200);
  EXPECT_EQ(error_of(exchange(AccountKind::google, used)), "invalid_grant") << "a code is good once";

  const std::string google_code = sign_in(AccountKind::google);
  EXPECT_EQ(error_of(exchange(AccountKind::apple, google_code)), "invalid_grant") << "codes belong to their issuer";

  const std::string code = sign_in(AccountKind::google);
  // Client, verifier and code are all right here; only the redirect address differs from the one
  // in the authorize request, so nothing else can explain the refusal.
  auto other_redirect = post_form("/token", {{"grant_type", "authorization_code"}, {"code", code},
                                             {"redirect_uri", callback.url("/other")},
                                             {"client_id", "velmora-escoba"}, {"code_verifier", kVerifier}});
  EXPECT_EQ(error_of(other_redirect), "invalid_grant");
  EXPECT_EQ(error_of(post_form("/token", {{"grant_type", "refresh_token"}, {"refresh_token", "made-up"},
                                          {"client_id", "velmora-escoba"}})),
            "invalid_grant");
  EXPECT_EQ(error_of(post_form("/token", {{"grant_type", "password"}, {"client_id", "velmora-escoba"}})),
            "unsupported_grant_type");
  // An unknown client is answered with 401 instead of 400, so this one cannot go through error_of.
  // The form has no refresh token either, yet the client decides the answer.
  EXPECT_EQ(post_form("/token", {{"grant_type", "refresh_token"}, {"client_id", "intruder"}}).result_int(), 401);
}

TEST_F(CodeFlow, RefusesAuthorizationRequestsWithoutRedirectingThem) {
  struct Case {
    const char* what;
    const char* name;
    std::string value;
  };
  const Case cases[] = {
      {"remote redirect", "redirect_uri", "http://example.com/callback"},
      {"https loopback look-alike", "redirect_uri", "http://127.0.0.1.evil.test/callback"},
      {"redirect with a user part", "redirect_uri", "http://me@127.0.0.1/callback"},
      {"other client", "client_id", "another-app"},
      {"implicit flow", "response_type", "token"},
      {"plain PKCE", "code_challenge_method", "plain"},
      {"no challenge", "code_challenge", ""},
      {"no openid scope", "scope", "email profile"},
  };
  for (const auto& c : cases) {
    // Each case starts from a complete valid request and replaces one parameter, so a refusal can
    // only come from that one. The "no challenge" case sends the parameter empty instead of
    // leaving it out.
    auto parameters = authorization();
    parameters[c.name] = c.value;
    auto page = connect().get("/authorize?" + encode(parameters));
    EXPECT_EQ(page.result_int(), 400) << c.what;
    // The form is posted with the same bad parameters because a client can post without ever
    // loading the page. There must be no Location header, since the redirect address may be the
    // very thing refused.
    auto posted = submit(AccountKind::google, Person{}, parameters);
    EXPECT_EQ(posted.result_int(), 400) << c.what;
    EXPECT_EQ(posted.find(http::field::location), posted.end()) << c.what;
  }
}

// Bytes that are not UTF-8 in any field of the sign-in form or of the
// request are refused at once, with no code handed out, for both kinds; the
// provider then signs in as before.
TEST_F(CodeFlow, RefusesFieldsThatAreNotUtf8) {
  // In order: a byte that never occurs in UTF-8, a lead byte with nothing after it, an overlong
  // form of the slash, the surrogate U+D800, and U+110000, one past the last code point.
  const std::string bad[] = {"Ana\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"};
  const char* fields[] = {"name", "email", "avatar", "decision", "state", "nonce", "scope", "unknown"};
  // Two kinds, eight fields and five values make 80 combinations, each sent once as a form and
  // once as a query.
  for (AccountKind kind : {AccountKind::google, AccountKind::apple}) {
    for (const char* field : fields) {
      for (const std::string& value : bad) {
        SCOPED_TRACE(std::string(field) + " " + identity::to_string(kind));
        auto parameters = authorization();
        parameters["name"] = "Ana";
        parameters["email"] = "ana@example.test";
        parameters["avatar"] = "2";
        parameters["decision"] = "entrar";
        // Comes after the valid values so that it overwrites one of them; for "unknown" it adds a
        // field instead, so fields outside the usual set are covered too.
        parameters[field] = value;
        auto posted = post_form(prefix(kind) + "/authorize", parameters);
        EXPECT_EQ(posted.result_int(), 400);
        EXPECT_EQ(posted.find(http::field::location), posted.end());
        EXPECT_EQ(connect().get(prefix(kind) + "/authorize?" + encode(parameters)).result_int(), 400);
      }
    }
  }
  auto tokens = json_of(exchange(AccountKind::google, sign_in(AccountKind::google, Person{"Ñandú", "n@example.test"})));
  // Valid text beyond ASCII must reach the token unchanged, which shows the refusals above are
  // about broken bytes and not about accents.
  EXPECT_EQ(claims_of(tokens.value("id_token", ""))["name"], "Ñandú");
}

TEST_F(CodeFlow, ACancelReturnsAccessDeniedAndABadFormAsksAgain) {
  auto parameters = authorization("st-cancel");
  // No name or email is sent: cancelling must redirect even when the form was left blank.
  parameters["decision"] = "cancelar";
  auto query = follow(post_form("/authorize", parameters));
  EXPECT_EQ(query["error"], "access_denied");
  EXPECT_EQ(query["state"], "st-cancel");
  // Uses count because query["code"] would insert the missing key.
  EXPECT_EQ(query.count("code"), 0u);

  auto bad_email = submit(AccountKind::google, Person{"Ana", "not-an-address"}, authorization());
  EXPECT_EQ(bad_email.result_int(), 400);
  EXPECT_NE(bad_email.body().find("correo"), std::string::npos);
  EXPECT_NE(bad_email.body().find("value=\"Ana\""), std::string::npos) << "what was typed stays";
}

TEST_F(CodeFlow, TheTokenLifetimeIsASetting) {
  // Replaces the provider that SetUp started, since the lifetime is a command-line option read by
  // a new process.
  start_idp({"--id-token-ttl", "120"});
  auto tokens = json_of(exchange(AccountKind::google, sign_in(AccountKind::google)));
  EXPECT_EQ(tokens["expires_in"], 120);
  const auto claims = claims_of(tokens.value("id_token", ""));
  EXPECT_EQ(claims["exp"].get<std::int64_t>() - claims["iat"].get<std::int64_t>(), 120);
}

}  // namespace
}  // namespace velmora::testing
