#pragma once
// A computer seat's renuncio claim against the seat before it: entered after
// a discard by a seat that had a capture open. A hard seat claims every missed
// capture; an easy one only when its draw r is not above 0.6. With several
// missed captures `eligemejorperdida` picks one.

#include <optional>
#include <span>
#include <vector>

#include "rules/partida.h"
#include "rules/random_source.h"

namespace escoba {

// Index into `perdidas` (the missed captures, in list order) of the one to
// claim: the capture ranking, or for an easy seat with r2 > 0.6 the weak
// choice. One draw.
int eligemejorperdida(const partida& p, std::span<const posibles> perdidas, random_source& rnd);

// The table cards to claim now, or none. Draws only when the claim step is
// entered (the last card was a discard by a seat with a capture open).
// `perdidas` receives the captures that card missed.
std::optional<posiciones_mesa> reclamacionpc(const partida& p, random_source& rnd,
                                             std::vector<posibles>& perdidas);

}  // namespace escoba
