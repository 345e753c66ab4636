#pragma once
// A computer seat's turn: capture or discard. Hard seats capture whenever a
// capture is open; easy seats discard anyway when r > 0.8 (4 seats) or
// r > 0.9 (2 seats).

#include "rules/jugada.h"
#include "rules/partida.h"
#include "rules/random_source.h"

namespace escoba {

// The move of seat `turno`, to be played with `juegacarta`. Starts the turn's
// capture search if it has not run yet. May raise `numerofallos`.
jugada juegapc(partida& p, random_source& rnd);

}  // namespace escoba
