// The game server gone mid-game, stopped or killed without a word: the app
// at the table tries to come back for as long as the server would keep its
// seat, then ends its run with a clear message, never a crash or a hang.
#include <signal.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/online_e2e/online_servers.h"
#include "tests/online_e2e/scripted_opponent.h"

namespace {

using namespace velmora::testing;

struct Gone {
  int signal;
  std::vector<std::string> app_may_say;  // one of them
};

std::ostream& operator<<(std::ostream& out, const Gone& g) { return out << "signal " << g.signal; }

class ServerGoneAtTheTable : public ::testing::TestWithParam<Gone> {};

const std::string kLost = "connection to the game server lost";

TEST_P(ServerGoneAtTheTable, TheAppSaysSoAndEnds) {
  OnlineServers s;
  ASSERT_TRUE(s.idp.ready() && s.game.ready()) << s.idp.error() << s.game.error();
  ScriptedOpponent opponent(s.game.port(), "7002", read_all(s.token("7002", "ANA")), {});
  auto app = start(s.app(s.token("7001", "ANA"), 1, 4, 60, "--time-scale 50"));
  ASSERT_TRUE(opponent.wait_for_moves(4));
  ::kill(s.game.pid(), GetParam().signal);
  s.game.stop();
  const Outcome r = app.get();
  opponent.wait();
  EXPECT_EQ(r.status, 1) << r.output;
  const auto& said = GetParam().app_may_say;
  EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const auto& m) { return r.output.find(m) != std::string::npos; }))
      << r.output;
  EXPECT_NE(r.output.find("0 partidas online"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(WholeOnlineGame, ServerGoneAtTheTable, 
                         ::testing::Values(Gone{SIGTERM, {kLost}},
                                           Gone{SIGKILL, {kLost}}),
                         [](const auto& info) { return info.param.signal == SIGKILL ? "killed" : "stopped"; });

}  // namespace
