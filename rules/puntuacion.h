#pragma once
// Counters and deal scoring. The recount keeps counters 0..3 of every seat
// from its pile; the deal score gives 1 point to every seat tied for the most
// cards, most coins, most sevens, 1 for the seven of coins, plus the escobas,
// and adds the deal's points to the game totals of the seats in play.

#include <array>

#include "rules/partida.h"

namespace escoba {

// Recounts cards, coins, sevens and the seven of coins of every pile.
void actualizapuntos(partida& p);

struct resultado_puntuacion {
  // Per seat, counters 0..3 that scored (shown highlighted).
  std::array<std::array<bool, 4>, 4> destacados{};
  std::array<int, 4> puntuacionesmano{};
  std::array<int, 4> puntuacionestot{};
};

// Scores the deal from the counters and adds it to the totals.
resultado_puntuacion actualizapuntos2(partida& p);

}  // namespace escoba
