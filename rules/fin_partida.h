#pragma once
// End-of-game decision after a deal is scored. The game is over when a seat in
// play reaches `ptosparaganar`; the highest total wins, whether or not it was
// first to get there; equal highest totals end the game drawn.

#include <string>

#include "rules/fixed_vector.h"
#include "rules/partida.h"

namespace escoba {

struct resultado_partida {
  bool terminada = false;
  bool empate = false;
  fixed_vector<int, 4> ganadores;  // the winning seat, or the tied seats ascending
  bool hasganado = false;          // seat 1 won
  std::string mensaje;             // winner or tie message; empty if not over
};

// Whether the totals end the game.
bool partidaterminada(const partida& p);

// The decision and its message for these totals (the state is not changed).
resultado_partida resultadofinal(const partida& p);

// The score table step: misses reset, end of game decided (`estado` becomes
// `terminada` and `hasganado` is set when it is over).
resultado_partida muestratabladef(partida& p);

}  // namespace escoba
