/*
 * Checks how the cards won in a deal become counters and then points. The piles and the escobas
 * are put into a game, actualizapuntos counts the piles, and actualizapuntos2 then gives the
 * points and adds them to the totals of the seats in play. Tied seats both get the point for cards
 * or sevens, and the seven of coins and each escoba are worth one more.
 */
#include <gtest/gtest.h>

#include "rules/puntuacion.h"
#include "tests/rules/escena.h"

namespace escoba {
namespace {

struct caso_puntos {
  const char* nombre;
  unsigned numjugadores;
  std::array<std::vector<int>, 4> pilas;
  std::array<int, 4> escobas;
  // In order: cards, coins, sevens, seven of coins, escobas.
  std::array<contadores, 4> contadores_;
  std::array<int, 4> puntos;
};

std::vector<int> rango(int desde, int hasta) {
  std::vector<int> v;
  for (int n = desde; n <= hasta; ++n) v.push_back(n);
  return v;
}

// a is taken by value, so the joined list is built on a copy and calls can be nested.
std::vector<int> junta(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Puntuacion, DealPointsWithTies) {
  // In the first row seat 1 gets 4: cards (tied at 20), coins, sevens (tied at 2) and the seven of
  // coins. Seat 3 gets 2 from the two ties.
  const caso_puntos casos[] = {
      // 20 cards each: both take the cards point; seat 1 has the coins, seat 3 the sevens.
      {"20 y 20 cartas", 2, {rango(1, 20), {}, rango(21, 40), {}}, {0, 0, 0, 0},
       {contadores{20, 10, 2, 1, 0}, {}, contadores{20, 0, 2, 0, 0}, {}}, {4, 0, 2, 0}},
      // One suit each: cards, coins?, sevens tied by all four.
      {"cuatro con un siete cada uno", 4, {rango(1, 10), rango(11, 20), rango(21, 30), rango(31, 40)},
       {0, 1, 0, 0},
       {contadores{10, 10, 1, 1, 0}, contadores{10, 0, 1, 0, 1}, contadores{10, 0, 1, 0, 0},
        contadores{10, 0, 1, 0, 0}},
       {4, 3, 2, 2}},
      // The seven of coins counts as a coin and a seven.
      {"el siete de oros", 2, {junta({7}, rango(11, 30)), {}, junta(rango(1, 6), junta(rango(8, 10), rango(31, 40))), {}},
       {3, 0, 0, 0},
       {contadores{21, 1, 3, 1, 3}, {}, contadores{19, 9, 1, 0, 0}, {}}, {6, 0, 1, 0}},
  };
  for (const caso_puntos& c : casos) {
    prueba::escena e;
    e.numjugadores = c.numjugadores;
    partida p = prueba::monta(e);
    for (int s = 0; s < 4; ++s) {
      for (int n : c.pilas[s]) p.cartasganadas[s].push_back(cartas(n));
      p.puntuaciones[s][kEscobas] = c.escobas[s];
    }
    p.puntuacionestot = {5, 0, 7, 1};
    actualizapuntos(p);
    EXPECT_EQ(p.puntuaciones, c.contadores_) << c.nombre;
    const resultado_puntuacion r = actualizapuntos2(p);
    EXPECT_EQ(r.puntuacionesmano, c.puntos) << c.nombre;
    for (int s = 0; s < 4; ++s) {
      // A seat out of play keeps its earlier total. In the first row seat 1 goes from 5 to 9 and
      // seat 3 from 7 to 9, while seat 4 stays at 1.
      const int esperado = p.enjuego(s + 1) ? (std::array<int, 4>{5, 0, 7, 1}[s] + c.puntos[s])
                                            : std::array<int, 4>{5, 0, 7, 1}[s];
      EXPECT_EQ(r.puntuacionestot[s], esperado) << c.nombre << " seat " << s + 1;
      const auto& d = r.destacados[s];
      // The four entries of d are the points other than escobas, so the sum has to add these, and
      // just for seats in play.
      EXPECT_EQ(d[0] + d[1] + d[2] + d[3] + c.escobas[s] * p.enjuego(s + 1), c.puntos[s])
          << c.nombre;
    }
  }
}

TEST(Puntuacion, RecountKeepsEscobasAndOnlySetsTheSevenOfCoins) {
  prueba::escena e;
  partida p = prueba::monta(e);
  p.puntuaciones[0][kEscobas] = 2;
  p.cartasganadas[0].push_back(cartas(7));
  actualizapuntos(p);
  EXPECT_EQ(p.puntuaciones[0], (contadores{1, 1, 1, 1, 2}));
  p.cartasganadas[0].push_back(cartas(17));
  actualizapuntos(p);
  // Card 17 is a seven but not a coin. Two cards, and not three, show that the recount starts
  // again from the pile, while the 2 escobas are kept.
  EXPECT_EQ(p.puntuaciones[0], (contadores{2, 1, 2, 1, 2}));
}

}  // namespace
}  // namespace escoba
