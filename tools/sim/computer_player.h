#pragma once
// A computer seat of either strength, as the single-player table plays it:
// its turn by `juegapc` and its claims by `reclamacionpc`. The computer's
// choices read the strength from the game's settings, so each call runs with
// this seat's strength in them and puts the game's own back afterwards.

#include <vector>

#include "rules/ajustes.h"
#include "seat_player.h"

namespace escoba::sim {

class computer_player final : public seat_player {
 public:
  explicit computer_player(fuerza strength) : strength_(strength) {}
  jugada move(partida& p, random_source& rnd) override;
  posiciones_mesa claim(partida& p, random_source& rnd) override;

 private:
  fuerza strength_;
  std::vector<posibles> missed_;
};

}  // namespace escoba::sim
