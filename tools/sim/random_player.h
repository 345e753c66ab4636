#pragma once
// A uniformly random legal player: on its turn any hand card put down alone
// or any capture open to it, each with the same chance; as claimant no claim
// or any of the missed captures, each with the same chance.

#include <vector>

#include "seat_player.h"

namespace escoba::sim {

class random_player final : public seat_player {
 public:
  jugada move(partida& p, random_source& rnd) override;
  posiciones_mesa claim(partida& p, random_source& rnd) override;

 private:
  std::vector<posibles> missed_;
};

}  // namespace escoba::sim
