#pragma once
// Who plays a seat in the simulator: its move on its turn and its renuncio
// claim against the seat before it. Both read the game as the rules left it;
// a move may update the state's own counters (the easy computer's misses).

#include <memory>

#include "rules/jugada.h"
#include "rules/partida.h"
#include "rules/random_source.h"
#include "sim_options.h"

namespace escoba::sim {

class seat_player {
 public:
  virtual ~seat_player() = default;
  // The move of seat `p.turno`, whose turn has started (capture list built).
  virtual jugada move(partida& p, random_source& rnd) = 0;
  // Asked after every discard by the seat before this one (for seat 1 only
  // when its turn comes next): the table cards this seat claims (the
  // discarded card among them), or 0 for no claim.
  virtual posiciones_mesa claim(partida& p, random_source& rnd) = 0;
};

std::unique_ptr<seat_player> make_seat_player(Policy policy);

}  // namespace escoba::sim
