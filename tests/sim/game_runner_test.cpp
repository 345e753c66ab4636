// A player that breaks the rules stops the game with a failure that says who
// and where, instead of corrupting the state.
#include <gtest/gtest.h>

#include <functional>

#include "computer_player.h"
#include "game_runner.h"
#include "rules/ajustes.h"

namespace escoba::sim {
namespace {

// Plays like a hard computer until told to break a rule.
class rule_breaker final : public seat_player {
 public:
  std::function<jugada(partida&, jugada)> bad_move = [](partida&, jugada j) { return j; };
  std::function<posiciones_mesa(const partida&)> bad_claim;

  jugada move(partida& p, random_source& rnd) override { return bad_move(p, honest_.move(p, rnd)); }
  posiciones_mesa claim(partida& p, random_source& rnd) override {
    return bad_claim ? bad_claim(p) : honest_.claim(p, rnd);
  }

 private:
  computer_player honest_{fuerza::dificil};
};

struct breach_case {
  const char* name;
  std::function<void(rule_breaker&)> arm;
  const char* says;
};

const breach_case kBreaches[] = {
    {"a hand card that is not there",
     [](rule_breaker& b) { b.bad_move = [](partida&, jugada) { return jugada{5, 0}; }; },
     "seat 1 made a move the rules refused"},
    {"a capture that does not make 15",
     [](rule_breaker& b) {
       b.bad_move = [](partida& p, jugada j) {
         return p.cartaspuestas.empty() ? j : jugada{0, ~posiciones_mesa{0} >> 60};
       };
     },
     "seat 1 made a move the rules refused"},
    {"a claim without the card just played",
     [](rule_breaker& b) { b.bad_claim = [](const partida&) { return posiciones_mesa{1}; }; },
     "seat 1 made a claim the rules refused"},
};

TEST(GameRunner, StopsAtTheFirstBrokenRule) {
  for (const breach_case& c : kBreaches) {
    rule_breaker breaker;
    c.arm(breaker);
    // Seat 3 always discards its first card, so seat 1 is soon asked to claim.
    rule_breaker discarder;
    discarder.bad_move = [](partida&, jugada) { return jugada{0, 0}; };
    const std::vector<std::string> names{"breaker", "discarder"};
    seeded_random rnd(4);
    game_runner runner(ajustes_un_jugador(2, fuerza::dificil), {&breaker, nullptr, &discarder, nullptr},
                       rnd, nullptr);
    const game_result r = runner.play(1, names);
    EXPECT_NE(r.failure.find(c.says), std::string::npos) << c.name << ": " << r.failure;
    EXPECT_NE(r.failure.find("deal 1"), std::string::npos) << c.name << ": " << r.failure;
  }
}

}  // namespace
}  // namespace escoba::sim
