/*
 * Builds a fresh game state, maps seat numbers to the four hand fields and advances the turn,
 * leaving which seats are in play to the seat helpers.
 */
#include "rules/partida.h"

#include "rules/asientos.h"

namespace escoba {

bool partida::enjuego(int asiento) const { return asientoenjuego(ajustes.numjugadores, asiento); }

mano_cartas& partida::jugador(int n) {
  switch (n) {
    case 1: return cartasj1;
    case 2: return cartaspc1;
    case 3: return cartaspc2;
    default: return cartaspc3;
  }
}

const mano_cartas& partida::jugador(int n) const {
  // Sound only while the non-const overload just picks a reference and writes nothing.
  return const_cast<partida*>(this)->jugador(n);
}

bool partida::manosvacias() const {
  return cartasj1.empty() && cartaspc1.empty() && cartaspc2.empty() && cartaspc3.empty();
}

partida comienzapartida(const ajustes_partida& a) {
  partida p;
  p.ajustes = a;
  // Every count but 4 becomes 2, so settings asking for 3 seats start a two-seat game.
  if (p.ajustes.numjugadores != 4) p.ajustes.numjugadores = 2;
  p.turno = 1;
  return p;
}

void pasaturno(partida& p) { p.turno = siguienteasiento(p.ajustes.numjugadores, p.turno); }

}  // namespace escoba
