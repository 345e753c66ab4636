#pragma once
// The deck `barajacartas`: the cards not yet dealt in this deal, refilled in
// order 1..40 at the start of every deal. There is no shuffle: each card that
// leaves is taken at a random index floor(r * length).

#include "rules/carta.h"
#include "rules/fixed_vector.h"
#include "rules/random_source.h"

namespace escoba {

using baraja = fixed_vector<cartas, kCartasBaraja>;

// Empties the deck and puts cards 1..40 back in order.
void llenabaraja(baraja& b);
// Takes the card at a random index out of a non-empty deck.
cartas sacacarta(baraja& b, random_source& rnd);

}  // namespace escoba
