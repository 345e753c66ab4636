/*
 * Picks a move or a claim with one draw over a numbered range, the plain choice first and the
 * captures after it.
 */
#include "random_player.h"

#include "rules/renuncio.h"

namespace escoba::sim {

jugada random_player::move(partida& p, random_source& rnd) {
  const int hand = static_cast<int>(p.jugador(p.turno).size());
  const int captures = static_cast<int>(p.posibilidades.size());
  const int choice = random_index(rnd, hand + captures);
  if (choice < hand) return {choice, 0};
  // With 3 hand cards and 2 captures, a choice of 4 reads capture 1.
  const posibles& c = p.posibilidades[choice - hand];
  return {c.indicemano, c.mesa};
}

posiciones_mesa random_player::claim(partida& p, random_source& rnd) {
  posiblesperdidas(p, missed_);
  if (missed_.empty()) return 0;
  const int choice = random_index(rnd, static_cast<int>(missed_.size()) + 1);
  return choice == 0 ? 0 : missed_[choice - 1].mesa;
}

}  // namespace escoba::sim
