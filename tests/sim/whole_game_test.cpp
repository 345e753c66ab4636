// Thousands of whole games with fixed seeds, for every kind of line-up: the
// checks of the simulator hold in every deal, every game ends, and its result
// agrees with the totals.
#include <gtest/gtest.h>

#include <algorithm>

#include "game_runner.h"
#include "rules/ajustes.h"
#include "simulation.h"

namespace escoba::sim {
namespace {

// Plays many whole games for each line-up and checks each one twice: the runner's own checks must
// report no failure, and the final result must agree with the totals in the state it leaves. Game
// g uses first_seed + g, so the seed in a failure message is enough to find that game again.
struct lineup_case {
  const char* name;
  std::vector<Policy> players;
  int games;
  std::uint64_t first_seed;
};

class WholeGames : public ::testing::TestWithParam<lineup_case> {};

void expect_result_agrees(const partida& p, const game_result& r, std::uint64_t seed) {
  ASSERT_TRUE(r.final.terminada) << "seed " << seed;
  ASSERT_FALSE(r.final.ganadores.empty()) << "seed " << seed;
  // Totals are indexed from 0 while seats count from 1. Seats not in play are skipped, so only
  // real players set the best score.
  int best = 0;
  for (int s = 1; s <= 4; ++s)
    if (p.enjuego(s)) best = std::max(best, p.puntuacionestot[s - 1]);
  EXPECT_GE(best, p.ajustes.ptosparaganar) << "seed " << seed;
  for (int s : r.final.ganadores) EXPECT_EQ(p.puntuacionestot[s - 1], best) << "seed " << seed;
  // One winner means no tie; two or more, all holding the best total, mean a tie.
  EXPECT_EQ(r.final.empate, r.final.ganadores.size() > 1) << "seed " << seed;
  EXPECT_FALSE(r.final.mensaje.empty()) << "seed " << seed;
}

TEST_P(WholeGames, EveryCheckHoldsAndEveryGameEnds) {
  const lineup_case& c = GetParam();
  // One line-up serves all games of the case, while the random source and the runner are new for
  // each game.
  lineup t = make_lineup(c.players);
  const ajustes_partida a =
      ajustes_un_jugador(static_cast<unsigned>(c.players.size()), fuerza::dificil);
  for (int g = 0; g < c.games; ++g) {
    const std::uint64_t seed = c.first_seed + static_cast<std::uint64_t>(g);
    seeded_random rnd(seed);
    game_runner runner(a, t.seats, rnd, nullptr);
    const game_result r = runner.play(g + 1, t.names);
    // This comes before the other checks because a game stopped by a failure need not have a final
    // result.
    ASSERT_EQ(r.failure, "") << c.name << " seed " << seed;
    // Every card dealt to a hand is played: 36 plays a deal with 2 or 4 seats.
    ASSERT_EQ(r.turns, 36 * r.deals) << "seed " << seed;
    expect_result_agrees(runner.state(), r, seed);
  }
}

// The seed ranges do not overlap: the first case uses 1000 to 2499 and the next starts at 5000.
// Case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    LineUps, WholeGames,
    ::testing::Values(
        lineup_case{"dificil_facil", {Policy::dificil, Policy::facil}, 1500, 1000},
        lineup_case{"facil_facil", {Policy::facil, Policy::facil}, 1000, 5000},
        lineup_case{"random_dificil", {Policy::random, Policy::dificil}, 1000, 9000},
        lineup_case{"dificil_x4", {Policy::dificil, Policy::dificil, Policy::dificil,
                                   Policy::dificil}, 1000, 13000},
        lineup_case{"mixed_x4", {Policy::facil, Policy::dificil, Policy::random, Policy::facil},
                    1000, 17000},
        lineup_case{"random_x4", {Policy::random, Policy::random, Policy::random,
                                  Policy::random}, 1000, 21000}),
    [](const ::testing::TestParamInfo<lineup_case>& info) { return info.param.name; });

}  // namespace
}  // namespace escoba::sim
