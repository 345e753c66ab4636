// A player whose connection drops mid-game keeps its seat for a while: the
// game waits for nobody meanwhile, and a login in time brings the table back.

#include "table_fixture.h"

namespace velmora::server::game::testing {
namespace {

using protocol::get_int;
using protocol::get_text;

// The tests take their clock steps from s, so it must hold the same limits as the harness's zone.
struct Rejoin : Table {
  ZoneSettings s = test_settings();
  // Ana's 31 takes nothing and stays on the table as its fifth card. The two 6s then pass the turn
  // to Bea, and clear_all comes last so that the devices have read all this before it is dropped.
  void SetUp() override {
    start_scene();
    play(a, {31});
    both(6);  // Bea to move; Ana holds 25 and 32
    clear_all();
  }
  ConnectionId come_back() {
    const ConnectionId c = h.connect();
    h.login(c, "ana");
    return c;
  }
};

TEST_F(Rejoin, InTimeTheSameSeatComesBackWithWhatRedrawsTheTable) {
  h.drop(a);
  EXPECT_EQ(h.cmds(b), (std::vector<std::string>{"casiloechamos"}));
  play(b, {33});  // the game goes on without her
  h.estado(b, 6);
  EXPECT_EQ(get_int(h.last(b, "recibidopasaturno"), "turno"), 1) << "an absent device is not waited for";
  // This step has to stay inside both the rejoin limit and Ana's running turn clock. A card played
  // for her would change the hand and the turn checked below.
  h.advance(5'000);
  h.clear();
  const ConnectionId back = come_back();
  const auto* joined = h.last_event(back, protocol::event::kRoomJoin);
  ASSERT_NE(joined, nullptr);
  const auto room = protocol::get_object(joined->fields, "room").value();
  EXPECT_EQ(get_text(room, "name"), "Salón 1");
  const auto redraw = h.last(back, "reanuda");
  EXPECT_EQ(protocol::get_int_array(redraw, "cartas"), (protocol::IntArray{25, 32}));
  // 31 and 33 were put down without taking, so they follow the four dealt cards in the order
  // played. Bea began with three cards and has played one, which leaves the 2 in numcartasotro.
  EXPECT_EQ(protocol::get_int_array(redraw, "cartaspuestas"), (protocol::IntArray{4, 16, 28, 39, 31, 33}));
  EXPECT_EQ(get_int(redraw, "turno"), 1);
  EXPECT_EQ(get_int(redraw, "numcartasotro"), 2);
  EXPECT_EQ(protocol::get_int_array(redraw, "puntuacionestot")->size(), 4u);
  EXPECT_EQ(get_text(redraw, "espera"), "echacarta");
  EXPECT_TRUE(h.got(b, "reanuda"));
  // Her turn, on the new connection; the old one is nobody.
  play(a, {25});
  EXPECT_FALSE(h.got(b, "echacarta"));
  play(back, {25, 4, 16});
  EXPECT_TRUE(h.got(b, "echacarta"));
  h.estado(back, 6);
  h.estado(b, 6);
  EXPECT_TRUE(h.got(back, "recibidopasaturno")) << "her device is waited for again";
}

TEST_F(Rejoin, TooLateTheOpponentIsToldAndTheIdentityStartsAfresh) {
  h.drop(a);
  clear_all();
  // Bea plays on meanwhile; the server plays for the absent Ana.
  for (TimeMs t = 0; t < s.rejoin_limit - 1'000; t += 1'000) {
    // Short steps let Bea's device answer between them. The loop stops one second short of the
    // limit: a limit of 10'000 would give nine steps, and the single step after the loop lands on
    // the limit itself.
    h.advance(1'000);
    db.step(false);
  }
  EXPECT_FALSE(h.got(b, "lohemosechado"));
  EXPECT_TRUE(h.got(b, "echacarta"));
  clear_all();
  h.advance(1'000);
  EXPECT_EQ(h.cmds(b), (std::vector<std::string>{"lohemosechado"}));
  EXPECT_TRUE(h.observed().results.empty());
  EXPECT_EQ(h.observed().records.size(), 1u);
  const ConnectionId back = come_back();
  EXPECT_NE(h.last_event(back, protocol::event::kLogin), nullptr);
  EXPECT_EQ(h.last_event(back, protocol::event::kRoomJoin), nullptr);
  EXPECT_FALSE(h.got(back, "reanuda"));
}

TEST_F(Rejoin, AnAbsentMoverIsPlayedForSoTheGameNeverWaitsOnIt) {
  play(b, {33});
  both(6);  // Ana to move
  h.drop(a);
  h.clear();
  // The turn began before the drop, so the ordinary turn clock runs out on Ana. With 31 gone her
  // hand is 25 and 32, and either one put down alone is accepted.
  h.advance(s.turn_limit + s.substitute_after);
  const auto played = protocol::get_int_array(h.last(b, "echacarta"), "cartasselecc").value();
  EXPECT_TRUE(played == protocol::IntArray{25} || played == protocol::IntArray{32});
}

TEST_F(Rejoin, WithBothAwayTheGameGoesOnUntilTheFirstRejoinLimit) {
  h.drop(b);
  h.advance(10'000);
  h.drop(a);
  // Bea has now been away for one millisecond less than the limit, and Ana for 10'000 less than
  // that. The final step of 1 therefore ends Bea's time while Ana is back in her seat.
  h.advance(s.rejoin_limit - 10'000 - 1);
  EXPECT_EQ(h.zone().metrics().games, 1);
  const ConnectionId back = come_back();
  EXPECT_TRUE(h.got(back, "reanuda")) << "her seat is still there";
  h.advance(1);
  EXPECT_TRUE(h.got(back, "lohemosechado")) << "Bea's time ran out first";
  EXPECT_EQ(h.zone().metrics().games, 0);
}

TEST_F(Rejoin, ASecondLoginWhileConnectedTakesTheSeatOver) {
  // The old connection is still open here, so this login replaces it and the seat is never empty.
  // That is why Bea gets no abandona.
  const ConnectionId back = come_back();
  EXPECT_EQ(get_text(h.last_event(a, protocol::event::kConnectionLost)->fields, "reason"), "replaced");
  EXPECT_TRUE(h.got(back, "reanuda"));
  EXPECT_FALSE(h.got(b, "abandona"));
}

// A device whose move was refused asks for the table as it stands; only a
// seated player of a game under way gets it, and nothing goes to the other.
TEST_F(Rejoin, ASeatedPlayerMayAskForTheTableAgain) {
  play(a, {25});  // not her turn: refused
  EXPECT_EQ(h.error_code(a), "not_your_turn");
  h.ext(a, "reanuda");
  const auto redraw = h.last(a, "reanuda");
  EXPECT_EQ(protocol::get_int_array(redraw, "cartas"), (protocol::IntArray{25, 32}));
  EXPECT_EQ(get_int(redraw, "ultimojugador"), 1);
  EXPECT_EQ(protocol::get_bool(redraw, "renunciable"), true);
  EXPECT_EQ(get_text(redraw, "espera"), "echacarta");
  EXPECT_FALSE(h.got(b, "reanuda"));
  const ConnectionId outside = h.arrive("cris");
  h.clear(outside);
  h.ext(outside, "reanuda");
  EXPECT_EQ(h.error_code(outside), "not_in_game");
  EXPECT_FALSE(h.got(outside, "reanuda"));
}

}  // namespace
}  // namespace velmora::server::game::testing
