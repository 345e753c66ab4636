/*
 * Refills the deck in number order and draws at random indexes, so the same sequence of indexes
 * deals the same cards.
 */
#include "rules/baraja.h"

namespace escoba {

void llenabaraja(baraja& b) {
  b.clear();
  for (int n = 1; n <= kCartasBaraja; ++n) b.push_back(cartas(n));
}

cartas sacacarta(baraja& b, random_source& rnd) {
  if (b.empty()) fail_fast("card drawn from an empty deck");
  const int i = random_index(rnd, static_cast<int>(b.size()));
  const cartas c = b[i];
  b.erase_at(i);
  return c;
}

}  // namespace escoba
