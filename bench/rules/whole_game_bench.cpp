// Whole games as escoba-sim plays them (computer decisions, claims, scoring
// and the invariant checks, no log), with the throughput in turns a second.
#include <benchmark/benchmark.h>

#include "game_runner.h"
#include "rules/ajustes.h"
#include "simulation.h"

namespace escoba::sim {
namespace {

void BM_WholeGame(benchmark::State& state) {
  const std::vector<Policy> players =
      state.range(0) == 2
          ? std::vector<Policy>{Policy::dificil, Policy::facil}
          : std::vector<Policy>{Policy::dificil, Policy::facil, Policy::dificil, Policy::facil};
  lineup l = make_lineup(players);
  const ajustes_partida a = ajustes_un_jugador(static_cast<unsigned>(players.size()), fuerza::dificil);
  std::uint64_t seed = 1;
  std::int64_t turns = 0;
  for (auto _ : state) {
    seeded_random rnd(seed++);
    game_runner runner(a, l.seats, rnd, nullptr);
    const game_result r = runner.play(1, l.names);
    if (!r.failure.empty()) state.SkipWithError(r.failure.c_str());
    turns += r.turns;
  }
  state.counters["turns/s"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
  state.counters["turns/game"] =
      benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeGame)->ArgName("seats")->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace escoba::sim
