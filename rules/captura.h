#pragma once
// A turn: its start (capture search), the check of a human's selection, and
// the play of a card with the capture check. A play that makes 15 captures
// (moved at once to the seat's pile, counters recounted); taking every table
// card, the played one included, is an escoba. A play that does not make 15
// is a discard; if the card had a capture open, the next seat may claim it
// (renuncio.h).

#include <cstdint>

#include "rules/fixed_vector.h"
#include "rules/jugada.h"
#include "rules/partida.h"

namespace escoba {

// What the cycle does after a play, a claim or opening escobas.
enum class siguiente_paso : std::uint8_t {
  turno,    // some hand holds a card: `comienzabaza1` (next seat)
  ronda,    // hands empty, deck not: `siguientemano`
  finbaza,  // hands and deck empty: `finbaza`
};

struct resultado_jugada {
  error_jugada error = error_jugada::ninguno;  // anything else: nothing changed
  int asiento = 0;          // seat that played
  cartas carta;             // the card played
  bool captura = false;
  bool escoba = false;
  bool anunciaescoba = false;  // escoba outside the opening state: "ESCOBA!!"
  // Cards that went to the pile: the played card, then the table cards in
  // table order; and their indexes in the table with the played card at its
  // end, descending (the order in which they leave it).
  fixed_vector<cartas, 9> tomadas;
  fixed_vector<std::uint8_t, 9> selecc;
  bool realinear = false;      // the table is to be laid out again, play goes on
  bool teniaposibilidades = false;  // the seat had a capture open at its turn
  int numperdidas = 0;         // captures the discarded card missed
  int reclamante = 0;          // seat that may claim them (0: none)
  siguiente_paso continuacion = siguiente_paso::turno;
};

// Starts the turn of `turno`: builds the combination lists and `posibilidades`.
void comienzabaza(partida& p);
// Passes the turn to the next seat and starts it.
void comienzabaza1(partida& p);

// Whether a selection may be thrown: a hand card alone (a discard) or with
// table cards that make 15. `no_suman_15` is shown as "LAS CARTAS NO SUMAN 15!!".
error_jugada compruebaseleccion(const partida& p, const jugada& j);

// Plays the hand card of `turno` with the chosen table cards and runs the
// capture check. `turno` is left on the seat that played.
resultado_jugada juegacarta(partida& p, const jugada& j);
// The same for a move that arrives from `asiento`: refused unless it is that
// seat's turn (a server's check of a peer's move).
resultado_jugada juegacarta(partida& p, int asiento, const jugada& j);

// Where the cycle goes from here (hands and deck only).
siguiente_paso continuacion(const partida& p);

// The opening state: every hand still full and the deck right after the
// opening table; an escoba then is an opening escoba, announced already.
bool estadoinicial(const partida& p);

}  // namespace escoba
