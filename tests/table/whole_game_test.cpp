#include <gtest/gtest.h>

#include "rules/fin_partida.h"
#include "table/scripted_player.h"
#include "table_fixture.h"

namespace velmora::table {
namespace {

struct Kind {
  unsigned seats;
  escoba::fuerza strength;
  std::uint64_t seed;
};

TEST(WholeGame, ScriptedFingerPlaysEveryKindToTheEnd) {
  const Kind kinds[] = {
      {2, escoba::fuerza::facil, 11},
      {2, escoba::fuerza::dificil, 12},
      {4, escoba::fuerza::facil, 13},
      {4, escoba::fuerza::dificil, 14},
  };
  for (const Kind& k : kinds) {
    testing::TableFixture f(k.seats, k.strength);
    escoba::seeded_random rnd(k.seed);
    escoba::seeded_random finger(k.seed + 100);
    TableGame& game = f.start(rnd);
    ScriptedPlayer player(f.h.stage, game, finger);
    int results_before = f.results;
    for (int step = 0; step < 200000 && f.results == results_before; ++step) {
      f.advance(50);
      player.act();
    }
    SCOPED_TRACE(::testing::Message() << k.seats << " seats, seed " << k.seed);
    ASSERT_TRUE(game.terminada());
    EXPECT_EQ(f.results, results_before + 1) << "the end-of-game button was pressed";
    EXPECT_EQ(game.mensaje(), escoba::resultadofinal(game.partida()).mensaje);
    EXPECT_EQ(game.pantallados()->ganador_tx(), game.mensaje());
    EXPECT_GT(player.plays(), 10);
    EXPECT_EQ(f.played, 1);
  }
}

}  // namespace
}  // namespace velmora::table
