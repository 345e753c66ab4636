// The end of a deal and of a game at the table: the sweep to the last
// capturer, the score table, the next deal with the mano moved on, and the
// winner or tie message with its button. The human seat is played by the
// scripted finger, through touches only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/scripted_player.h"
#include "table_fixture.h"
#include "table_scene.h"

namespace velmora::table {
namespace {

using testing::Finger;
using testing::FingerGame;
using testing::LoggedEvent;
using testing::RecordingSink;
using testing::TableFixture;

// When the play before the sweep was settled: a discard at its landing, a
// capture or a claim when its cards left the table.
platform::TimeMs settled(const LoggedEvent& e) {
  if (e.ev == "claim") return e.at + 1500;
  return e.cards.empty() ? e.at : e.at + 1500;
}

struct DealsCase {
  unsigned seats;
  escoba::fuerza strength;
  std::uint64_t seed;
};

// Over a whole game: each deal's mano is the seat after the last one's; the
// table goes to the last seat that captured, 600 ms after the last play was
// settled; the score table shows 1500 ms later with the logged totals; a
// new deal starts 400 ms after the next-deal button, its first card 250 ms
// after that.
TEST(DealEnd, SweepScoreAndNextDealsOverAWholeGame) {
  const DealsCase cases[] = {
      {2, escoba::fuerza::dificil, 31},
      {2, escoba::fuerza::facil, 32},
      {4, escoba::fuerza::dificil, 33},
      {4, escoba::fuerza::facil, 34},
  };
  for (const DealsCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.seats << " seats, seed " << c.seed);
    FingerGame g(c.seats, c.strength, c.seed);
    std::size_t sweeps_seen = 0;
    int last_rounds = 0;
    std::size_t plays_seen = 0;
    int escobas = 0;
    bool last_round_showing = false;
    // Check each sweep while its cards are still flying to the pile, and
    // count the last-round banners as they appear.
    g.run([&] {
      bool showing = false;
      for (const Banner* b : g.f.game->banners()) showing |= b->message() == "ULTIMA RONDA!!";
      if (showing && !last_round_showing) {
        ++last_rounds;
        EXPECT_TRUE(g.f.game->partida().barajacartas.empty());
        EXPECT_FALSE(g.f.game->pantallados()->baraja().visible()) << "the draw pile hides with the deck empty";
      }
      last_round_showing = showing;
      // An escoba made in play is announced when its card lands, the last play of a deal included.
      const auto plays = g.log.of("play");
      for (; plays_seen < plays.size(); ++plays_seen) {
        if (!plays[plays_seen]->escoba) continue;
        bool escoba = false;
        for (const Banner* b : g.f.game->banners()) escoba |= b->message() == "ESCOBA!!";
        EXPECT_TRUE(escoba) << "no banner for the escoba at " << plays[plays_seen]->at;
        ++escobas;
      }
      const auto sweeps = g.log.of("sweep");
      if (sweeps.size() == sweeps_seen) return false;
      sweeps_seen = sweeps.size();
      const LoggedEvent& s = *sweeps.back();
      const std::vector<int> pile = testing::numbers(g.f.game->monton_vista(s.seat));
      EXPECT_TRUE(g.f.game->mesa_vista().empty());
      EXPECT_GE(pile.size(), s.cards.size());
      if (pile.size() >= s.cards.size()) {
        EXPECT_EQ(std::vector<int>(pile.end() - static_cast<long>(s.cards.size()), pile.end()), s.cards);
      }
      return false;
    });
    ASSERT_EQ(g.f.results, 1) << "the end-of-game button was pressed";
    const auto deals = g.log.of("deal");
    ASSERT_GE(deals.size(), 2u) << "the game has a second deal";
    EXPECT_EQ(g.next_deal_presses.size(), deals.size() - 1);
    EXPECT_EQ(sweeps_seen, deals.size());
    EXPECT_EQ(last_rounds, static_cast<int>(deals.size())) << "one last-round banner a deal";
    EXPECT_GT(escobas, 0) << "the game has an escoba to look at";

    int last_capturer = 0;
    int deal = 0;
    const LoggedEvent* before = nullptr;  // the last play or claim
    const LoggedEvent* sweep = nullptr;
    double previous_t = 0;
    for (const LoggedEvent& e : g.log.events) {
      EXPECT_GE(e.t, previous_t) << e.ev << " is timed before the event logged ahead of it";
      EXPECT_LE(e.t, e.at) << e.ev << " is timed after it was written";
      previous_t = e.t;
      if (e.ev == "deal") {
        const int want = c.seats == 4 ? deal % 4 + 1 : (deal % 2 ? 3 : 1);
        EXPECT_EQ(e.seat, want) << "mano of deal " << deal + 1;
        if (deal > 0) { EXPECT_EQ(e.at, g.next_deal_presses[deal - 1] + 400); }
        ++deal;
      } else if (e.ev == "hand" && before == nullptr && sweep == nullptr) {
        // First hand of a deal.
        EXPECT_EQ(e.t, g.log.of("deal")[deal - 1]->at + 250);
        before = &e;
      } else if (e.ev == "opening") {
        last_capturer = e.seat;
      } else if (e.ev == "play") {
        before = &e;
        if (!e.cards.empty()) last_capturer = e.seat;
      } else if (e.ev == "claim") {
        before = &e;
        last_capturer = e.seat;
      } else if (e.ev == "sweep") {
        SCOPED_TRACE(::testing::Message() << "deal " << deal);
        ASSERT_NE(before, nullptr);
        const int postre = g.log.of("deal")[deal - 1]->other;
        EXPECT_EQ(e.seat, last_capturer ? last_capturer : postre);
        EXPECT_EQ(e.at, settled(*before) + 600);
        EXPECT_EQ(e.t, e.at);
        sweep = &e;
      } else if (e.ev == "score") {
        ASSERT_NE(sweep, nullptr);
        EXPECT_EQ(e.at, sweep->at + 1500);
        EXPECT_EQ(e.t, e.at);
        before = nullptr;
        sweep = nullptr;
      }
    }
    // The score box holds the last deal's totals.
    const auto& totals = g.log.of("score").back()->totals;
    for (int s = 1; s <= 4; ++s)
      if (g.f.game->partida().enjuego(s)) {
        EXPECT_EQ(g.f.game->pantallados()->cuadropuntos().puntostextostotales(s)->text(),
                  std::to_string(totals[s - 1]));
      }
  }
}

// Pressing the next-deal button hides the score box, shows the table
// button again, clears the piles and shows the draw pile.
TEST(DealEnd, NextDealButton) {
  FingerGame g(2, escoba::fuerza::dificil, 35);
  TableScreen& screen = *g.f.game->pantallados();
  g.run([&] { return screen.jnuevo() != nullptr; });
  ASSERT_NE(screen.jnuevo(), nullptr);
  EXPECT_EQ(screen.jnuevo()->name(), "siguientebt");
  EXPECT_DOUBLE_EQ(screen.jnuevo()->x(), 277);
  EXPECT_DOUBLE_EQ(screen.jnuevo()->y(), 582);
  EXPECT_TRUE(screen.cuadropuntos().object()->visible());
  EXPECT_FALSE(screen.tabla_bt().visible());
  EXPECT_TRUE(screen.ganador_tx().empty());
  EXPECT_TRUE(g.f.game->timers().idle()) << "the score table waits for its button";
  // The categories each seat won are yellow, the others white.
  ScoreBox& box = screen.cuadropuntos();
  auto yellow = [&](int seat, int k) { return box.puntostextos(seat, k)->style().color == kScoreYellow; };
  auto value = [&](int seat, int k) { return std::stoi(box.puntostextos(seat, k)->text()); };
  for (int k = 0; k < 4; ++k) {
    const int top = std::max(value(1, k), value(3, k));
    for (int seat : {1, 3}) {
      const bool won = k == 3 ? value(seat, k) == 1 : value(seat, k) == top;
      EXPECT_EQ(yellow(seat, k), won) << "seat " << seat << " counter " << k;
    }
  }
  g.f.advance(5000);
  EXPECT_EQ(g.log.events.back().ev, "score") << "nothing moves until the button";
  Finger finger{g.f};
  finger.press(*screen.jnuevo());
  EXPECT_EQ(screen.jnuevo(), nullptr);
  EXPECT_FALSE(screen.cuadropuntos().object()->visible());
  EXPECT_TRUE(screen.tabla_bt().visible());
  EXPECT_TRUE(screen.baraja().visible());
  for (int s = 1; s <= 4; ++s) EXPECT_TRUE(g.f.game->monton_vista(s).empty());
  g.f.advance(399);
  EXPECT_EQ(g.log.of("deal").size(), 1u);
  g.f.advance(1);
  ASSERT_EQ(g.log.of("deal").size(), 2u);
  EXPECT_EQ(g.log.of("deal")[1]->seat, 3);
  // A new deal: its counters and deal points read 0 in white, the totals stay.
  const auto& totals = g.log.of("score").back()->totals;
  for (int s : {1, 3}) {
    for (int k = 0; k < 5; ++k) EXPECT_EQ(box.puntostextos(s, k)->text(), "0") << "seat " << s << " counter " << k;
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(yellow(s, k)) << "seat " << s << " counter " << k;
    EXPECT_EQ(box.puntostextosmano(s)->text(), "0") << "seat " << s;
    EXPECT_EQ(box.puntostextostotales(s)->text(), std::to_string(totals[s - 1])) << "seat " << s;
  }
}

struct EndCase {
  unsigned seats;
  std::uint64_t seed;  // a game to one point that ends this way
  const char* message;
  bool human_wins;
};

// Every kind of ending: the message in the winner box, the end-of-game
// button below it, the win counted only for the human's own win; the end is
// timed with the score table, and the button leads on and ends the chain.
TEST(DealEnd, EveryKindOfEnding) {
  const EndCase cases[] = {
      {2, 3, "ENHORABUENA. HAS GANADO!!", true},
      {2, 2, "HA GANADO EL JUGADOR 2", false},
      {2, 1, "HA HABIDO UN EMPATE!!", false},
      {4, 1, "ENHORABUENA. HAS GANADO!!", true},
      {4, 5, "HA GANADO EL JUGADOR 2", false},
      {4, 4, "HA GANADO EL JUGADOR 3", false},
      {4, 6, "HA GANADO EL JUGADOR 4", false},
      {4, 14, "HAN EMPATADO LOS JUGADORES 1 Y 3", false},
      {4, 82, "HAN EMPATADO LOS JUGADORES 2 Y 4", false},
      {4, 76, "HAN EMPATADO LOS JUGADORES 1 Y 2 Y 3", false},
      {4, 251, "HAN EMPATADO LOS JUGADORES 2 Y 3 Y 4", false},
      {4, 241, "HA HABIDO UN EMPATE!!", false},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.seats << " seats, seed " << c.seed);
    FingerGame g(c.seats, escoba::fuerza::dificil, c.seed, 1);
    TableScreen& screen = *g.f.game->pantallados();
    g.run([&] { return g.f.game->terminada(); });
    ASSERT_TRUE(g.f.game->terminada());
    EXPECT_EQ(screen.ganador_tx(), c.message);
    EXPECT_EQ(g.f.game->mensaje(), c.message);
    ASSERT_NE(screen.jnuevo(), nullptr);
    EXPECT_EQ(screen.jnuevo()->name(), "finbt");
    EXPECT_DOUBLE_EQ(screen.jnuevo()->y(), 647);
    EXPECT_DOUBLE_EQ(screen.cuadroganador()->x(), 58);
    EXPECT_DOUBLE_EQ(screen.cuadroganador()->y(), 542);
    EXPECT_TRUE(screen.cuadropuntos().object()->visible());
    EXPECT_EQ(g.f.won, c.human_wins ? 1 : 0);
    EXPECT_EQ(g.f.game->partida().hasganado, c.human_wins);
    EXPECT_EQ(g.f.played, 1);
    ASSERT_EQ(g.log.of("end").size(), 1u);
    EXPECT_EQ(g.log.of("end")[0]->message, c.message);
    EXPECT_EQ(g.log.of("end")[0]->t, g.log.of("score").back()->at) << "the end is timed when its message shows";
    // The seats' totals as the score box shows them agree with the message.
    std::vector<int> shown;
    for (int s = 1; s <= 4; ++s)
      if (g.f.game->partida().enjuego(s))
        shown.push_back(std::stoi(screen.cuadropuntos().puntostextostotales(s)->text()));
    const int top = *std::max_element(shown.begin(), shown.end());
    const auto at_top = std::count(shown.begin(), shown.end(), top);
    const std::string message = c.message;
    EXPECT_EQ(at_top > 1, message.find("EMPAT") != std::string::npos);

    EXPECT_TRUE(g.f.game->timers().idle());
    Finger finger{g.f};
    finger.press(*screen.jnuevo());
    g.f.advance(1);
    EXPECT_EQ(g.f.results, 1);
    const std::size_t events = g.log.events.size();
    g.f.advance(60000);
    EXPECT_EQ(g.log.events.size(), events);
    EXPECT_EQ(g.f.results, 1);
  }
}

}  // namespace
}  // namespace velmora::table
