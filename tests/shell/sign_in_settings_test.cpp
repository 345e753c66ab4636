/*
 * Checks how parse_settings() fills the sign_in block and which scope lists is_valid_scopes()
 * accepts. A bad value costs only itself: its default takes its place and the problem is listed,
 * while the other values are still read.
 */
#include <gtest/gtest.h>

#include "shell/settings.h"

namespace velmora::shell {
namespace {

TEST(SignInSettings, AbsentMeansTheDevelopmentProviderAndEachValueIsChecked) {
  const auto absent = parse_settings(R"({"game_server_host": "127.0.0.1"})");
  EXPECT_EQ(absent.settings.sign_in.issuer, "http://127.0.0.1:8790");
  EXPECT_EQ(absent.settings.sign_in.client_id, "velmora-escoba");
  EXPECT_EQ(absent.settings.sign_in.scopes, "openid email profile");
  // Leaving the block out is no problem in itself. Only messages that name sign_in fail here, so
  // other missing settings may still be reported.
  for (const auto& p : absent.problems) EXPECT_EQ(p.find("sign_in"), std::string::npos) << p;

  const auto google = parse_settings(R"({"sign_in": {"issuer": "https://accounts.google.com",
      "client_id": "123-abc.apps.googleusercontent.com", "scopes": "openid email profile",
      "client_secret": "GOCSPX-x"}})");
  EXPECT_EQ(google.settings.sign_in.issuer, "https://accounts.google.com");
  EXPECT_EQ(google.settings.sign_in.client_id, "123-abc.apps.googleusercontent.com");
  EXPECT_EQ(google.settings.sign_in.client_secret, "GOCSPX-x");

  // Each known value here breaks a rule of its own, and one key is unknown, so a single parse has
  // to go on past the first problem and report all five.
  const auto bad = parse_settings(R"({"sign_in": {"issuer": "http://idp.example.org", "client_id": "",
      "scopes": "email profile", "client_secret": "a b", "extra": 1}})");
  const SignInSettings defaults;
  EXPECT_EQ(bad.settings.sign_in.issuer, defaults.issuer);  // plain http off loopback
  EXPECT_EQ(bad.settings.sign_in.client_id, defaults.client_id);
  EXPECT_EQ(bad.settings.sign_in.scopes, defaults.scopes);  // without openid
  EXPECT_EQ(bad.settings.sign_in.client_secret, "");
  // Looks for each message by its exact text, in whatever order the problems were added.
  for (const char* expected : {"unknown key sign_in.extra", "sign_in.issuer is not valid: default used",
                               "sign_in.client_id is not valid: default used", "sign_in.scopes is not valid: default used",
                               "sign_in.client_secret is not valid: default used"})
    EXPECT_NE(std::find(bad.problems.begin(), bad.problems.end(), expected), bad.problems.end()) << expected;
}

TEST(SignInSettings, ScopeListsNeedOpenidAndPlainNames) {
  // Names are parted by exactly one space: "openid  email" and "openid " both leave an empty name
  // and are refused. openid may stand anywhere in the list, as in "email openid", but a quotation
  // mark inside a name is not allowed.
  struct Case {
    const char* scopes;
    bool valid;
  } cases[] = {{"openid", true},           {"openid email profile", true}, {"email openid", true},
               {"email profile", false},   {"openid  email", false},       {"openid ", false},
               {"", false},                {"openid e\"mail", false}};
  for (const auto& c : cases) EXPECT_EQ(is_valid_scopes(c.scopes), c.valid) << c.scopes;
}

}  // namespace
}  // namespace velmora::shell
