// The pacing of a deal on the virtual clock: the intervals of the shared
// timers, when each dealt card leaves and lands, when the turns begin, and
// the `t` the game log gets for those steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "rules/carta_imagen.h"
#include "table/scripted_player.h"
#include "table_fixture.h"
#include "table_scene.h"

namespace velmora::table {
namespace {

using testing::DrawScript;
using testing::LoggedEvent;
using testing::RecordingSink;
using testing::TableFixture;

TEST(Pacing, TimerIntervalsAndParatimer) {
  TableFixture f;
  escoba::seeded_random rnd(3);
  TableGame& game = f.start(rnd);
  PacingTimers& t = game.timers();
  struct Case {
    const char* name;
    platform::Timer& timer;
    platform::TimeMs ms;
  };
  const Case cases[] = {
      {"timereparte", t.timereparte, 250},       {"timedespl1", t.timedespl1, 10},
      {"timedespl2", t.timedespl2, 10},          {"timedespl3", t.timedespl3, 10},
      {"timeprimeraescoba", t.timeprimeraescoba, 300}, {"timedosescobas", t.timedosescobas, 300},
      {"timesegundaescoba", t.timesegundaescoba, 300}, {"timemarcar", t.timemarcar, 500},
      {"timeamonton", t.timeamonton, 1500},      {"time", t.time, 1000},
      {"timeatusitio", t.timeatusitio, 400},     {"timefinbaza", t.timefinbaza, 600},
      {"timemuestratabla", t.timemuestratabla, 1500}, {"timesiguientemano", t.timesiguientemano, 400},
      {"timecompruebarenuncio", t.timecompruebarenuncio, 300},
  };
  for (const Case& c : cases) EXPECT_EQ(c.timer.interval(), c.ms) << c.name;
  EXPECT_EQ(t.all().size(), std::size(cases));

  // Mid-flight of the first dealt card: paratimer leaves nothing armed.
  f.advance(300);
  EXPECT_TRUE(t.timedespl2.running());
  game.paratimer();
  for (const Case& c : cases) {
    EXPECT_FALSE(c.timer.running()) << c.name;
    EXPECT_FALSE(c.timer.has_handlers()) << c.name;
    EXPECT_EQ(c.timer.current_count(), 0) << c.name;
  }
}

struct DealCase {
  unsigned seats;
  std::vector<int> order;  // cards in the order they leave the deck
  std::vector<int> seats_dealt;
  platform::TimeMs table_t;  // first opening card leaves
  platform::TimeMs first_turn;
};

// Each card: 250 ms in the deck, 200 ms in flight; the human's turn "1000 ms"
// after the fourth opening card lands; hand and table events carry the
// moment their first card leaves the deck.
TEST(Pacing, FirstRoundAndOpeningTable) {
  const DealCase cases[] = {
      {2, {1, 2, 3, 11, 12, 13, 21, 24, 26, 28}, {1, 3}, 2950, 5500},
      {4, {1, 2, 3, 11, 12, 13, 21, 22, 23, 31, 32, 33, 4, 14, 25, 36}, {1, 2, 3, 4}, 5650, 8200},
  };
  for (const DealCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.seats << " seats");
    TableFixture f(c.seats);
    DrawScript s;
    for (int n : c.order) s.saca({n});
    escoba::scripted_random rnd = s.random();
    RecordingSink log(f);
    TableGame& game = f.start(rnd, &log);

    const auto hands = log.of("hand");
    // Every hand card: leaves at 250 + 450 k, lands 200 ms later on its slot.
    for (std::size_t k = 0; k < 3 * c.seats_dealt.size(); ++k) {
      const int seat = c.seats_dealt[k / 3];
      const int number = c.order[k];
      const platform::TimeMs leaves = 250 + 450 * static_cast<platform::TimeMs>(k);
      f.advance_to(leaves - 1);
      ASSERT_EQ(game.carta(number), nullptr) << "card " << number << " left early";
      f.advance_to(leaves);
      ASSERT_NE(game.carta(number), nullptr) << "card " << number << " did not leave at " << leaves;
      f.advance_to(leaves + 199);
      EXPECT_FALSE(testing::near(game.carta(number)->placement(), hand_slot(seat, static_cast<int>(k % 3))));
      f.advance_to(leaves + 200);
      EXPECT_TRUE(testing::near(game.carta(number)->placement(), hand_slot(seat, static_cast<int>(k % 3))))
          << "card " << number;
    }
    ASSERT_EQ(log.of("hand").size(), c.seats_dealt.size());
    for (std::size_t i = 0; i < c.seats_dealt.size(); ++i) {
      const LoggedEvent& e = *log.of("hand")[i];
      EXPECT_EQ(e.seat, c.seats_dealt[i]);
      EXPECT_EQ(e.t, 250 + 1350 * static_cast<double>(i)) << "seat " << e.seat;
      EXPECT_EQ(e.cards, std::vector<int>(c.order.begin() + 3 * i, c.order.begin() + 3 * i + 3));
    }
    f.advance_to(c.table_t - 1);
    EXPECT_TRUE(log.of("table").empty());
    f.advance_to(c.table_t);
    ASSERT_EQ(log.of("table").size(), 1u);
    EXPECT_EQ(log.of("table")[0]->t, c.table_t);
    const platform::TimeMs last_lands = c.table_t + 3 * 450 + 200;
    f.advance_to(last_lands - 1);
    EXPECT_TRUE(game.banners().empty());
    f.advance_to(last_lands);
    ASSERT_EQ(game.banners().size(), 1u);
    EXPECT_EQ(game.banners()[0]->message(), "COMENZAMOS!!");
    EXPECT_EQ(game.banners()[0]->style(), "textocreciente2");
    for (int k = 0; k < 4; ++k)
      EXPECT_TRUE(testing::near(game.mesa_vista()[k]->placement(), table_slot(TableLayout::two_columns, k)));

    f.advance_to(c.first_turn - 1);
    EXPECT_FALSE(game.touchable());
    EXPECT_EQ(f.count_sound("tuturno"), 0);
    f.advance_to(c.first_turn);
    EXPECT_TRUE(game.touchable());
    EXPECT_EQ(f.count_sound("tuturno"), 1);
    EXPECT_TRUE(game.pantallados()->cuadroap(1).animating());
    EXPECT_EQ(f.count_sound("lanza"), static_cast<int>(c.order.size()));
    EXPECT_EQ(f.count_sound("premio"), 1);
    // Face up for the human and the table, face down for the computers.
    for (std::size_t k = 0; k < c.order.size(); ++k) {
      const bool human_or_table = k < 3 || k >= c.order.size() - 4;
      const int want = human_or_table ? escoba::imagencara(c.order[k], f.settings.tipobar)
                                      : escoba::imagenreverso(f.settings.tipobar);
      EXPECT_EQ(game.carta(c.order[k])->picture(), want) << "card " << c.order[k];
    }
    EXPECT_TRUE(game.timers().idle()) << "the human's turn waits with no timer running";
    // Only the seats in play have a box; with 2 seats the opponent is "JUG 2".
    for (int seat = 1; seat <= 4; ++seat)
      EXPECT_EQ(game.pantallados()->cuadroap(seat).object()->visible(), game.partida().enjuego(seat)) << seat;
    EXPECT_EQ(game.pantallados()->cuadroap(3).avatar().nombre(), c.seats == 2 ? "JUG 2" : "JUG 3");
    EXPECT_EQ(game.pantallados()->cuadroap(1).avatar().nombre(), "JUG 1");
  }
}

}  // namespace
}  // namespace velmora::table

namespace velmora::table {
namespace {

// Over whole games: a timer is armed exactly while its handler is attached,
// and one step of the chain is pending at a time; when none is, the game
// waits for the human's touch or for a button.
TEST(Pacing, OneStepPendingAtATimeOverWholeGames) {
  struct Kind {
    unsigned seats;
    escoba::fuerza strength;
    std::uint64_t seed;
  };
  const Kind kinds[] = {{2, escoba::fuerza::facil, 51},
                        {2, escoba::fuerza::dificil, 52},
                        {4, escoba::fuerza::facil, 53},
                        {4, escoba::fuerza::dificil, 54}};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(::testing::Message() << k.seats << " seats, seed " << k.seed);
    testing::FingerGame g(k.seats, k.strength, k.seed);
    PacingTimers& t = g.f.game->timers();
    platform::Timer* const beside[] = {&t.timemarcar, &t.timeatusitio};
    int faults = 0;
    long waits = 0;
    g.run(
        [&] {
          int pending = 0;
          for (platform::Timer* timer : t.all()) {
            if (timer->running() != timer->has_handlers()) ++faults;
            if (timer->running() && std::find(std::begin(beside), std::end(beside), timer) == std::end(beside))
              ++pending;
          }
          TableGame& game = *g.f.game;
          const bool waiting = game.touchable() || game.pantallados()->jnuevo() != nullptr || game.terminada();
          if (pending > 1 || (pending == 0 && !waiting)) ++faults;
          // One seat box shows its turn at most, and none over the score table.
          int animating = 0;
          for (int seat = 1; seat <= 4; ++seat) animating += game.pantallados()->cuadroap(seat).animating();
          if (animating > 1 || (animating == 1 && game.pantallados()->jnuevo())) ++faults;
          waits += pending == 0;
          return faults > 0;
        },
        5);
    EXPECT_EQ(faults, 0) << "at " << g.f.clock() << " ms";
    EXPECT_EQ(g.f.results, 1);
    EXPECT_GT(waits, 0);
  }
}

}  // namespace
}  // namespace velmora::table

namespace velmora::table {
namespace {

// A deal played with the sound switch on makes every table sound at its
// volume; with it off, none at all (pile flights included).
TEST(Pacing, SoundsOnlyWhileTheSwitchIsOn) {
  for (bool musica : {true, false}) {
    SCOPED_TRACE(musica ? "sound on" : "sound off");
    TableFixture f(2, escoba::fuerza::dificil);
    f.settings.musica = musica;
    escoba::seeded_random deal(61), choices(62);
    RecordingSink log(f);
    TableGame& game = f.start(deal, &log);
    ScriptedPlayer finger(f.h.stage, game, choices);
    while (log.of("score").empty() && f.clock() < 3600 * 1000) {
      f.advance(20);
      finger.act();
    }
    ASSERT_FALSE(log.of("score").empty());
    if (!musica) {
      EXPECT_TRUE(f.sounds.empty());
      continue;
    }
    const std::pair<const char*, double> volumes[] = {
        {"lanza", 0.1}, {"premio", 1.0}, {"tuturno", 0.1}, {"soundno", 0.1}};
    for (const auto& [name, volume] : volumes) {
      if (std::string(name) == "soundno" && finger.refusals() == 0) continue;
      EXPECT_GT(f.count_sound(name), 0) << name;
      for (std::size_t i = 0; i < f.sounds.size(); ++i)
        if (f.sounds[i] == name) { EXPECT_DOUBLE_EQ(f.volumes[i], volume) << name; }
    }
    // One throw sound for each card that left the deck or a hand, and each
    // card that flew to a pile.
    std::size_t flights = 0;
    for (const auto& e : log.events) {
      if (e.ev == "hand" || e.ev == "table" || e.ev == "sweep") flights += e.cards.size();
      if (e.ev == "play") flights += 1 + (e.cards.empty() ? 0 : e.cards.size() + 1);
      if (e.ev == "claim" || e.ev == "opening") flights += e.cards.size();
    }
    EXPECT_EQ(static_cast<std::size_t>(f.count_sound("lanza")), flights);
  }
}

}  // namespace
}  // namespace velmora::table
