#pragma once
// A move as the caller states it: the hand card of the seat to play and the
// table cards it takes (none for a discard); for a renuncio claim only the
// table cards. Table positions are those of `cartaspuestas` when the move is
// made, before the played card is put down.

#include <cstdint>

#include "rules/mesa.h"

namespace escoba {

struct jugada {
  int cartasel = -1;          // index of the hand card in the hand of `turno`
  posiciones_mesa mesa = 0;   // table cards taken with it
};

// Why a move or a claim is refused; the state is then unchanged.
enum class error_jugada : std::uint8_t {
  ninguno,
  fuera_de_fase,       // no turn is being played (dealing, deal over, game over)
  fuera_de_turno,      // the seat is not the one to play
  carta_invalida,      // no such card in the hand
  mesa_invalida,       // a table position outside the table
  no_suman_15,         // more than the hand card selected and the sum is not 15
  sin_renuncio,        // no discard open to a claim by this seat
  sin_carta_jugada,    // the claim leaves out the card just played
};

}  // namespace escoba
