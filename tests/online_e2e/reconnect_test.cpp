// Two headless apps whose connections break mid-game: while the game server
// stays up (a relay in front of it resets both right after a turn opened),
// and while it stops (SIGTERM, close 1012) and starts again on the same port
// and folders as a node of its cluster, which keeps the game in Redis. Each
// app reconnects through the same address, logs in again and finishes the
// game; the opponent is never told of a leave.
#include <signal.h>

#include <chrono>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "tests/online_e2e/log_is_record.h"
#include "tests/online_e2e/loopback_proxy.h"
#include "tests/online_e2e/online_servers.h"
#include "tests/support/redis_process.h"

namespace {

namespace fs = std::filesystem;
using namespace velmora::testing;

// The app's run: its one game played to the end across a drop for `reason`,
// back at the table by itself, and never told of a leave.
void expect_played_on(const Outcome& r, const std::string& reason) {
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("1 partidas online"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("connection dropped at the table (" + reason + ")"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("online: back after"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("abandona"), std::string::npos) << r.output;
}

TEST(Reconnect, TwoAppsWhoseConnectionsBreakMidGameFinishItAndBothLogsAreTheServersRecord) {
  OnlineServers s;
  ASSERT_TRUE(s.idp.ready() && s.game.ready()) << s.idp.error() << s.game.error();
  LoopbackProxy relay(s.game.port(), "recibidopasaturno", 3);
  s.write_settings(relay.port());
  const fs::path logs[] = {s.data.path() / "ana.jsonl", s.data.path() / "luis.jsonl"};
  const std::string fast = "--time-scale 50 --log ";
  auto first = start(s.app(s.token("8001", "ANA"), 1, 1, 60, fast + quoted(logs[0].string())));
  auto second = start(s.app(s.token("8002", "LUIS"), 1, 2, 60, fast + quoted(logs[1].string())));
  for (auto* app : {&first, &second}) expect_played_on(app->get(), "closed");
  EXPECT_EQ(relay.cuts(), 1);
  for (const fs::path& log : logs) {
    SCOPED_TRACE(log.filename().string());
    expect_log_is_the_record(s, log);
  }
}

// Moves and signals of the one game in the cluster's record so far.
long recorded_steps(const RedisProcess& redis) {
  std::istringstream keys(redis.cli({"-n", "3", "KEYS", "escoba:game:*:record"}));
  std::string key;
  if (!(keys >> key)) return 0;
  return std::atol(redis.cli({"-n", "3", "LLEN", key}).c_str());
}

TEST(Reconnect, TwoAppsPlayOnAcrossTheirServersRestartOnTheSamePort) {
  TempFolder redis_folder;
  RedisProcess redis(redis_folder.path());
  ASSERT_TRUE(redis.ready()) << "redis-server did not start";
  const std::vector<std::string> node = {"--cluster", redis.url(3), "--node-id", "only", "--lease-ms", "1000"};
  OnlineServers s(node);
  ASSERT_TRUE(s.idp.ready() && s.game.ready()) << s.idp.error() << s.game.error();
  const std::string fast = "--time-scale 50";
  auto first = start(s.app(s.token("8101", "ANA"), 1, 3, 60, fast));
  auto second = start(s.app(s.token("8102", "LUIS"), 1, 4, 60, fast));
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (recorded_steps(redis) < 20 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_GE(recorded_steps(redis), 20) << "the game did not get going";
  const unsigned short port = s.game.port();
  ::kill(s.game.pid(), SIGTERM);
  s.game.stop();
  std::vector<std::string> again = s.game_arguments(node);
  again[1] = "127.0.0.1:" + std::to_string(port);
  ServerProcess back(ESCOBA_SERVER, again);
  ASSERT_TRUE(back.ready()) << back.error();
  for (auto* app : {&first, &second}) expect_played_on(app->get(), "shutdown");
  const std::vector<fs::path> records = s.game_records(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(read_game_log(records.front()).back().value("ev", ""), "end");
}

}  // namespace
