/*
 * Deals each benchmark turn from its own newly filled deck, with one generator running on through
 * all of them.
 */
#include "bench_tables.h"

#include "rules/baraja.h"

namespace escoba {

std::vector<bench_turn> random_turns(int table_cards, int count, std::uint64_t seed) {
  seeded_random rnd(seed);
  std::vector<bench_turn> turns(static_cast<std::size_t>(count));
  for (bench_turn& t : turns) {
    baraja deck;
    llenabaraja(deck);
    // The table draws before the hand; swapping these loops would change the turns a given seed
    // yields.
    for (int i = 0; i < table_cards; ++i) t.table.push_back(sacacarta(deck, rnd));
    for (int i = 0; i < 3; ++i) t.hand.push_back(sacacarta(deck, rnd));
  }
  return turns;
}

}  // namespace escoba
