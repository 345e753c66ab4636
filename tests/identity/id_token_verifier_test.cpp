// The ID-token verifier against keys made here and served by a scripted
// key source; the clock is the `now` each call passes.

#include "identity/id_token_verifier.h"

#include <gtest/gtest.h>

#include <thread>

#include "identity/base64url.h"
#include "identity/claims_check.h"
#include "tests/identity/test_keys.h"

namespace velmora::identity {
namespace {

using json = nlohmann::json;
using testing::ScriptedKeySource;
using testing::TestKey;

// Token times are offsets from this value in seconds, and a test moves time on by passing a later
// now, such as kNow + 31, without waiting.
constexpr std::int64_t kNow = 1'800'000'000;
const std::string kGoogle = "https://accounts.google.test";
const std::string kApple = "https://appleid.apple.test";

// Claims the verifier accepts as they stand: issued 10 seconds ago and valid for another hour.
// Tests change a copy before signing it.
json claims_for(const std::string& issuer) {
  return {{"iss", issuer},   {"aud", "velmora-escoba"},     {"sub", "1234567890"},
          {"iat", kNow - 10}, {"exp", kNow + 3600},          {"email", "ana@example.test"},
          {"name", "Ana Ruiz"}, {"given_name", "Ana"},      {"picture", "http://127.0.0.1/ana.png"}};
}

// "(accepted)" contains none of the refusals the tests search for, so a token let through by
// mistake fails the search and shows up in the message.
std::string reason(const VerifyResult& result) {
  auto* failure = std::get_if<VerifyFailure>(&result);
  return failure ? failure->reason : "(accepted)";
}

class Verifier : public ::testing::Test {
 protected:
  Verifier() {
    keys.publish(kGoogle, testing::jwks_of({&google_key}));
    keys.publish(kApple, testing::jwks_of({&apple_key}));
  }
  // The keys are static, so they are generated once and shared by the tests of this fixture. The
  // key source and the verifier are ordinary members: each test starts with no fetched keys and a
  // fetch count of zero.
  static inline TestKey google_key = TestKey::rsa("g1");
  static inline TestKey apple_key = TestKey::ec("a1");
  static inline TestKey stranger = TestKey::rsa("g1");  // same kid, other key
  ScriptedKeySource keys;
  VerifierSettings settings{{{kGoogle, AccountKind::google}, {kApple, AccountKind::apple}}};
  // Fetched keys serve for 3600 seconds, and a kid that is not among them leads to another fetch
  // once 30 seconds have passed since the last. The verifier is declared after settings and keys
  // because it is built from them.
  IdTokenVerifier verifier{settings, keys, KeyCacheSettings{3600, 30}};
};

TEST_F(Verifier, AcceptsBothKindsAndMapsTheClaims) {
  auto google = verifier.verify(google_key.sign(claims_for(kGoogle)), kNow);
  ASSERT_TRUE(std::holds_alternative<VerifiedIdentity>(google)) << reason(google);
  const auto& g = std::get<VerifiedIdentity>(google);
  EXPECT_EQ(g.kind, AccountKind::google);
  EXPECT_EQ(g.issuer, kGoogle);
  EXPECT_EQ(g.subject, "1234567890");
  EXPECT_EQ(g.email, "ana@example.test");
  // given_name wins over name when both are present, so this is not "Ana Ruiz".
  EXPECT_EQ(g.name, "Ana");
  EXPECT_EQ(g.picture, "http://127.0.0.1/ana.png");
  EXPECT_EQ(g.expires_at, kNow + 3600);

  auto claims = claims_for(kApple);
  claims["sub"] = "001234.abcdef0123456789abcdef0123456789.1234";
  claims.erase("given_name");
  claims.erase("email");
  auto apple = verifier.verify(apple_key.sign(claims), kNow);  // ES256
  ASSERT_TRUE(std::holds_alternative<VerifiedIdentity>(apple)) << reason(apple);
  const auto& a = std::get<VerifiedIdentity>(apple);
  EXPECT_EQ(a.kind, AccountKind::apple);
  EXPECT_EQ(a.subject, "001234.abcdef0123456789abcdef0123456789.1234");
  EXPECT_EQ(a.name, "Ana Ruiz") << "name stands in for a missing given_name";
  EXPECT_EQ(a.email, "");
}

// Each token is properly signed, so a refusal comes from the claims. The expiry rows sit one
// second either side of a 60-second skew: 61 seconds past is refused, 59 is accepted. A start 30
// seconds ahead also passes, while 120 does not. The issuer is compared exactly, so even a
// trailing slash makes it untrusted.
TEST_F(Verifier, ChecksIssuerAudienceAndTimesWithTheSkew) {
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* refusal;  // null: accepted
  };
  const Case cases[] = {
      {"expired", [](json& c) { c["exp"] = kNow - 61; }, "expired"},
      {"expired within the skew", [](json& c) { c["exp"] = kNow - 59; }, nullptr},
      {"not yet valid", [](json& c) { c["nbf"] = kNow + 120; }, "not yet valid"},
      {"valid from within the skew", [](json& c) { c["nbf"] = kNow + 30; }, nullptr},
      {"issued in the future", [](json& c) { c["iat"] = kNow + 600; }, "future"},
      {"no expiry", [](json& c) { c.erase("exp"); }, "no expiry"},
      {"no issue time", [](json& c) { c.erase("iat"); }, "no issue time"},
      {"other audience", [](json& c) { c["aud"] = "someone-else"; }, "audience"},
      {"audience among several", [](json& c) { c["aud"] = {"x", "velmora-escoba"}; }, nullptr},
      {"untrusted issuer", [](json& c) { c["iss"] = "https://evil.test"; }, "untrusted issuer"},
      {"issuer with a trailing slash", [](json& c) { c["iss"] = kGoogle + "/"; }, "untrusted issuer"},
      {"no issuer", [](json& c) { c.erase("iss"); }, "untrusted issuer"},
      {"no subject", [](json& c) { c["sub"] = ""; }, "no subject"},
  };
  for (const auto& c : cases) {
    auto claims = claims_for(kGoogle);
    c.change(claims);
    const auto result = verifier.verify(google_key.sign(claims), kNow);
    if (!c.refusal) {
      EXPECT_TRUE(std::holds_alternative<VerifiedIdentity>(result)) << c.what << ": " << reason(result);
    } else {
      EXPECT_NE(reason(result).find(c.refusal), std::string::npos) << c.what << ": " << reason(result);
    }
  }
}

TEST_F(Verifier, DropsAnEmailNobodyVerified) {
  // The flag may come as a boolean or as the string "false", and both must count as unverified.
  // The token itself is still accepted, without the address.
  for (const json& flag : {json(false), json("false")}) {
    auto claims = claims_for(kGoogle);
    claims["email_verified"] = flag;
    auto result = verifier.verify(google_key.sign(claims), kNow);
    ASSERT_TRUE(std::holds_alternative<VerifiedIdentity>(result)) << reason(result);
    EXPECT_EQ(std::get<VerifiedIdentity>(result).email, "") << flag;
  }
}

std::string b64url(const std::string& text) { return base64url_encode(text); }

TEST_F(Verifier, RefusesForgedSignaturesAndOtherAlgorithms) {
  const auto claims = claims_for(kGoogle);
  const std::string good = google_key.sign(claims);
  const std::string payload = b64url(claims.dump());

  auto tampered_claims = claims;
  tampered_claims["sub"] = "someone-else";
  std::string tampered = good;
  const auto first_dot = good.find('.'), second_dot = good.rfind('.');
  // Swaps the middle segment and leaves header and signature as they were. In ab.cde.f the dots
  // are at 2 and 6, so the replaced part starts at 3 and is 6 - 2 - 1 = 3 characters long.
  tampered.replace(first_dot + 1, second_dot - first_dot - 1, b64url(tampered_claims.dump()));

  // The verifier refuses the algorithm before it looks for a key, so any MAC will do.
  const std::string hmac = b64url(R"({"alg":"HS256","kid":"g1"})") + "." + payload + "." + b64url(std::string(32, 'm'));

  struct Case {
    const char* what;
    std::string token;
    const char* refusal;
  };
  // A kid picks the key and proves nothing, so the stranger's token gets as far as the signature
  // check and fails there. In the EC row the header names g1, so the signature is checked against
  // the RSA key. If that token could not be made, "x" would be refused for another reason and the
  // row would fail.
  const Case cases[] = {
      {"signed by another key with the same kid", stranger.sign(claims), "signature"},
      {"payload changed after signing", tampered, "signature"},
      {"alg none, no signature", b64url(R"({"alg":"none","typ":"JWT"})") + "." + payload + ".", "not"},
      {"alg none, any signature", b64url(R"({"alg":"none","kid":"g1"})") + "." + payload + ".c2ln", "not"},
      {"HMAC", hmac, "not accepted"},
      {"RS256 claimed over an EC key",
       sign_token_with_header(claims, apple_key.key(), {{"alg", "RS256"}, {"kid", "g1"}}).value_or("x"), "signature"},
      {"not a token", "hello", "not a compact JWS"},
      {"empty", "", "no token"},
      {"far too long", std::string(20000, 'a'), "too long"},
  };
  for (const auto& c : cases) {
    const auto result = verifier.verify(c.token, kNow);
    ASSERT_TRUE(std::holds_alternative<VerifyFailure>(result)) << c.what;
    EXPECT_NE(reason(result).find(c.refusal), std::string::npos) << c.what << ": " << reason(result);
  }
}

TEST_F(Verifier, RefusesMalformedCompactForms) {
  const char* cases[] = {
      // Found by fuzzing: a '=' inside a segment once made a JOSE library's decoder assert.
      "eyJhbGciOiJSUzI1NiIsImtpZCI6ImsxIn0.eyJpc3MiO=JodHRwczovL2lzc3Vlci5mdXp6IiwiYXVkIjoidmVsbW9yYS1lc2NvYmEiLCJzdWIi"
      "OiIxIiwiakI0IjoxODAwMDAwMoidmVsbW9yYS1lc2NvYmDM2MDB9.c2ln",
      "eyJhbGciOiJSUzI1NiJ9.eyJhb.c2ln",           // a segment of impossible length
      "eyJhbGciOiJSUzI1NiJ9..c2ln",                // no payload
      ".eyJzdWIiOiIxIn0.c2ln",                      // no header
      "eyJhbGciOiJSUzI1NiJ9.eyJzdWIiOiIxIn0",      // two segments
      "a.b.c.d",                                    // four
      "eyJhbGciOiJSUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln=",  // padding
      "eyJhbGciOiJSUzI1NiJ9.eyJzd WIiOiIxIn0.c2ln",  // a space
  };
  // The refusal has to be about the form. One for a later reason, such as the key or the
  // signature, would mean the text got past the parser, and it fails the test.
  for (const char* token : cases)
    EXPECT_NE(reason(verifier.verify(token, kNow)).find("not a compact JWS"), std::string::npos) << token;
}

// The signature is good in each row, so crit alone decides. An unsupported name, an empty list and
// a value that is not a list are refused with the same reason.
TEST_F(Verifier, RefusesCriticalHeaderExtensionsItDoesNotUnderstand) {
  struct Case {
    const char* what;
    json crit;  // null: no crit member
  };
  const Case cases[] = {
      {"no crit", nullptr},
      {"an unknown extension", {"exp"}},
      {"a standard member listed as critical", {"kid"}},
      {"an empty list", json::array()},
      {"not a list", "b64"},
  };
  for (const auto& c : cases) {
    json header{{"alg", "RS256"}, {"kid", "g1"}, {"typ", "JWT"}};
    if (!c.crit.is_null()) header["crit"] = c.crit;
    // Puts the listed member in the header as well, so the refusal cannot be about a name that
    // points to nothing.
    if (c.crit == json{"exp"}) header["exp"] = kNow + 60;
    const auto token = sign_token_with_header(claims_for(kGoogle), google_key.key(), header);
    ASSERT_TRUE(token) << c.what;
    const auto result = verifier.verify(*token, kNow);
    if (c.crit.is_null()) {
      EXPECT_TRUE(std::holds_alternative<VerifiedIdentity>(result)) << c.what << ": " << reason(result);
    } else {
      EXPECT_NE(reason(result).find("header extension"), std::string::npos) << c.what << ": " << reason(result);
    }
  }
}

TEST_F(Verifier, RefusesAnUnknownKeyWithoutHammeringTheIssuer) {
  const TestKey unknown = TestKey::rsa("g-unknown");
  EXPECT_TRUE(std::holds_alternative<VerifiedIdentity>(verifier.verify(google_key.sign(claims_for(kGoogle)), kNow)));
  const int before = keys.fetches;
  // i / 10 moves the time from 0 to 19 seconds, which stays inside the 30-second interval. Without
  // that limit, tokens with invented kids could cause a fetch each, 200 in this loop.
  for (int i = 0; i < 200; ++i) {
    const auto result = verifier.verify(unknown.sign(claims_for(kGoogle)), kNow + i / 10);
    ASSERT_NE(reason(result).find("no RSA key with kid g-unknown"), std::string::npos) << reason(result);
  }
  EXPECT_EQ(keys.fetches - before, 0) << "the first fetch was less than the refetch interval ago";
  verifier.verify(unknown.sign(claims_for(kGoogle)), kNow + 31);
  EXPECT_EQ(keys.fetches - before, 1) << "one refetch once the interval has passed";
}

TEST_F(Verifier, FollowsAKeyRotation) {
  const TestKey next = TestKey::rsa("g2");
  ASSERT_TRUE(std::holds_alternative<VerifiedIdentity>(verifier.verify(google_key.sign(claims_for(kGoogle)), kNow)));
  keys.publish(kGoogle, testing::jwks_of({&next}));

  // Too soon after the last fetch: the new kid is not known yet.
  EXPECT_FALSE(std::holds_alternative<VerifiedIdentity>(verifier.verify(next.sign(claims_for(kGoogle)), kNow + 5)));
  // 40 seconds after the first fetch the unknown g2 leads to a new one. The fetched set replaces
  // the old, so a second later g1 is the unknown kid.
  const auto rotated = verifier.verify(next.sign(claims_for(kGoogle)), kNow + 40);
  EXPECT_TRUE(std::holds_alternative<VerifiedIdentity>(rotated)) << reason(rotated);
  const auto retired = verifier.verify(google_key.sign(claims_for(kGoogle)), kNow + 41);
  EXPECT_NE(reason(retired).find("no RSA key"), std::string::npos) << "the retired key no longer verifies";
}

TEST_F(Verifier, RefetchesAfterTheMaxAgeAndKeepsOldKeysWhenTheIssuerIsDown) {
  const auto token = google_key.sign(claims_for(kGoogle));
  ASSERT_TRUE(std::holds_alternative<VerifiedIdentity>(verifier.verify(token, kNow)));
  ASSERT_TRUE(std::holds_alternative<VerifiedIdentity>(verifier.verify(token, kNow + 3599)));
  EXPECT_EQ(keys.fetches, 1);
  keys.withdraw(kGoogle);
  // At 3600 seconds the keys are too old and a fetch is tried, which fails but is counted. The old
  // keys stay in use. The token's exp is this same second, which the skew still allows.
  const auto while_down = verifier.verify(token, kNow + 3600);
  EXPECT_EQ(keys.fetches, 2);
  EXPECT_TRUE(std::holds_alternative<VerifiedIdentity>(while_down)) << reason(while_down);
}

TEST_F(Verifier, SaysWhyWhenAnIssuerHasNoKeys) {
  // The verifier fetches when it first needs an issuer's keys, so there are no older ones to fall
  // back on here and the source's own reason is passed on.
  keys.withdraw(kApple);
  const auto result = verifier.verify(apple_key.sign(claims_for(kApple)), kNow);
  EXPECT_NE(reason(result).find("issuer unreachable"), std::string::npos) << reason(result);
}

TEST_F(Verifier, IsSafeToShareBetweenThreads) {
  std::vector<std::string> tokens;
  for (int i = 0; i < 8; ++i) {
    auto claims = claims_for(i % 2 ? kApple : kGoogle);
    claims["sub"] = "user-" + std::to_string(i);
    tokens.push_back(i % 2 ? apple_key.sign(claims) : google_key.sign(claims));
  }
  std::atomic<int> accepted{0};
  std::vector<std::thread> threads;
  // Thread t starts at token t, so even and odd threads need Google and Apple keys at about the
  // same time, before any are fetched. Threads that arrive during a fetch must use its result, or
  // the final count would exceed two. 8 threads with 50 turns give 400.
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i)
        if (auto r = verifier.verify(tokens[(t + i) % 8], kNow); std::holds_alternative<VerifiedIdentity>(r)) ++accepted;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(accepted, 400);
  EXPECT_EQ(keys.fetches, 2) << "one fetch per issuer";
}

}  // namespace
}  // namespace velmora::identity
