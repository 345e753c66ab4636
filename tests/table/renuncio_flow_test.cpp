// Renuncio at the table: the computer's claim after the human's missed
// capture, and the human's claim with the renuncio button, through touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table_fixture.h"
#include "table_scene.h"

namespace velmora::table {
namespace {

using testing::DrawScript;
using testing::Finger;
using testing::LoggedEvent;
using testing::RecordingSink;
using testing::TableFixture;

platform::TimeMs wait_turn(TableFixture& f, platform::TimeMs limit = 20000) {
  const platform::TimeMs end = f.clock() + limit;
  while (!f.game->touchable() && f.clock() < end) f.advance(1);
  EXPECT_TRUE(f.game->touchable()) << "the human's turn did not open";
  return f.clock();
}

bool showing(const TableGame& game, const std::string& message) {
  for (const Banner* b : game.banners())
    if (b->message() == message) return true;
  return false;
}

struct ComputerClaimCase {
  const char* name;
  unsigned seats;
  escoba::fuerza strength;
  std::initializer_list<int> hand, table;
  int discard;
  double r;                  // the claimant's draw
  std::vector<int> claimed;  // empty: no claim
  bool escoba;
};

// The human puts down a card that could have captured; the next seat claims it
// (always when hard, when its draw is not above 0.6 when easy): banner and
// escoba at 300 ms, borders at 500 ms, the cards in its pile at 1800 ms and
// its own turn 1000 ms later. Without a claim its turn comes after 1000 ms.
TEST(RenuncioFlow, ComputerClaimsTheHumansMissedCapture) {
  const ComputerClaimCase cases[] = {
      {"hard", 2, escoba::fuerza::dificil, {16, 28, 30}, {4, 12, 9, 18}, 16, 0.99, {9, 16}, false},
      {"easy, r above 0.6", 2, escoba::fuerza::facil, {16, 28, 30}, {4, 12, 9, 18}, 16, 0.61, {}, false},
      {"easy, r 0.6", 2, escoba::fuerza::facil, {16, 28, 30}, {4, 12, 9, 18}, 16, 0.6, {9, 16}, false},
      {"whole table", 2, escoba::fuerza::dificil, {15, 28, 39}, {1, 12, 23, 34}, 15, 0.3, {1, 12, 23, 34, 15}, true},
      {"another card had the capture", 2, escoba::fuerza::dificil, {16, 28, 30}, {4, 12, 9, 18}, 28, 0.3, {}, false},
      {"4 seats: seat 2 claims", 4, escoba::fuerza::dificil, {16, 28, 30}, {4, 12, 9, 18}, 16, 0.99, {9, 16}, false},
      {"4 seats, easy, no claim", 4, escoba::fuerza::facil, {16, 28, 30}, {4, 12, 9, 18}, 16, 0.7, {}, false},
  };
  for (const ComputerClaimCase& c : cases) {
    SCOPED_TRACE(c.name);
    TableFixture f(c.seats, c.strength);
    DrawScript s;
    s.saca(c.hand).saca({31, 33, 35});
    if (c.seats == 4) s.saca({11, 13, 14}).saca({37, 38, 40});
    s.saca(c.table).decide({c.r, 0.5, 0.5, 0.5, 0.5});
    const int claimant = c.seats == 4 ? 2 : 3;
    escoba::scripted_random rnd = s.random();
    RecordingSink log(f);
    TableGame& game = f.start(rnd, &log);
    Finger finger{f};
    wait_turn(f);
    finger.card(c.discard);
    finger.jugar();
    f.advance(200);
    const platform::TimeMs landed = f.clock();
    const int premios = f.count_sound("premio");
    const bool claims = !c.claimed.empty();
    const std::string banner = c.escoba ? "RENUNCIO Y ESCOBA!!" : "RENUNCIO!!";

    f.advance(299);
    EXPECT_TRUE(log.of("claim").empty());
    EXPECT_FALSE(showing(game, banner));
    f.advance(1);
    ASSERT_EQ(log.of("claim").size(), claims ? 1u : 0u);
    if (claims) {
      const LoggedEvent& e = *log.of("claim")[0];
      EXPECT_EQ(e.t, landed + 300) << "a claim is timed when it is announced";
      EXPECT_EQ(e.seat, claimant);
      EXPECT_EQ(e.other, 1);
      EXPECT_EQ(e.cards, c.claimed);
      EXPECT_EQ(e.escoba, c.escoba);
      EXPECT_TRUE(showing(game, banner));
      EXPECT_EQ(game.banners().back()->style(), c.escoba ? "textocreciente" : "textocreciente3");
      EXPECT_EQ(game.estrellas().size(), 1u);
      EXPECT_EQ(f.count_sound("premio"), premios + 1);
      EXPECT_EQ(game.pantallados()->cuadroap(claimant).escobas_text(), c.escoba ? "1" : "0");
    }
    f.advance(199);
    EXPECT_EQ(game.bordes(), 0);
    f.advance(1);
    EXPECT_EQ(game.bordes(), static_cast<int>(c.claimed.size())) << "borders 500 ms after the landing";
    if (claims) {
      f.advance(1299);
      EXPECT_TRUE(game.monton_vista(claimant).empty());
      f.advance(1);
      EXPECT_EQ(game.monton_vista(claimant).size(), c.claimed.size());
      EXPECT_EQ(game.bordes(), 0);
      EXPECT_EQ(game.partida().ultimoganador, claimant - 1);
      f.advance(999);
    } else {
      f.advance(499);
    }
    EXPECT_EQ(game.mano_vista(claimant).size(), 3u);
    f.advance(1);
    EXPECT_EQ(game.mano_vista(claimant).size(), 2u) << "the next seat's turn";
  }
}

// Seat 3 (easy) puts down a card that misses two captures. At the human's
// turn the renuncio button shows only while no hand card is selected and the
// selected table cards make 15 with the card just played among them. The
// claim is shown at once, the cards reach the human's pile 1500 ms later and
// the turn opens again; a second claim in that turn is not offered.
TEST(RenuncioFlow, HumansClaimWithTheButton) {
  TableFixture f(2, escoba::fuerza::facil);
  DrawScript s;
  // Human 2, 5, 8; seat 3 rey, 1, 4; table 3, 2, 9, 6: the human has nothing to take.
  s.saca({12, 5, 18}).saca({10, 31, 34}).saca({23, 32, 29, 36});
  s.decide({0.95, 0.85, 0.1, 0.0});  // seat 3 discards anyway, its first card
  escoba::scripted_random rnd = s.random();
  RecordingSink log(f);
  TableGame& game = f.start(rnd, &log);
  Finger finger{f};
  TableScreen& screen = *game.pantallados();
  wait_turn(f);
  finger.card(5);
  finger.jugar();
  f.advance(200);
  wait_turn(f);
  ASSERT_EQ(testing::numbers(game.mesa_vista()), (std::vector<int>{23, 32, 29, 36, 5, 10}));

  struct Rule {
    const char* name;
    std::vector<int> touches;
    bool renuncio, jugar;
  };
  const Rule rules[] = {
      {"the played card alone", {10}, false, false},
      {"15 without the played card", {29, 36}, false, false},
      {"another capture the card missed", {10, 23, 32}, true, false},
      {"a hand card selected", {10, 5, 18}, false, true},
      {"the played card and 5", {10, 5}, true, false},
  };
  for (const Rule& r : rules) {
    SCOPED_TRACE(r.name);
    for (int n : r.touches) finger.card(n);
    EXPECT_EQ(screen.renunciar_bt().visible(), r.renuncio);
    EXPECT_EQ(screen.jugar_bt().visible(), r.jugar);
    if (&r == &rules[std::size(rules) - 1]) break;
    for (int n : r.touches) finger.card(n);
    EXPECT_EQ(game.bordes(), 0);
    EXPECT_FALSE(screen.renunciar_bt().visible());
  }
  const int turns = f.count_sound("tuturno");
  const platform::TimeMs pressed = f.clock();
  finger.renunciar();
  EXPECT_FALSE(screen.renunciar_bt().visible());
  EXPECT_FALSE(game.touchable());
  ASSERT_EQ(log.of("claim").size(), 1u);
  const LoggedEvent& e = *log.of("claim")[0];
  EXPECT_EQ(e.t, pressed);
  EXPECT_EQ(e.seat, 1);
  EXPECT_EQ(e.other, 3);
  EXPECT_EQ(e.cards, (std::vector<int>{5, 10}));
  EXPECT_FALSE(e.escoba);
  EXPECT_TRUE(showing(game, "RENUNCIO!!"));
  EXPECT_EQ(game.banners().back()->style(), "textocreciente3");
  EXPECT_EQ(game.estrellas().size(), 1u);
  EXPECT_EQ(game.bordes(), 2);
  EXPECT_FALSE(game.partida().renunciable) << "the claim uses the right up";

  f.advance(1499);
  EXPECT_TRUE(game.monton_vista(1).empty());
  f.advance(1);
  EXPECT_EQ(testing::numbers(game.monton_vista(1)), (std::vector<int>{10, 5}));
  EXPECT_TRUE(game.touchable()) << "the same turn opens again";
  EXPECT_EQ(f.count_sound("tuturno"), turns + 1);
  EXPECT_EQ(game.bordes(), 0);
  // 9 and 6 make 15 and 6 is now the last table card: no second claim.
  finger.cards({29, 36});
  EXPECT_FALSE(screen.renunciar_bt().visible());
  EXPECT_FALSE(screen.jugar_bt().visible());
  f.advance(800);
  for (int k = 0; k < 4; ++k)
    EXPECT_TRUE(testing::near(game.mesa_vista()[k]->placement(), table_slot(TableLayout::two_columns, k)));
  // The borders of the cards touched meanwhile went with them.
  ASSERT_EQ(game.bordes_vista().size(), 2u);
  for (const auto& border : game.bordes_vista()) {
    bool round_a_card = false;
    for (int n : {29, 36}) {
      const Placement at = game.carta(n)->placement();
      round_a_card |= border->rect().x == at.x - 40 && border->rect().y == at.y;
    }
    EXPECT_TRUE(round_a_card) << "a border at " << border->rect().x << ", " << border->rect().y;
  }
}

// Right after a claim that leaves five cards, the human's quick discard
// brings the table to six while the claim's re-layout is still pending: the
// table is laid out for six cards 400 ms after that card landed.
TEST(RenuncioFlow, DiscardRightAfterAClaimLaysOutTheTableOnce) {
  TableFixture f(2, escoba::fuerza::facil);
  DrawScript s;
  // Even cards but seat 3's 5: only a claim against that 5 makes 15.
  s.saca({22, 24, 26}).saca({5, 28, 30}).saca({2, 4, 16, 14});
  s.decide({0.95, 0.5, 0.5});         // seat 3 puts down its last card
  s.decide({0.95, 0.85, 0.1, 0.0});   // then its 5, which could have captured
  s.decide({0.5, 0.5, 0.5, 0.5});
  escoba::scripted_random rnd = s.random();
  TableGame& game = f.start(rnd);
  Finger finger{f};
  for (int card : {22, 24}) {
    wait_turn(f);
    finger.card(card);
    finger.jugar();
    f.advance(200);
  }
  wait_turn(f);
  ASSERT_EQ(testing::numbers(game.mesa_vista()), (std::vector<int>{2, 4, 16, 14, 22, 30, 24, 5}));
  finger.cards({5, 4, 16});
  finger.renunciar();
  f.advance(1500);
  ASSERT_TRUE(game.touchable());
  ASSERT_EQ(game.mesa_vista().size(), 5u);
  finger.card(26);
  finger.jugar();
  f.advance(200);
  const std::vector<CardView*>& mesa = game.mesa_vista();
  ASSERT_EQ(mesa.size(), 6u);
  const Placement landed = mesa.back()->placement();
  EXPECT_TRUE(testing::near(landed, table_slot(TableLayout::two_columns, 5)));
  f.advance(399);
  EXPECT_TRUE(testing::near(mesa.back()->placement(), landed));
  f.advance(401);
  for (int k = 0; k < 6; ++k)
    EXPECT_TRUE(testing::near(mesa[k]->placement(), table_slot(TableLayout::three_columns, k))) << "slot " << k;
}

}  // namespace
}  // namespace velmora::table

namespace velmora::table {
namespace {

// With 4 seats a capture missed by seat 4 is never claimed for it; the human
// claims it at the start of the next turn.
TEST(RenuncioFlow, HumanClaimsSeatFoursMissWithFourSeats) {
  testing::TableFixture f(4, escoba::fuerza::facil);
  testing::DrawScript s;
  // Even cards but seat 4's 5.
  s.saca({22, 24, 26}).saca({28, 30, 32}).saca({34, 36, 38}).saca({5, 40, 20}).saca({2, 4, 16, 14});
  s.decide({0.5, 0.5, 0.5});        // seat 2 puts down its last card
  s.decide({0.5, 0.5, 0.5});        // seat 3 too
  s.decide({0.95, 0.85, 0.1, 0.0});  // seat 4 puts down its 5, which could have captured
  escoba::scripted_random rnd = s.random();
  testing::RecordingSink log(f);
  TableGame& game = f.start(rnd, &log);
  testing::Finger finger{f};
  wait_turn(f);
  finger.card(22);
  finger.jugar();
  f.advance(200);
  wait_turn(f);
  ASSERT_EQ(testing::numbers(game.mesa_vista()), (std::vector<int>{2, 4, 16, 14, 22, 32, 38, 5}));
  EXPECT_TRUE(log.of("claim").empty()) << "nobody claimed for seat 4's miss";
  finger.cards({5, 4, 16});
  ASSERT_TRUE(game.pantallados()->renunciar_bt().visible());
  finger.renunciar();
  ASSERT_EQ(log.of("claim").size(), 1u);
  EXPECT_EQ(log.of("claim")[0]->seat, 1);
  EXPECT_EQ(log.of("claim")[0]->other, 4);
  EXPECT_EQ(log.of("claim")[0]->cards, (std::vector<int>{4, 16, 5}));
  f.advance(1500);
  EXPECT_EQ(game.monton_vista(1).size(), 3u);
  EXPECT_TRUE(game.touchable());
  EXPECT_EQ(game.partida().turno, 1);
}

}  // namespace
}  // namespace velmora::table
