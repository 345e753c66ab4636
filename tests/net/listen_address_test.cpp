/*
 * Runs one table of texts through parse_listen_address: the accepted ones must give the listed
 * host and port and come back unchanged from to_string, the others must give no value.
 */
#include "server/net/listen_address.h"

#include <gtest/gtest.h>

namespace velmora::net {
namespace {

TEST(ListenAddress, ParsesHostAndPortAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool valid;
    const char* host;
    int port;
  };
  // Port 0 and 65535 are in range, 65536 is not. An IPv6 host needs brackets, which parsing takes
  // off the host and to_string puts back.
  const Case cases[] = {
      {"127.0.0.1:8080", true, "127.0.0.1", 8080}, {"localhost:0", true, "localhost", 0},
      {"[::1]:9933", true, "::1", 9933},          {"0.0.0.0:65535", true, "0.0.0.0", 65535},
      {"127.0.0.1:65536", false, "", 0},          {"127.0.0.1:", false, "", 0},
      {":80", false, "", 0},                      {"127.0.0.1", false, "", 0},
      {"::1:80", false, "", 0},                   {"[::1:80", false, "", 0},
      {"host:8o", false, "", 0},                  {"host:-1", false, "", 0},
  };
  for (const auto& c : cases) {
    auto parsed = parse_listen_address(c.text);
    ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
    if (!c.valid) continue;
    EXPECT_EQ(parsed->host, c.host) << c.text;
    EXPECT_EQ(parsed->port, c.port) << c.text;
    EXPECT_EQ(to_string(*parsed), c.text);
  }
}

}  // namespace
}  // namespace velmora::net
