#pragma once
// Moving taken table cards to a seat's pile: highest table index first, so
// the lower indexes stay valid while cards leave; the others keep their order.

#include <cstdint>

#include "rules/fixed_vector.h"
#include "rules/partida.h"

namespace escoba {

struct cartas_movidas {
  fixed_vector<cartas, 9> tomadas;         // in table order
  fixed_vector<std::uint8_t, 9> selecc;    // their table indexes, descending
};

// A group that makes 15 never holds more than nine cards, so `mesa` has at
// most nine positions; more is a programming error and aborts.
cartas_movidas cartasamonton(partida& p, int asiento, posiciones_mesa mesa);

// Whether the positions lie inside a table of `n` cards.
constexpr bool dentrodemesa(posiciones_mesa mesa, std::size_t n) {
  return n >= 64 || (mesa >> n) == 0;
}

// Sum of `valor` of the table cards at these positions.
int sumamesa(const lista_cartas& cartaspuestas, posiciones_mesa mesa);

}  // namespace escoba
