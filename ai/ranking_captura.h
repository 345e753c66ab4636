#pragma once
// The capture ranking and the weak choice of the computer seats, over a
// non-empty list of capture records kept in capture-list order. Ranking: the
// last sweep; else the seven of coins; else sevens; else the most coins; else
// the most cards, ties broken by list position as each rule says. Weak choice:
// the last record that is not a sweep, or the first sweep when all are.

#include <cstddef>
#include <span>

#include "rules/posibilidades.h"

namespace escoba {

// A record sweeps when it takes `cartasescoba` table cards: the whole table
// before the hand card is put down (own capture), or the whole table but the
// card just put down (a claim, whose hand card already lies there).
int rankingcaptura(std::span<const posibles> candidatos, std::size_t cartasescoba);
int elecciondebil(std::span<const posibles> candidatos, std::size_t cartasescoba);

}  // namespace escoba
