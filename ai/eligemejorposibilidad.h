#pragma once
// A computer seat's own capture: the capture ranking, or for an easy seat
// sometimes the weak choice (r > 0.5 with 4 seats, r > 0.6 with 2).

#include "rules/jugada.h"
#include "rules/partida.h"
#include "rules/random_source.h"

namespace escoba {

// Chooses among `posibilidades` of `turno` (not empty; the turn has started).
// One draw.
jugada eligemejorposibilidad(const partida& p, random_source& rnd);

}  // namespace escoba
