// Two headless apps whose connections break mid-game while the game server
// stays up (a relay in front of it resets both right after a turn opened):
// each app shows the trouble, reconnects through the same address, logs in
// again and finishes the game, and both logs are still the server's record.
#include <gtest/gtest.h>

#include "tests/online_e2e/log_is_record.h"
#include "tests/online_e2e/loopback_proxy.h"
#include "tests/online_e2e/online_servers.h"

namespace {

namespace fs = std::filesystem;
using namespace velmora::testing;

TEST(Reconnect, TwoAppsWhoseConnectionsBreakMidGameFinishItAndBothLogsAreTheServersRecord) {
  OnlineServers s;
  ASSERT_TRUE(s.idp.ready() && s.game.ready()) << s.idp.error() << s.game.error();
  LoopbackProxy relay(s.game.port(), "recibidopasaturno", 3);
  s.write_settings(relay.port());
  const fs::path logs[] = {s.data.path() / "ana.jsonl", s.data.path() / "luis.jsonl"};
  const std::string fast = "--time-scale 50 --log ";
  auto first = start(s.app(s.token("8001", "ANA"), 1, 1, 60, fast + quoted(logs[0].string())));
  auto second = start(s.app(s.token("8002", "LUIS"), 1, 2, 60, fast + quoted(logs[1].string())));
  for (auto* app : {&first, &second}) {
    const Outcome r = app->get();
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("1 partidas online"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("connection dropped at the table"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("online: back after"), std::string::npos) << r.output;
  }
  EXPECT_EQ(relay.cuts(), 1);
  for (const fs::path& log : logs) {
    SCOPED_TRACE(log.filename().string());
    expect_log_is_the_record(s, log);
  }
}

}  // namespace
