#pragma once
// Renuncio: the seat after one that discarded a card that had a capture open
// claims it; the played card and the table cards that made 15 with it go to
// the claimant's pile as its own capture (an escoba when they are the whole
// table). The claim is open from the discard until the next card is played,
// and a claim uses it up.

#include <vector>

#include "rules/captura.h"
#include "rules/jugada.h"
#include "rules/partida.h"

namespace escoba {

struct derecho_renuncio {
  int contra = 0;      // seat that discarded (0: no right open)
  int reclamante = 0;  // seat that may claim
};

// The claim open now, if any (it may still be that the card missed nothing).
derecho_renuncio renuncio_abierto(const partida& p);

// The captures that the card just put down (the last table card) missed, as
// capture records with that card first, in the order the capture list of its
// turn held them. Their `mesa` holds positions in the current table, the card
// put down included, ready for `renuncia`. Computed from the table, so it
// holds whichever seat's turn it is now.
void posiblesperdidas(const partida& p, std::vector<posibles>& out);

// Whether `reclamante` may claim these table cards: a right open for it, the
// last table card among them, and a sum of exactly 15.
error_jugada compruebarenuncio(const partida& p, int reclamante, posiciones_mesa mesa);

struct resultado_renuncio {
  error_jugada error = error_jugada::ninguno;  // anything else: nothing changed
  int reclamante = 0;
  int contra = 0;
  bool escoba = false;
  const char* banner = nullptr;  // "RENUNCIO Y ESCOBA!!" or "RENUNCIO!!"
  fixed_vector<cartas, 9> tomadas;         // claimed cards in table order
  fixed_vector<std::uint8_t, 9> selecc;    // their table indexes, descending
  bool realinear = false;  // cards remain and play goes on: lay the table out again
  // The claimant is the seat to play: its turn opens again (`comienzabaza`).
  // Otherwise play goes on by `continuacion` (next turn is the claimant's).
  bool reabreturno = false;
  siguiente_paso continuacion = siguiente_paso::turno;
};

// Carries out a claim: cards to the claimant's pile, last capturer, escoba.
resultado_renuncio renuncia(partida& p, int reclamante, posiciones_mesa mesa);

}  // namespace escoba
