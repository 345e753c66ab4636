// The zone's time limits on a driven clock: a slow mover, a device that
// stops signalling, heartbeat trouble and expulsion, and players who leave.

#include "table_fixture.h"

namespace velmora::server::game::testing {
namespace {

using protocol::get_text;

struct Limits : Table {
  // A separate copy of the settings: the waits worked out from it are right only while h runs on
  // the same values.
  ZoneSettings s = test_settings();
  void SetUp() override {
    start_scene();
    // The devices da and db do not read these messages first, which is fine here because the tests
    // send every move and signal by hand.
    h.clear();
  }
  // Null when c has had no such event since the inboxes were last cleared, which is how a test
  // shows that a player was kept.
  const protocol::Message* lost(ConnectionId c) {
    return h.last_event(c, protocol::event::kConnectionLost);
  }
};

// One turn passes three marks, counted from its start: the warning at turn_warning, the order to
// play at turn_limit, and the server's own move substitute_after later. Stopping one tick short of
// the first mark shows that nothing is sent early.
TEST_F(Limits, ASlowMoverIsWarnedThenToldToPlayThenTheServerPlaysForIt) {
  const TimeMs turn = h.now();
  EXPECT_EQ(h.zone().next_deadline(), turn + s.turn_warning);
  h.advance(s.turn_warning - 1);
  EXPECT_TRUE(h.cmds(a).empty());
  h.advance(1);
  EXPECT_EQ(h.cmds(a), (std::vector<std::string>{"avisoordenador"}));
  EXPECT_EQ(h.cmds(b), (std::vector<std::string>{"avisoordenadoralotro"}));
  h.clear();
  // The limit runs from the start of the turn and not from the warning, so only the difference is
  // left to wait.
  h.advance(s.turn_limit - s.turn_warning);
  EXPECT_EQ(h.cmds(a), (std::vector<std::string>{"juegaordenador"}));
  EXPECT_TRUE(h.cmds(b).empty());
  h.clear();
  h.advance(s.substitute_after);
  // One card of Ana's hand, put down, relayed to both.
  const auto played = protocol::get_int_array(h.last(b, "echacarta"), "cartasselecc").value();
  ASSERT_EQ(played.size(), 1u);
  // Any card of the hand will do; the test does not fix which one the server picks.
  EXPECT_TRUE(played[0] == 25 || played[0] == 31 || played[0] == 32);
  EXPECT_EQ(protocol::get_int_array(h.last(a, "echacarta"), "cartasselecc"), played);
}

TEST_F(Limits, AMoveInTimeEndsTheTurnsClockAndTheNextTurnGetsAFreshOne) {
  h.advance(s.turn_limit);  // told to play, and the device does
  play(a, {31});
  // The next turn starts once both devices have signalled. No time passes between the move and
  // here, so now() is also the start of Bea's turn.
  both(6);
  h.clear();
  const TimeMs turn = h.now();
  // This lands exactly on turn_limit + substitute_after of Ana's turn, where a clock left running
  // would play for her.
  h.advance(s.substitute_after);  // Ana's old substitute time passes: nothing
  EXPECT_TRUE(h.cmds(a).empty());
  EXPECT_TRUE(h.cmds(b).empty());
  // substitute_after of Bea's turn has already gone by, so this waits for the rest of
  // turn_warning; it needs substitute_after to be the shorter of the two.
  h.advance(turn + s.turn_warning - h.now());
  EXPECT_EQ(h.cmds(b), (std::vector<std::string>{"avisoordenador"}));
  EXPECT_EQ(h.cmds(a), (std::vector<std::string>{"avisoordenadoralotro"}));
}

TEST_F(Limits, ADeviceThatNeverSignalsIsExpelledAndTheGameEndsWithoutAResult) {
  play(a, {31});
  // Ana signals and Bea does not, so Bea alone is the one waited for.
  h.estado(a, 6);
  h.clear();
  h.advance(s.signal_limit - 1);
  EXPECT_TRUE(h.cmds(b).empty());
  h.advance(1);
  EXPECT_EQ(h.cmds(b), (std::vector<std::string>{"tehemosechado"}));
  EXPECT_EQ(h.cmds(a), (std::vector<std::string>{"lohemosechado"}));
  ASSERT_NE(lost(b), nullptr);
  EXPECT_EQ(get_text(lost(b)->fields, "reason"), "expelled");
  EXPECT_EQ(lost(a), nullptr);
  EXPECT_TRUE(h.observed().results.empty());
  EXPECT_EQ(h.observed().records.size(), 1u);
  EXPECT_EQ(h.zone().metrics().games, 0);
}

TEST_F(Limits, HeartbeatTroubleWarnsBothAndExpelsOnlyIfItLasts) {
  h.heartbeat_missed(a);
  EXPECT_EQ(h.cmds(a), (std::vector<std::string>{"casiloechamosotro"}));
  EXPECT_EQ(h.cmds(b), (std::vector<std::string>{"casiloechamos"}));
  h.clear();
  h.advance(s.expel_after / 2);
  h.heartbeat_answered(a);
  // By now one and a half times expel_after has passed since the missed heartbeat, so a clock that
  // the answer had not stopped would have run out.
  h.advance(s.expel_after);
  // Only the expulsion is looked for, since Ana's turn clock runs on meanwhile and may send
  // messages of its own.
  EXPECT_FALSE(h.got(a, "tehemosechado"));

  h.heartbeat_missed(a);
  h.advance(s.expel_after / 2);
  play(a, {31});  // any request shows the connection works
  h.advance(s.expel_after);
  EXPECT_FALSE(h.got(a, "tehemosechado"));

  h.heartbeat_missed(b);
  h.clear();
  h.advance(s.expel_after);
  EXPECT_TRUE(h.got(b, "tehemosechado"));
  EXPECT_TRUE(h.got(a, "lohemosechado"));
  EXPECT_EQ(get_text(lost(b)->fields, "reason"), "expelled");
}

TEST(HeartbeatOutsideAGame, ASilentConnectionIsClosedAfterTheLimit) {
  Harness h;
  const ConnectionId a = h.arrive("ana");
  h.heartbeat_missed(a);
  EXPECT_TRUE(h.cmds(a).empty()) << "no game, nobody to warn";
  h.advance(test_settings().expel_after);
  ASSERT_NE(h.last_event(a, protocol::event::kConnectionLost), nullptr);
  EXPECT_EQ(h.zone().metrics().users, 0);
}

TEST_F(Limits, APlayerWhoLeavesEndsTheGameWithAbandonaForTheOther) {
  // Each way of leaving ends the game, so each gets a fresh zone and table; the fixture's own h is
  // not used.
  for (const char* how : {"lobby", "logout", "close"}) {
    Harness g;
    const ConnectionId x = g.arrive("ana"), y = g.arrive("bea");
    g.seat_pair(x, y);
    g.clear();
    if (std::string(how) == "lobby") g.join(x, "The Lobby");
    if (std::string(how) == "logout") g.request(x, protocol::request::kLogout, {});
    // With true the connection is closed for good and the game ends at once; a plain drop keeps
    // the seat for a rejoin.
    if (std::string(how) == "close") g.drop(x, true);
    EXPECT_EQ(g.cmds(y), (std::vector<std::string>{"abandona"})) << how;
    EXPECT_FALSE(g.got(x, "abandona")) << how;
    EXPECT_TRUE(g.observed().results.empty()) << how;
    EXPECT_EQ(g.observed().records.size(), 1u) << how;
    EXPECT_EQ(g.zone().next_deadline(), std::nullopt) << how << ": no game clock left";
  }
}

}  // namespace
}  // namespace velmora::server::game::testing

namespace velmora::server::game::testing {
namespace {

TEST(Shutdown, EveryConnectionIsEndedAndNoGameEndsAsALeave) {
  Harness h;
  const ConnectionId a = h.arrive("ana"), b = h.arrive("bea"), c = h.arrive("carla");
  const ConnectionId idle = h.connect();  // connected, never logged in
  h.seat_pair(a, b);
  EXPECT_EQ(h.zone().metrics().games, 1);
  EXPECT_EQ(h.zone().metrics().connections, 4);
  h.clear();
  // The zone returns its messages instead of sending them, so the test puts them in the inboxes
  // itself.
  for (const Outgoing& o : h.zone().shutting_down(h.now())) h.inbox(o.to).push_back(o.message);
  for (ConnectionId x : {a, b, c}) EXPECT_TRUE(h.cmds(x).empty());
  // The idle connection belongs to no user but must be told as well.
  for (ConnectionId x : {a, b, c, idle}) {
    const auto* lost = h.last_event(x, protocol::event::kConnectionLost);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(protocol::get_text(lost->fields, "reason"), "shutdown");
  }
  // The interrupted game is still written down once, though it has no result.
  EXPECT_EQ(h.observed().records.size(), 1u);
  EXPECT_TRUE(h.observed().results.empty());
}

// Handed over, a game is neither recorded nor reported here: its record
// lives on where it is carried on.
TEST(Shutdown, AHandedOverGameIsOnlyForgotten) {
  Harness h;
  const ConnectionId a = h.arrive("ana"), b = h.arrive("bea");
  h.seat_pair(a, b);
  h.clear();
  // The players are still disconnected, but unlike in a plain shutdown no record is written here.
  for (const Outgoing& o : h.zone().shutting_down(h.now(), /*hand_over=*/true)) h.inbox(o.to).push_back(o.message);
  for (ConnectionId x : {a, b}) {
    EXPECT_TRUE(h.cmds(x).empty());
    EXPECT_NE(h.last_event(x, protocol::event::kConnectionLost), nullptr);
  }
  EXPECT_TRUE(h.observed().records.empty());
  EXPECT_TRUE(h.observed().results.empty());
}

}  // namespace
}  // namespace velmora::server::game::testing
