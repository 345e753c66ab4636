// Discovery and key fetching over HTTP against a loopback server.

#include "identity/curl_key_source.h"

#include <gtest/gtest.h>

#include "tests/support/loopback_http_server.h"

namespace velmora::identity {
namespace {

using testing::LoopbackHttpServer;

// Plain http passes for loopback hosts alone. The host has to match as a whole:
// 127.0.0.1.evil.test and localhost.evil.test start with a loopback name and are still refused, as
// is https without a host.
TEST(FetchableAddress, HttpsAnywhereHttpOnlyOnLoopback) {
  const std::pair<const char*, bool> cases[] = {
      {"https://accounts.google.com", true}, {"https://www.googleapis.com/oauth2/v3/certs", true},
      {"http://127.0.0.1:8000", true},        {"http://localhost:8000/apple", true},
      {"http://[::1]:8000/jwks", true},       {"http://localhost", true},
      {"http://example.com/jwks", false},     {"http://127.0.0.1.evil.test/jwks", false},
      {"http://localhost.evil.test/", false}, {"file:///etc/passwd", false},
      {"ftp://127.0.0.1/jwks", false},        {"https://", false},
  };
  for (const auto& [url, ok] : cases) EXPECT_EQ(fetchable_address(url), ok) << url;
}

class KeyFetch : public ::testing::Test {
 protected:
  // The handlers read discovery and jwks at the time of a request, so a test changes what the
  // server sends by assigning the members between fetches.
  void SetUp() override {
    server.route("/.well-known/openid-configuration", [this](const auto&) {
      return LoopbackHttpServer::text(200, discovery, "application/json");
    });
    server.route("/jwks", [this](const auto&) { return LoopbackHttpServer::text(200, jwks, "application/json"); });
    server.start();
    issuer = server.url("");
    // Built after start(), since both addresses must be those of the running server; fetch()
    // refuses a document that names another issuer.
    discovery = R"({"issuer":")" + issuer + R"(","jwks_uri":")" + server.url("/jwks") + R"("})";
  }
  LoopbackHttpServer server;
  std::string issuer, discovery, jwks = R"({"keys":[]})";
  // A time limit of 2000 ms and a cap of 4096 bytes, which the 5000 spaces in the test below
  // exceed.
  CurlKeySource source{FetchLimits{std::chrono::milliseconds(2000), 4096}};
};

TEST_F(KeyFetch, FindsTheKeysThroughDiscovery) {
  auto fetched = source.fetch(issuer);
  ASSERT_TRUE(std::holds_alternative<std::string>(fetched)) << std::get<KeyFetchFailure>(fetched).reason;
  EXPECT_EQ(std::get<std::string>(fetched), jwks);
}

TEST_F(KeyFetch, RefusesWhatDiscoveryShouldNotLeadTo) {
  struct Case {
    const char* what;
    std::string discovery;
    std::string jwks;
    const char* reason;
  };
  // The rows copy the fixture's discovery and jwks here, before the loop overwrites both members,
  // so each row breaks one thing. A document that is not JSON gives the same reason as one without
  // jwks_uri.
  const Case cases[] = {
      {"another issuer", R"({"issuer":"https://other.test","jwks_uri":")" + server.url("/jwks") + R"("})", jwks,
       "another issuer"},
      {"no jwks_uri", R"({"issuer":")" + issuer + R"("})", jwks, "no jwks_uri"},
      {"not JSON", "<html>", jwks, "no jwks_uri"},
      {"keys on a plain remote address", R"({"issuer":")" + issuer + R"(","jwks_uri":"http://example.com/jwks"})",
       jwks, "not https"},
      {"keys larger than the cap", discovery, std::string(5000, ' '), "size cap"},
      {"keys missing", R"({"issuer":")" + issuer + R"(","jwks_uri":")" + server.url("/none") + R"("})", jwks,
       "answered 404"},
  };
  for (const auto& c : cases) {
    discovery = c.discovery;
    jwks = c.jwks;
    auto fetched = source.fetch(issuer);
    ASSERT_TRUE(std::holds_alternative<KeyFetchFailure>(fetched)) << c.what;
    EXPECT_NE(std::get<KeyFetchFailure>(fetched).reason.find(c.reason), std::string::npos)
        << c.what << ": " << std::get<KeyFetchFailure>(fetched).reason;
  }
}

}  // namespace
}  // namespace velmora::identity
