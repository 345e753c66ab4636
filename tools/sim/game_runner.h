#pragma once
// Plays one whole game, every deal to the end of the game, with the rules'
// step operations and the seats' players, and checks what must hold as it
// goes (invariants.h). Every seat claims a renuncio right after the play it
// is entitled to claim, with the table's one limit: seat 1 claims on its own
// turn, so never against the play that ends a deal.

#include <array>
#include <span>
#include <string>

#include "gamelog/game_event_sink.h"
#include "rules/captura.h"
#include "rules/fin_partida.h"
#include "rules/partida.h"
#include "rules/random_source.h"
#include "seat_player.h"

namespace escoba::sim {

struct game_result {
  resultado_partida final;  // winner or tie and its message
  int deals = 0;
  int turns = 0;            // cards played from a hand
  int escobas = 0;          // opening escobas, escobas of plays and of claims
  int claims = 0;           // renuncio claims carried out
  std::string failure;      // the check that broke; empty when every check held
};

class game_runner {
 public:
  // seats[s - 1] plays seat s; only the seats in play are asked. `sink` may be
  // null; `players` names the seats in play for the game event.
  game_runner(const ajustes_partida& a, std::array<seat_player*, 4> seats, random_source& rnd,
              game_event_sink* sink);

  game_result play(int game_number, std::span<const std::string> players);
  const partida& state() const { return p_; }

 private:
  bool play_deal();
  bool deal_round(bool first);
  bool open_table();
  bool play_turn(siguiente_paso& next);
  bool claim_after(siguiente_paso& next);
  bool sweep_and_score();
  bool check(std::string failure);

  partida p_;
  std::array<seat_player*, 4> seats_;
  random_source& rnd_;
  game_event_sink* sink_;
  std::array<int, 4> points_so_far_{};
  game_result result_;
};

}  // namespace escoba::sim
