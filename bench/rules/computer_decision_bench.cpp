// One computer turn decision (`juegapc`, its capture search included) on
// random tables of 0 to 6 cards, for each strength and seat count.
#include <benchmark/benchmark.h>

#include "ai/juegapc.h"
#include "bench_tables.h"
#include "rules/ajustes.h"
#include "rules/baraja.h"

namespace escoba {
namespace {

// A state in mid-deal with seat 3 to play on the given table and hand.
partida turn_state(const bench_turn& t, unsigned seats, fuerza strength) {
  partida p = comienzapartida(ajustes_un_jugador(seats, strength));
  p.estado = fase::juego;
  p.turno = 3;
  p.cartaspuestas = t.table;
  p.cartaspc2 = t.hand;
  return p;
}

void BM_ComputerDecision(benchmark::State& state) {
  const fuerza strength = state.range(0) == 0 ? fuerza::facil : fuerza::dificil;
  const unsigned seats = static_cast<unsigned>(state.range(1));
  std::vector<partida> states;
  for (int n = 0; n <= 6; ++n)
    for (const bench_turn& t : random_turns(n, 64, 2 + n)) states.push_back(turn_state(t, seats, strength));
  seeded_random rnd(3);
  std::size_t i = 0;
  for (auto _ : state) {
    partida& p = states[i++ % states.size()];
    p.busquedahecha = false;  // the decision runs its own capture search
    p.numerofallos = 0;
    benchmark::DoNotOptimize(juegapc(p, rnd));
  }
}
BENCHMARK(BM_ComputerDecision)
    ->ArgNames({"dificil", "seats"})
    ->ArgsProduct({{0, 1}, {2, 4}});

}  // namespace
}  // namespace escoba
