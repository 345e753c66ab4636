#pragma once
// A computer seat's discard: which hand card to put down without capturing.
// Hard: keep the table below 5, else push it to 15 or more, else keep the
// sevens. Easy: now and then a card that could capture (counted in
// `numerofallos`, one counted miss a deal by the main path) or one that leaves
// the table in the sweep window (its total then between 5 and 14).

#include "rules/partida.h"
#include "rules/random_source.h"

namespace escoba {

// Index in the hand of `turno`; the turn has started (`posibilidades` built).
// May raise `numerofallos`.
int eligeposibilidad(partida& p, random_source& rnd);

}  // namespace escoba
