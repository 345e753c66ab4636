// escoba-idp's command line: discovery of both issuers, the token command,
// and the refusals to start.

#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>

#include "tests/idp/idp_fixture.h"
#include "tests/net/run_command.h"

namespace velmora::testing {
namespace {

using identity::AccountKind;
using identity::VerifiedIdentity;

// By the time a test body runs, SetUp has started a server on a new data folder. The token command
// reads that same folder from a second process while the server is still up.
class Commands : public IdpFixture {};

TEST_F(Commands, EachIssuerDescribesItselfAndPublishesItsKeys) {
  for (const std::string& issuer : {base(), base() + "/apple"}) {
    SCOPED_TRACE(issuer);
    // Cutting off base() leaves "" for the first issuer and "/apple" for the second, because
    // connect() already holds the host and port and needs only the path.
    const std::string path = issuer.substr(base().size());
    auto discovery = json_of(connect().get(path + "/.well-known/openid-configuration"));
    EXPECT_EQ(discovery["issuer"], issuer);
    EXPECT_EQ(discovery["authorization_endpoint"], issuer + "/authorize");
    EXPECT_EQ(discovery["token_endpoint"], issuer + "/token");
    EXPECT_EQ(discovery["jwks_uri"], issuer + "/jwks");
    EXPECT_EQ(discovery["code_challenge_methods_supported"], nlohmann::json::array({"S256"}));
    auto jwks = json_of(connect().get(path + "/jwks"));
    // Asserted, not expected, since the lines below index the first key. In a JWK, "d" is the RSA
    // private exponent.
    ASSERT_EQ(jwks["keys"].size(), 1u);
    EXPECT_EQ(jwks["keys"][0]["kty"], "RSA");
    EXPECT_FALSE(jwks["keys"][0].contains("d")) << "never the private part";
  }
}

// No --issuer is given, so the command must take it from what serve left in the data folder.
// verify() then fetches the keys from the running server, so a token passes only if both processes
// sign and publish with the same key.
TEST_F(Commands, TheTokenCommandSignsForTheIssuerServeAnnounced) {
  struct Case {
    const char* kind;
    AccountKind expected;
    std::string issuer;
  };
  const Case cases[] = {{"google", AccountKind::google, base()}, {"apple", AccountKind::apple, base() + "/apple"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    auto printed = run_command(kIdp, {"token", "--data", data.path().string(), "--sub", "sub-7", "--name", "Luis",
                                      "--email", "luis@example.test", "--photo", "http://127.0.0.1/l.png", "--kind",
                                      c.kind, "--ttl", "600"});
    ASSERT_EQ(printed.exit_code, 0);
    ASSERT_EQ(printed.out.back(), '\n');
    // The token is printed as one line; the final newline is not part of it and is cut before
    // verifying.
    auto verified = verify(printed.out.substr(0, printed.out.size() - 1));
    ASSERT_TRUE(std::holds_alternative<VerifiedIdentity>(verified)) << refusal(verified);
    const auto& who = std::get<VerifiedIdentity>(verified);
    EXPECT_EQ(who.kind, c.expected);
    EXPECT_EQ(who.issuer, c.issuer);
    EXPECT_EQ(who.subject, "sub-7");
    EXPECT_EQ(who.name, "Luis");
    EXPECT_EQ(who.email, "luis@example.test");
    EXPECT_EQ(who.picture, "http://127.0.0.1/l.png");
    // An upper bound, because time passes between signing and checking: a token signed at 1000
    // expires at 1600, and a check at 1001 allows up to 1601. Equality would fail whenever the
    // second changed in between.
    EXPECT_LE(who.expires_at, now() + 600);
  }
  auto other_audience = run_command(kIdp, {"token", "--data", data.path().string(), "--sub", "s", "--name", "n",
                                           "--email", "", "--audience", "someone-else"});
  ASSERT_EQ(other_audience.exit_code, 0);
  // refusal() gives an empty string for an accepted token, so the search for "audience" fails in
  // that case too.
  EXPECT_NE(refusal(verify(other_audience.out.substr(0, other_audience.out.size() - 1))).find("audience"),
            std::string::npos);
}

TEST(IdpCommandLine, SaysItIsForDevelopmentAndRefusesBadUsage) {
  EXPECT_NE(run_command(kIdp, {"--help"}).out.find("FOR DEVELOPMENT ONLY"), std::string::npos);
  EXPECT_NE(run_command(kIdp, {"--help"}).out.find("/apple"), std::string::npos);
  TempFolder folder;
  const std::string dir = folder.path().string();
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  // Code 2 is for arguments that are wrong in themselves, 1 for a well-formed command that cannot
  // be carried out. The last two rows differ only in --kind, which shows that a bad kind is
  // refused before the empty folder matters.
  const Case cases[] = {
      {{}, 2},
      {{"serve"}, 2},  // --data is required
      {{"token", "--data", dir, "--sub", "s", "--name", "n", "--email", "e", "--kind", "facebook"}, 2},
      {{"token", "--data", dir, "--sub", "s", "--name", "n", "--email", "e"}, 1},  // serve never ran there
  };
  for (const auto& c : cases) EXPECT_EQ(run_command(kIdp, c.args).exit_code, c.code) << ::testing::PrintToString(c.args);
  auto with_issuer = run_command(kIdp, {"token", "--data", dir, "--sub", "s", "--name", "n", "--email", "e",
                                        "--issuer", "http://127.0.0.1:1"});
  EXPECT_EQ(with_issuer.exit_code, 0) << "--issuer stands in for a recorded one";
}

TEST(IdpStart, RefusesAnExposedKeyAndAnUnusableOrDamagedFolder) {
  TempFolder folder;
  const auto dir = folder.path();
  // Each call is expected to end by itself with a code. Port 0 lets the system choose a free port,
  // so a busy one cannot be the cause of a 1.
  const auto serve = [](const std::string& data) {
    return run_command(kIdp, {"serve", "--listen", "127.0.0.1:0", "--data", data}).exit_code;
  };
  // A first token makes the key.
  ASSERT_EQ(run_command(kIdp, {"token", "--data", dir.string(), "--sub", "s", "--name", "n", "--email", "e",
                               "--issuer", "http://127.0.0.1:1"})
                .exit_code,
            0);
  const auto key = dir / "signing-key.pem";
  ASSERT_EQ(::chmod(key.c_str(), 0644), 0);
  EXPECT_EQ(serve(dir.string()), 1) << "a key others can read";
  // Owner-only again, so the cases below cannot get their 1 from the key.
  ASSERT_EQ(::chmod(key.c_str(), 0600), 0);

  // The temporary stream closes at the end of the statement, so the content is on disk before
  // serve runs.
  std::ofstream(dir / "a-file") << "x";
  EXPECT_EQ(serve((dir / "a-file").string()), 1) << "not a folder";

  std::ofstream(dir / "subjects.json") << "{broken";
  EXPECT_EQ(serve(dir.string()), 1) << "a damaged subjects file";
  std::ifstream kept(dir / "subjects.json");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), "{broken") << "left as it was";
}

}  // namespace
}  // namespace velmora::testing
