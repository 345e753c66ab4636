// Two headless apps play a whole game through HAProxy in front of two
// escoba-server nodes on one Redis, all started here on free loopback ports:
// the node that owns their game is killed mid-game, and both apps come back
// through the same address, get their seats back on the other node and
// finish the game there.
#include <signal.h>

#include <gtest/gtest.h>

#include "tests/online_e2e/device_log.h"
#include "tests/online_e2e/online_servers.h"
#include "tests/support/haproxy_process.h"
#include "tests/support/redis_process.h"

namespace {

namespace fs = std::filesystem;
using namespace velmora::testing;

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// The moves on record of the one game in Redis so far.
long recorded_entries(const RedisProcess& redis) {
  const std::string key = trimmed(redis.cli({"-n", "1", "--scan", "--pattern", "escoba:game:*:record"}));
  if (key.empty() || key.find('\n') != std::string::npos) return 0;
  return std::atol(redis.cli({"-n", "1", "LLEN", key}).c_str());
}

void wait_for(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

TEST(ClusterRejoin, BothAppsComeBackThroughTheBalancerAndFinishOnTheOtherNode) {
  TempFolder own;
  RedisProcess redis(own.path() / "redis");
  ASSERT_TRUE(redis.ready());
  const std::vector<std::string> cluster{"--cluster", redis.url(1), "--lease-ms", "1000"};
  auto with = [&](const char* id) {
    auto o = cluster;
    o.insert(o.end(), {"--node-id", id});
    return o;
  };
  OnlineServers s(with("app-1"));
  ASSERT_TRUE(s.idp.ready() && s.game.ready()) << s.idp.error() << s.game.error();
  // The second node's port is kept for it; it starts once the game runs.
  const unsigned short second_port = free_loopback_port();
  HaproxyProcess balancer(CLUSTER_SCRIPT, own.path(), {s.game.port(), second_port});
  s.write_settings(balancer.port());

  const std::string fast = "--time-scale 20";
  auto first = start(s.app(s.token("9001", "ANA"), 1, 1, 60, fast));
  auto second = start(s.app(s.token("9002", "ANA"), 1, 2, 60, fast));
  wait_for([&] { return recorded_entries(redis) >= 12; });
  ASSERT_GE(recorded_entries(redis), 12) << "the game did not get going";
  auto args = s.game_arguments(with("app-2"));
  args[1] = "127.0.0.1:" + std::to_string(second_port);  // after --listen
  ServerProcess other(ESCOBA_SERVER, args);
  ASSERT_TRUE(other.ready()) << other.error();
  ::kill(s.game.pid(), SIGKILL);
  s.game.stop();

  for (auto* app : {&first, &second}) {
    const Outcome r = app->get();
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("1 partidas online"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("does not match its commitment"), std::string::npos) << r.output;
  }
  const std::vector<fs::path> records = s.game_records(1);
  ASSERT_EQ(records.size(), 1u);
  const GameLog record = read_game_log(records.front());
  ASSERT_FALSE(record.empty());
  EXPECT_EQ(record.front().value("ev", ""), "game");
  EXPECT_EQ(record.back().value("ev", ""), "end");
}

}  // namespace
