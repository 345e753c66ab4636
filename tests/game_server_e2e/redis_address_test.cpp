// The --cluster address: redis://HOST:PORT[/DB], HOST an IP address or
// localhost so that connecting never waits on a name lookup.

#include <gtest/gtest.h>

#include "server/game/cluster/redis_address.h"

namespace velmora::server::game {
namespace {

// One row: `host`, `port` and `db` are compared only when `good` is true, so refused rows carry
// fillers.
struct AddressCase {
  const char* text;
  bool good;
  const char* host;
  int port;
  int db;
};

TEST(RedisAddress, ReadsTheFormAndRefusesTheRest) {
  const AddressCase cases[] = {
      {"redis://127.0.0.1:6379", true, "127.0.0.1", 6379, 0},
      {"redis://localhost:7000/3", true, "127.0.0.1", 7000, 3},
      {"redis://[::1]:6380/15", true, "::1", 6380, 15},
      {"redis://127.0.0.1:6379/16", false, "", 0, 0},
      {"redis://127.0.0.1", false, "", 0, 0},
      {"redis://127.0.0.1:0", false, "", 0, 0},
      {"redis://127.0.0.1:99999", false, "", 0, 0},
      {"redis://cache.example.org:6379", false, "", 0, 0},
      {"http://127.0.0.1:6379", false, "", 0, 0},
      {"redis://127.0.0.1:63x9", false, "", 0, 0},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Fresh for each row, so a message from an earlier refusal can't satisfy the check below.
    std::string error;
    const auto a = parse_redis_address(c.text, error);
    // Must be an ASSERT: going on without a value would dereference an empty result.
    ASSERT_EQ(a.has_value(), c.good) << error;
    if (!c.good) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(a->host, c.host);
    EXPECT_EQ(a->port, c.port);
    EXPECT_EQ(a->db, c.db);
  }
}

}  // namespace
}  // namespace velmora::server::game
