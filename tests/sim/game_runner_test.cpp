// A player that breaks the rules stops the game with a failure that says who
// and where, instead of corrupting the state.
#include <gtest/gtest.h>

#include <functional>

#include "computer_player.h"
#include "game_runner.h"
#include "random_player.h"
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

// Claims follow the table's rules: a computer seat may claim against the play
// that ends a deal, seat 1 never, for its claim waits for a turn of its own.
TEST(GameRunner, SeatOneIsNeverAskedToClaimAgainstTheLastPlayOfADeal) {
  // Plays at random and notes when it is asked to claim with the deal over.
  class witness final : public seat_player {
   public:
    int asked = 0;
    int asked_at_deal_end = 0;
    jugada move(partida& p, random_source& rnd) override { return random_.move(p, rnd); }
    posiciones_mesa claim(partida& p, random_source& rnd) override {
      ++asked;
      if (p.manosvacias() && p.barajacartas.empty()) ++asked_at_deal_end;
      return random_.claim(p, rnd);
    }

   private:
    random_player random_;
  };
  for (int seats : {2, 4}) {
    std::array<witness, 4> w;
    std::array<seat_player*, 4> players{&w[0], nullptr, &w[2], nullptr};
    if (seats == 4) players = {&w[0], &w[1], &w[2], &w[3]};
    const std::vector<std::string> names(static_cast<std::size_t>(seats), "random");
    seeded_random rnd(11);
    for (int game = 1; game <= 40; ++game) {
      game_runner runner(ajustes_un_jugador(seats, fuerza::dificil), players, rnd, nullptr);
      ASSERT_EQ(runner.play(game, names).failure, "") << seats << " seats, game " << game;
    }
    EXPECT_GT(w[0].asked, 0) << seats;
    EXPECT_EQ(w[0].asked_at_deal_end, 0) << seats;
    const int others_at_deal_end = w[1].asked_at_deal_end + w[2].asked_at_deal_end + w[3].asked_at_deal_end;
    EXPECT_GT(others_at_deal_end, 0) << seats;
  }
}

}  // namespace
}  // namespace escoba::sim
