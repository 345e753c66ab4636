// The game server gone mid-game, stopped or killed without a word: the app
// at the table is told of the lost connection and ends its run with a clear
// message, never a crash or a hang.
#include <signal.h>

#include <gtest/gtest.h>

#include "tests/online_e2e/online_servers.h"
#include "tests/online_e2e/scripted_opponent.h"

namespace {

using namespace velmora::testing;

class ServerGoneAtTheTable : public ::testing::TestWithParam<int> {};

TEST_P(ServerGoneAtTheTable, TheAppSaysSoAndEnds) {
  OnlineServers s;
  ASSERT_TRUE(s.idp.ready() && s.game.ready()) << s.idp.error() << s.game.error();
  ScriptedOpponent opponent(s.game.port(), "7002", read_all(s.token("7002", "ANA")), {});
  auto app = start(s.app(s.token("7001", "ANA"), 1, 4, 60, "--time-scale 50"));
  ASSERT_TRUE(opponent.wait_for_moves(4));
  ::kill(s.game.pid(), GetParam());
  s.game.stop();
  const Outcome r = app.get();
  opponent.wait();
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("connection to the game server lost"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("0 partidas online"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(WholeOnlineGame, ServerGoneAtTheTable, ::testing::Values(SIGTERM, SIGKILL),
                         [](const auto& info) { return info.param == SIGKILL ? "killed" : "stopped"; });

}  // namespace
