// The provider's checks that decide who may get a code, on their own.

#include <gtest/gtest.h>

#include "server/idp/core/authorization_codes.h"
#include "server/idp/core/authorization_request.h"
#include "server/idp/core/random_text.h"
#include "tests/idp/idp_fixture.h"

namespace velmora::idp {
namespace {

TEST(LoopbackRedirect, OnlyPlainLoopbackAddressesAnyPort) {
  const std::pair<const char*, bool> cases[] = {
      {"http://127.0.0.1:53682/callback", true},
      {"http://localhost:8080/", true},
      {"http://[::1]:9000/cb?x=1", true},
      {"http://127.0.0.1/callback", true},
      {"http://127.0.0.1.evil.test/callback", false},
      {"http://localhost.evil.test:80/", false},
      {"http://evil.test/?127.0.0.1", false},
      {"http://me@127.0.0.1/callback", false},
      {"http://127.0.0.1@evil.test/", false},
      {"http://127.0.0.1:80x/", false},
      {"http://127.0.0.1:123456/", false},
      {"http://127.0.0.1/cb#fragment", false},
      {"https://127.0.0.1/callback", false},
      {"velmora://callback", false},
      {"", false},
  };
  for (const auto& [uri, ok] : cases) EXPECT_EQ(loopback_redirect(uri), ok) << uri;
}

TEST(Pkce, MatchesOnlyTheS256OfTheVerifier) {
  using testing::kChallenge;
  using testing::kVerifier;
  EXPECT_TRUE(pkce_matches(kVerifier, kChallenge));
  EXPECT_FALSE(pkce_matches(kVerifier, kVerifier)) << "plain is not S256";
  EXPECT_FALSE(pkce_matches(kVerifier + "x", kChallenge));
  EXPECT_FALSE(pkce_matches("", kChallenge));
  // The challenge is the right one for "short", so only the length can make this fail.
  EXPECT_FALSE(pkce_matches("short", sha256_base64url("short"))) << "a verifier has 43 characters at least";
}

TEST(AuthorizationCodes, AreSpentOnceAndExpire) {
  // Codes last 120 seconds here. Issued at 1000, one is still good at 1119 and refused at 1120, so
  // the last second is excluded.
  AuthorizationCodes codes(120);
  const auto first = codes.issue(CodeGrant{}, 1000);
  const auto second = codes.issue(CodeGrant{}, 1000);
  // Equal grants issued at the same moment must still get different codes.
  EXPECT_NE(first, second);
  EXPECT_GE(first.size(), 43u);
  EXPECT_TRUE(codes.redeem(first, 1119));
  EXPECT_FALSE(codes.redeem(first, 1119)) << "spent";
  EXPECT_FALSE(codes.redeem(second, 1120)) << "expired";
  EXPECT_FALSE(codes.redeem("", 1000));
}

}  // namespace
}  // namespace velmora::idp
