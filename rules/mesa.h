#pragma once
// The card lists of a deal: a hand holds at most 3 cards; the table
// `cartaspuestas`, a pile and the deck at most 40. Table cards keep their order
// of arrival, so the last one is always the card played most recently.

#include <cstdint>

#include "rules/carta.h"
#include "rules/fixed_vector.h"

namespace escoba {

using mano_cartas = fixed_vector<cartas, 3>;
using lista_cartas = fixed_vector<cartas, kCartasBaraja>;

// A set of table positions, bit i for position i of `cartaspuestas`.
using posiciones_mesa = std::uint64_t;

constexpr posiciones_mesa bit_mesa(int i) { return posiciones_mesa{1} << i; }

// Sum of `valor` over the listed cards.
template <class Lista>
constexpr int suma_valores(const Lista& l) {
  int s = 0;
  for (const cartas& c : l) s += c.valor;
  return s;
}

}  // namespace escoba
