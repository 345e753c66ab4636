/*
 * Takes the table cards named by a bit mask off the table into a seat's pile, or adds up their
 * values.
 */
#include "rules/amonton.h"

#include <bit>

namespace escoba {

cartas_movidas cartasamonton(partida& p, int asiento, posiciones_mesa mesa) {
  cartas_movidas m;
  lista_cartas& t = p.cartaspuestas;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (mesa & bit_mesa(static_cast<int>(i))) m.tomadas.push_back(t[i]);
  for (int i = static_cast<int>(t.size()) - 1; i >= 0; --i) {
    if (!(mesa & bit_mesa(i))) continue;
    m.selecc.push_back(static_cast<std::uint8_t>(i));
    p.cartasganadas[asiento - 1].push_back(t[i]);
    t.erase_at(i);
  }
  // Captures found earlier refer to the old table, so the search must run again.
  p.busquedahecha = false;
  return m;
}

int sumamesa(const lista_cartas& cartaspuestas, posiciones_mesa mesa) {
  int s = 0;
  while (mesa != 0) {
    const int i = std::countr_zero(mesa);
    s += cartaspuestas.at(i).valor;
    // Clears the lowest set bit, so 0b1010 becomes 0b1000 and the loop ends after the last chosen
    // card.
    mesa &= mesa - 1;
  }
  return s;
}

}  // namespace escoba
