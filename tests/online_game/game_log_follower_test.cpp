// The device's game log: a deal as this device is sent it (the opponent's
// hand as 0, the mano's hand first), and commands out of step with the game
// so far, which stop the log with a reason and never crash.
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gamelog/json_lines_log.h"
#include "online/game/game_log_follower.h"

namespace velmora::online {
namespace {

namespace pr = protocol;
using Steps = std::vector<std::pair<std::string, pr::Object>>;

// Both seats carry the same name, so the players cannot be told apart by it; the own one is given
// by its id.
GameRoom sala() {
  GameRoom s;
  s.own_player_id = 1;
  s.players[0].nombre = "ANA";
  s.players[1].nombre = "ANA";
  return s;
}

pr::Object ready(int mano) {
  // The own hand is 11, 22, 33 whoever is mano. Cards run ten to a suit and count 1 to 10 in each,
  // so 11 counts 1 and 15 counts 5.
  return {{"turno", mano}, {"cartas", pr::IntArray{11, 22, 33}}, {"cartaspuestas", pr::IntArray{1, 2, 3, 4}}};
}
pr::Object turn(int seat) { return {{"turno", seat}}; }
pr::Object cards(pr::IntArray list) { return {{"cartasselecc", std::move(list)}}; }

struct Followed {
  // The order of these members matters: the log writes to out and the follower to the log, so each
  // must be built before the one that uses it. The constructor then feeds all the steps, and a
  // test reads only the state they end in.
  std::ostringstream out;
  escoba::json_lines_log log{out};
  GameLogFollower follower{log, 1, [] { return std::optional<GameRoom>(sala()); }};
  explicit Followed(const Steps& steps) {
    for (const auto& [cmd, params] : steps) follower.command(cmd, params);
  }
};

TEST(GameLogFollower, ADealAsThisDeviceIsSentIt) {
  // With seat 3 as mano, seat 1 is the postre. The play line has the table as it lay before the
  // move, so the discarded 12 is missing from it.
  Followed r({{"ready", ready(3)}, {"repartido", turn(3)}, {"echacarta", cards({12})}});
  EXPECT_EQ(r.follower.stopped(), "");
  EXPECT_EQ(r.follower.own_seat(), 1);
  EXPECT_EQ(r.out.str(),
            "{\"ev\":\"game\",\"game\":1,\"players\":[\"ANA\",\"ANA\"]}\n"
            "{\"ev\":\"deal\",\"deal\":1,\"mano\":3,\"postre\":1}\n"
            "{\"ev\":\"hand\",\"seat\":3,\"cards\":[0,0,0]}\n"
            "{\"ev\":\"hand\",\"seat\":1,\"cards\":[11,22,33]}\n"
            "{\"ev\":\"table\",\"cards\":[1,2,3,4]}\n"
            "{\"ev\":\"play\",\"seat\":3,\"card\":12,\"taken\":[],\"escoba\":false,\"table_before\":[1,2,3,4]}\n");
}

TEST(GameLogFollower, CommandsOutOfStepStopTheLog) {
  const Steps deal = {{"ready", ready(1)}, {"repartido", turn(1)}};
  // Works on a copy of the opened deal, where seat 1 is to move, so no case changes the start of
  // another.
  auto after_deal = [&deal](Steps more) {
    Steps s = deal;
    s.insert(s.end(), more.begin(), more.end());
    return s;
  };
  // Two of the cases in numbers: 22 is in the own hand, so seat 3 cannot play it, and 11 with 2
  // counts 1 + 2 = 3 instead of 15.
  const struct {
    const char* name;
    Steps steps;
  } cases[] = {
      {"a round before any game", {{"ready1", ready(1)}}},
      {"a second game start", {{"ready", ready(1)}, {"ready", ready(3)}}},
      {"a move before the turn opened", {{"ready", ready(1)}, {"echacarta", cards({11})}}},
      {"an own move with a card not in the hand", after_deal({{"echacarta", cards({12})}})},
      {"an opponent's move with the own card", {{"ready", ready(1)}, {"repartido", turn(3)}, {"echacarta", cards({22})}}},
      {"a move with two cards from the hand", after_deal({{"echacarta", cards({11, 12})}})},
      {"a capture that does not make 15", after_deal({{"echacarta", cards({11, 2})}})},
      {"a claim with no discard before it", after_deal({{"echacartarenuncio", cards({1, 4})}})},
      {"the end of a deal with cards in hand", after_deal({{"muestracuadro", {}}})},
      {"a new deal before the score", after_deal({{"ready2", ready(3)}})},
      {"a round dealt again", after_deal({{"ready1", ready(3)}})},
      {"a turn without its seat", after_deal({{"recibidopasaturno", {}}})},
      {"this device back after a drop", after_deal({{"reanuda", turn(1)}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Followed r(c.steps);
    // Only the presence of a reason is checked, not its wording; a stopped log must not pass for a
    // finished game either.
    EXPECT_NE(r.follower.stopped(), "");
    EXPECT_FALSE(r.follower.result().terminada);
  }
}

// The table as the server keeps it after seat 3's discard of 12: Ana holds
// 11, 22, 33, seat 3 two cards, the table 1, 2, 3, 4, 12.
pr::Object redraw(pr::IntArray mesa) {
  // Seat 3 has 2 of its 3 cards left, and the estado6 in espera says that the server still waits
  // for the signal that follows a move.
  return {{"turno", 3}, {"mano", 3}, {"numbaza", 1}, {"reparto", 1}, {"cartas", pr::IntArray{11, 22, 33}},
          {"numcartasotro", 2}, {"cartaspuestas", std::move(mesa)}, {"ganadas1", pr::IntArray{}},
          {"ganadas3", pr::IntArray{}}, {"escobas", pr::IntArray{0, 0, 0, 0}},
          {"puntuacionestot", pr::IntArray{0, 0, 0, 0}}, {"espera", "estado6"}};
}

TEST(GameLogFollower, ATableDrawnAgainAsFollowedKeepsTheLog) {
  const Steps deal = {{"ready", ready(3)}, {"repartido", turn(3)}, {"echacarta", cards({12})}};
  Steps same = deal, missed = deal;
  same.push_back({"reanuda", redraw({1, 2, 3, 4, 12})});
  same.push_back({"recibidopasaturno", turn(1)});
  same.push_back({"echacarta", cards({11})});
  // Here 15 lies on the table while seat 3 still counts two cards and the own hand is whole, so no
  // move accounts for it.
  missed.push_back({"reanuda", redraw({1, 2, 3, 4, 12, 15})});
  Followed kept(same), stopped(missed);
  EXPECT_EQ(kept.follower.stopped(), "");
  EXPECT_NE(kept.out.str().find("\"card\":11"), std::string::npos) << "the next move is in the log";
  EXPECT_NE(stopped.follower.stopped(), "");
}

// Back after a drop that missed one move: the redrawn table tells which,
// and the log has it as if it had been relayed.
TEST(GameLogFollower, OneMoveMissedWhileAwayIsTakenFromTheRedrawnTable) {
  const Steps deal = {{"ready", ready(3)}, {"repartido", turn(3)}, {"echacarta", cards({12})}};
  auto drawn = [](int turno, pr::IntArray hand, int otro, pr::IntArray mesa, pr::IntArray ganadas3) {
    // Starts from the plain redraw and replaces what the missed move changed. The server now waits
    // for the seat in turno to play, hence the other espera.
    pr::Object o = redraw(std::move(mesa));
    o["turno"] = turno;
    o["cartas"] = std::move(hand);
    o["numcartasotro"] = otro;
    o["ganadas3"] = std::move(ganadas3);
    o["espera"] = "echacarta";
    return o;
  };
  // How the missed move shows: in the first case 11 has left the own hand and lies on the table,
  // so it was discarded. In the second, seat 3 goes from 2 cards to 1 and its pile holds 15, 1, 2,
  // 3, 4; the last four were on the table, so 15 was played, and 5 + 1 + 2 + 3 + 4 = 15. With 12
  // and 11 still lying there it is no escoba.
  const struct {
    const char* name;
    Steps more;
    const char* logged;  // the missed move's line, as the record has it
    // A move accepted after the redraw shows that the turn and the hands were brought up to date
    // too, not just the missing line written.
    const char* next;
  } cases[] = {
      {"its own discard, echo lost",
       {{"reanuda", drawn(3, {22, 33}, 2, {1, 2, 3, 4, 12, 11}, {})}, {"echacarta", cards({13})}},
       "{\"ev\":\"play\",\"seat\":1,\"card\":11,\"taken\":[],\"escoba\":false,\"table_before\":[1,2,3,4,12]}",
       "\"seat\":3,\"card\":13"},
      {"the opponent's capture",
       {{"recibidopasaturno", turn(1)}, {"echacarta", cards({11})},
        {"reanuda", drawn(1, {22, 33}, 1, {12, 11}, {15, 1, 2, 3, 4})}, {"echacarta", cards({22})}},
       "{\"ev\":\"play\",\"seat\":3,\"card\":15,\"taken\":[1,2,3,4],\"escoba\":false,"
       "\"table_before\":[1,2,3,4,12,11]}",
       "\"seat\":1,\"card\":22"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Steps steps = deal;
    steps.insert(steps.end(), c.more.begin(), c.more.end());
    Followed r(steps);
    EXPECT_EQ(r.follower.stopped(), "");
    EXPECT_NE(r.out.str().find(c.logged), std::string::npos) << r.out.str();
    EXPECT_NE(r.out.str().find(c.next), std::string::npos) << "the move after it follows";
  }
}

TEST(GameLogFollower, AGameEndedEarlyIsTold) {
  Followed r({{"ready", ready(1)}, {"reanuda", {}}, {"abandona", {}}});
  // The end is told by the name of the command that brought it, and the log is stopped with a
  // reason as well.
  EXPECT_EQ(r.follower.ended_by(), "abandona");
  EXPECT_NE(r.follower.stopped(), "");
}

}  // namespace
}  // namespace velmora::online
