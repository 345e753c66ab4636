// Two headless apps, each connected to a different escoba-server node of
// one cluster on one Redis, all started here on free loopback ports: they
// meet in one room, the node that plays it carries the other app's player,
// and both apps' logs are the record of the game.
#include <gtest/gtest.h>

#include "tests/online_e2e/log_is_record.h"
#include "tests/online_e2e/online_servers.h"
#include "tests/support/redis_process.h"

namespace {

namespace fs = std::filesystem;
using namespace velmora::testing;

TEST(ClusterWholeGame, TwoAppsOnTwoNodesPlayItAndBothLogsAreTheRecord) {
  TempFolder own;
  RedisProcess redis(own.path() / "redis");
  ASSERT_TRUE(redis.ready());
  auto node = [&](const char* id) {
    return std::vector<std::string>{"--cluster", redis.url(2), "--lease-ms", "1000", "--node-id", id};
  };
  OnlineServers s(node("whole-1"));
  // The second node writes its records beside the first's: only the node
  // that plays the room writes one.
  ServerProcess other(ESCOBA_SERVER, s.game_arguments(node("whole-2")));
  ASSERT_TRUE(s.idp.ready() && s.game.ready() && other.ready()) << s.idp.error() << s.game.error() << other.error();
  s.write_settings(other.port(), 0, "config-2");
  const fs::path logs[] = {s.data.path() / "ana1.jsonl", s.data.path() / "ana2.jsonl"};
  const std::string fast = "--time-scale 50 --log ";
  auto first = start(s.app(s.token("6001", "ANA"), 1, 1, 60, fast + quoted(logs[0].string())));
  auto second = start(s.app(s.token("6002", "BEA"), 1, 2, 60, fast + quoted(logs[1].string()), "config-2"));
  expect_both_played_it(s, first, second, logs);
}

}  // namespace
