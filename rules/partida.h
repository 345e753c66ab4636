#pragma once
// The game-state record of an Escoba game: a plain copyable value that the
// step operations (reparto.h, apertura.h, captura.h, renuncio.h,
// puntuacion.h, fin_baza.h, fin_partida.h) change one step at a time, so a
// timed flow can pace them, a simulator can run them back to back and a
// server can validate moves with the same code.
//
// Rules: 40-card Spanish deck, 2 seats (1 and 3) or 4 seats each for itself,
// 3 cards a seat a round, 4 opening table cards; a capture is one hand card
// and table cards adding up to 15 with it; taking the whole table is an
// escoba; opening tables of 15 (one escoba) or 30 in two pairs (two escobas)
// go to the postre; a missed capture may be claimed (renuncio) by the next
// seat; at the end of a deal the last capturer takes the table, and a point
// each goes to most cards, most coins, most sevens, the seven of coins, and
// per escoba; ties share the point; a game ends at `ptosparaganar`.
//
// Deliberate choices:
// - `renunciable` is set by every play (true for a discard, false for a
//   capture), not only by the computer's; only the seat after the one that
//   played may use it, so for the single-player table this is the same.
// - A claim uses up the right: once the missed card is in the claimant's
//   pile no second claim can be made against that play.
// - Cards left at the sweep when no seat has captured yet in the game go to
//   the postre (the seat that played last).
// - The next deal's mano is the seat after the current mano.
// - The selection flags and borders of the cards belong to the display; here
//   a move is a `jugada` record.

#include <array>
#include <vector>

#include "rules/ajustes.h"
#include "rules/baraja.h"
#include "rules/mesa.h"
#include "rules/posibilidades.h"

namespace escoba {

// Where the game stands; each step operation checks it.
enum class fase : std::uint8_t {
  sin_empezar,  // before the first deal
  reparto,      // a deal has started: hands, opening table, opening escobas
  juego,        // turns are being played
  fin_baza,     // the deal was swept and scored
  terminada,    // the game is over
};

// Indexes of the five counters of a seat in `puntuaciones`.
enum contador : int { kCartas = 0, kOros = 1, kSietes = 2, kSieteOros = 3, kEscobas = 4 };

using contadores = std::array<int, 5>;

struct partida {
  ajustes_partida ajustes;
  fase estado = fase::sin_empezar;

  int turno = 1;           // seat to play; while dealing, the seat being dealt to
  int mano = 1;            // seat that is dealt first and plays first this deal
  int postre = 0;          // seat that is dealt last and plays last (0 = unset)
  int numbaza = 1;         // round of the deal; round 1 deals the opening table
  int ultimoganador = -1;  // seat index (seat - 1) of the last capture, -1 unset
  int ultimojugador = 0;   // seat that put the last card on the table (0 = none)
  bool renunciable = false;  // the last card played was a discard
  bool teniaposibilidades = false;  // ... and its seat had a capture open at its turn
  int numerofallos = 0;    // counted misses of an easy computer seat this deal
  bool hasganado = false;  // seat 1 won the game just ended

  baraja barajacartas;
  mano_cartas cartasj1, cartaspc1, cartaspc2, cartaspc3;  // hands of seats 1..4
  lista_cartas cartaspuestas;                             // the table, in order of arrival
  std::array<lista_cartas, 4> cartasganadas;              // piles, index seat - 1

  std::array<contadores, 4> puntuaciones{};  // per seat: the five counters of this deal
  std::array<int, 4> puntuacionesmano{};     // per seat: points of the deal just scored
  std::array<int, 4> puntuacionestot{};      // per seat: running game total

  combinaciones combis;                 // combinacion1..9 for the table of this turn
  std::vector<posibles> posibilidades;  // captures open to `turno` this turn
  bool busquedahecha = false;           // posibilidades matches the table and hand

  unsigned numjugadores() const { return ajustes.numjugadores; }
  bool enjuego(int asiento) const;
  // The hand of seat n: 1 cartasj1, 2 cartaspc1, 3 cartaspc2, any other cartaspc3.
  mano_cartas& jugador(int n);
  const mano_cartas& jugador(int n) const;
  bool manosvacias() const;  // no hand holds a card
};

// A new game with these settings: totals at zero, seat 1 will be mano.
partida comienzapartida(const ajustes_partida& a);

// Moves `turno` to the next seat in play.
void pasaturno(partida& p);

}  // namespace escoba
