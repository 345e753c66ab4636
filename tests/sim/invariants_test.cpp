// The simulator's checks catch each kind of broken state, and pass sound ones.
#include <gtest/gtest.h>

#include <functional>

#include "invariants.h"
#include "rules/ajustes.h"
#include "rules/reparto.h"

namespace escoba::sim {
namespace {

// A deal just started: all 40 cards in the deck.
partida fresh_deal() {
  partida p = comienzapartida(ajustes_un_jugador(2, fuerza::dificil));
  manos(p);
  return p;
}

// A swept deal: the deck shared out between the piles of seats 1 and 3.
partida swept_deal() {
  partida p = fresh_deal();
  for (std::size_t i = 0; i < p.barajacartas.size(); ++i)
    p.cartasganadas[i % 3 == 0 ? 0 : 2].push_back(p.barajacartas[i]);
  p.barajacartas.clear();
  return p;
}

struct fault_case {
  const char* name;
  std::function<partida()> make;
  std::function<std::string(const partida&)> check;
  const char* says;  // part of the failure text; "" when the check must pass
};

const fault_case kFaults[] = {
    {"fresh deck", fresh_deal, check_cards_placed, ""},
    {"card on the table and in the deck",
     [] { partida p = fresh_deal(); p.cartaspuestas.push_back(p.barajacartas[5]); return p; },
     check_cards_placed, "card 6 twice"},
    {"card in two hands",
     [] {
       partida p = fresh_deal();
       p.cartasj1.push_back(cartas(40));
       p.cartaspc2.push_back(cartas(40));
       p.barajacartas.pop_back();
       return p;
     },
     check_cards_placed, "card 40 twice"},
    {"card lost",
     [] { partida p = fresh_deal(); p.barajacartas.erase_at(10); return p; },
     check_cards_placed, "nowhere"},
    {"no card in a hand",
     [] { partida p = fresh_deal(); p.cartaspc1.push_back(cartas()); return p; },
     check_cards_placed, "numbered 0"},
    {"sound sweep", swept_deal, check_swept, ""},
    {"card left on the table",
     [] {
       partida p = swept_deal();
       p.cartaspuestas.push_back(p.cartasganadas[2].back());
       p.cartasganadas[2].pop_back();
       return p;
     },
     check_swept, "outside the piles"},
    {"card missing from the piles",
     [] { partida p = swept_deal(); p.cartasganadas[0].pop_back(); return p; },
     check_swept, "39 cards"},
    {"same card in two piles",
     [] {
       partida p = swept_deal();
       p.cartasganadas[0].back() = p.cartasganadas[2].front();
       return p;
     },
     check_swept, "twice"},
};

TEST(Invariants, CatchBrokenCardPlaces) {
  for (const fault_case& c : kFaults) {
    const std::string failure = c.check(c.make());
    if (std::string(c.says).empty())
      EXPECT_EQ(failure, "") << c.name;
    else
      EXPECT_NE(failure.find(c.says), std::string::npos) << c.name << ": " << failure;
  }
}

TEST(Invariants, TotalsMustEqualTheDealPoints) {
  partida p = fresh_deal();
  p.puntuacionestot = {12, 0, 9, 0};
  EXPECT_EQ(check_totals(p, {12, 0, 9, 0}), "");
  EXPECT_NE(check_totals(p, {12, 0, 8, 0}).find("seat 3 total 9"), std::string::npos);
}

TEST(Invariants, CapturesMustMakeFifteen) {
  struct capture_case {
    std::vector<int> cards;
    bool holds;
  };
  const capture_case cases[] = {
      {{5, 10}, true},           // 5 and rey
      {{3, 1, 11, 21, 31, 2, 12, 22, 32}, true},  // a 3 with four 1s and four 2s
      {{5, 9}, false},           // 5 and caballo: 14
      {{7, 18}, true},           // 7 of oros and sota de copas
      {{7, 19}, false},          // 16
      {{15}, false},             // one card alone is no capture
  };
  for (const capture_case& c : cases) {
    std::vector<cartas> cards;
    for (int n : c.cards) cards.emplace_back(n);
    EXPECT_EQ(check_capture(cards, "a capture").empty(), c.holds) << c.cards.size();
  }
}

}  // namespace
}  // namespace escoba::sim
