#pragma once
// The move made online for a player whose time ran out: one card of the hand
// put down without capturing, chosen uniformly at random (no strength, no
// sweep window, no capture list).

#include "rules/mesa.h"
#include "rules/random_source.h"

namespace escoba {

// Index in `mano` (not empty) of the card to put down. One draw.
int eligeposibilidadm(const mano_cartas& mano, random_source& rnd);

}  // namespace escoba
