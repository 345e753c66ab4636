// The game server gone mid-game for good, stopped (close 1012) or killed
// without a word: the app at the table tries to get back for its rejoin
// window, then ends its run with a clear message, never a crash or a hang.
// A stopping server does not tell anyone that the opponent left.
#include <signal.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/online_e2e/online_servers.h"
#include "tests/online_e2e/scripted_opponent.h"

namespace {

using namespace velmora::testing;

struct Gone {
  int signal;
};

std::ostream& operator<<(std::ostream& out, const Gone& g) { return out << "signal " << g.signal; }

class ServerGoneAtTheTable : public ::testing::TestWithParam<Gone> {};

const std::string kLost = "connection to the game server lost";

TEST_P(ServerGoneAtTheTable, TheAppSaysSoAndEnds) {
  OnlineServers s;
  ASSERT_TRUE(s.idp.ready() && s.game.ready()) << s.idp.error() << s.game.error();
  s.write_settings(s.game.port(), 2);
  ScriptedOpponent opponent(s.game.port(), "7002", read_all(s.token("7002", "ANA")), {});
  auto app = start(s.app(s.token("7001", "ANA"), 1, 4, 60, "--time-scale 50"));
  ASSERT_TRUE(opponent.wait_for_moves(4));
  ::kill(s.game.pid(), GetParam().signal);
  s.game.stop();
  const Outcome r = app.get();
  opponent.wait();
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("connection dropped at the table"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(kLost + ": no way back within 2 s"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("abandona"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("0 partidas online"), std::string::npos) << r.output;
}

// Stopped and started again on the same port and folder, alone: its games
// did not outlive it, so the app, back in, finds the lobby instead and says so.
TEST(ServerRestartedAlone, TheAppBackInFindsNoGameAndSaysSo) {
  OnlineServers s;
  ASSERT_TRUE(s.idp.ready() && s.game.ready()) << s.idp.error() << s.game.error();
  ScriptedOpponent opponent(s.game.port(), "7102", read_all(s.token("7102", "ANA")), {});
  auto app = start(s.app(s.token("7101", "ANA"), 1, 4, 60, "--time-scale 50"));
  ASSERT_TRUE(opponent.wait_for_moves(4));
  const unsigned short port = s.game.port();
  ::kill(s.game.pid(), SIGTERM);
  s.game.stop();
  std::vector<std::string> again = s.game_arguments({});
  again[1] = "127.0.0.1:" + std::to_string(port);
  ServerProcess back(ESCOBA_SERVER, again);
  ASSERT_TRUE(back.ready()) << back.error();
  const Outcome r = app.get();
  opponent.wait();
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("online: back after"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("game 1 ended early (not held by the server any more)"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(WholeOnlineGame, ServerGoneAtTheTable, 
                         ::testing::Values(Gone{SIGTERM}, Gone{SIGKILL}),
                         [](const auto& info) { return info.param.signal == SIGKILL ? "killed" : "stopped"; });

}  // namespace
