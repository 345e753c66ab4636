// Whole online games on loopback with the app's clock sped up: two headless
// apps of players who share a name, and an app against a scripted opponent
// that stalls, leaves or drops. Each time the app's game log must be the
// server's record of the game as that device could see it.
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/online_e2e/log_is_record.h"
#include "tests/online_e2e/online_servers.h"
#include "tests/online_e2e/scripted_opponent.h"

namespace {

namespace fs = std::filesystem;
using namespace velmora::testing;

// Fast enough for a whole game in seconds; the server's limits stay real.
const std::string kFast = "--time-scale 50";

TEST(WholeOnlineGame, TwoAppsOfTheSameNamePlayItAndBothLogsAreTheServersRecord) {
  OnlineServers s;
  ASSERT_TRUE(s.idp.ready() && s.game.ready()) << s.idp.error() << s.game.error();
  const fs::path logs[] = {s.data.path() / "ana1.jsonl", s.data.path() / "ana2.jsonl"};
  auto first = start(s.app(s.token("4001", "ANA"), 1, 1, 60, kFast + " --log " + quoted(logs[0].string())));
  auto second = start(s.app(s.token("4002", "ANA"), 1, 2, 60, kFast + " --log " + quoted(logs[1].string())));
  expect_both_played_it(s, first, second, logs);
  EXPECT_EQ(read_game_log(s.game_records(1).front()).back().value("ev", ""), "end");
}

struct Misbehaviour {
  const char* name;
  std::vector<std::string> server_limits;
  OpponentScript script;
  int status;                              // the app's exit status
  const char* app_says;                    // in the app's output
  std::vector<std::string> opponent_gets;  // game commands the opponent must have had
  const char* app_also_says = "";
};

std::ostream& operator<<(std::ostream& out, const Misbehaviour& m) { return out << m.name; }

const std::vector<std::string> kQuickTurns = {"--turn-warning", "400", "--turn-limit", "800",
                                              "--substitute-after", "400"};

std::vector<std::string> quick_rejoin() {
  std::vector<std::string> limits = kQuickTurns;
  limits.insert(limits.end(), {"--rejoin-limit", "2500"});
  return limits;
}

class AgainstAMisbehavingOpponent : public ::testing::TestWithParam<Misbehaviour> {};

TEST_P(AgainstAMisbehavingOpponent, TheAppCopesAndItsLogIsTheServersRecord) {
  const Misbehaviour& c = GetParam();
  OnlineServers s(c.server_limits);
  ASSERT_TRUE(s.idp.ready() && s.game.ready()) << s.idp.error() << s.game.error();
  const fs::path log = s.data.path() / "app.jsonl";
  const std::string opponent_token = read_all(s.token("5002", "ANA"));
  ScriptedOpponent opponent(s.game.port(), "5002", opponent_token, c.script);
  const Outcome r = run(s.app(s.token("5001", "ANA"), 1, 3, 60, kFast + " --log " + quoted(log.string())));
  opponent.wait();
  EXPECT_EQ(r.status, c.status) << r.output;
  EXPECT_NE(r.output.find(c.app_says), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(c.app_also_says), std::string::npos) << r.output;
  for (const std::string& cmd : c.opponent_gets) EXPECT_TRUE(opponent.received(cmd)) << cmd;
  expect_log_is_the_record(s, log);
}

INSTANTIATE_TEST_SUITE_P(
    WholeOnlineGame, AgainstAMisbehavingOpponent,
    ::testing::Values(
        // Its second move never comes: warned, told to play, then the server plays it.
        // It also says hello: the app shows it, though both players are called ANA.
        Misbehaviour{"stall", kQuickTurns, {.hold_move = 2, .say = "hola"}, 0, "1 partidas online",
                     {"avisoordenador", "juegaordenador"}, "chat: ANA DICE: hola"},
        Misbehaviour{"leave", {}, {.leave_after = 5, .say = {}}, 1, "game 1 ended early (abandona)", {}},
        // Gone without a word: the server plays for it until the app is told of its expulsion.
        Misbehaviour{"drop", quick_rejoin(), {.drop_after = 5, .say = {}}, 1, "game 1 ended early (lohemosechado)", {}},
        // Back within the limit: the table is drawn again and the game goes on to its end.
        Misbehaviour{"rejoin", kQuickTurns, {.drop_after = 5, .rejoin = true, .say = {}}, 0, "1 partidas online", {"reanuda"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
