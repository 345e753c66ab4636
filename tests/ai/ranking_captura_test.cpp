/*
 * Runs a table of capture lists through the two choosers and compares the index each returns. Each
 * row becomes a list of posibles through prueba::registro, and the same list and table size go to
 * rankingcaptura, the strong choice, and elecciondebil, the weak one. Together the rows pin the
 * priorities: a sweep first, then the seven of oros, the number of sevens, the coins and last the
 * number of cards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ai/ranking_captura.h"
#include "tests/rules/escena.h"

namespace escoba {
namespace {

struct caso_ranking {
  const char* nombre;
  std::vector<std::vector<int>> candidatos;  // hand card first, list order
  // Cards on the table. A candidate sweeps when it holds one card more than this, its hand card
  // included: with 2, {25, 16, 34} sweeps and {7, 18} does not.
  std::size_t cartasescoba;
  int ranking;
  // Index expected from elecciondebil: the last candidate that does not sweep, or 0 in the row
  // where both sweep.
  int debil;
};

TEST(RankingCaptura, RankingAndWeakChoice) {
  // Card n: suit (n - 1) / 10, oros are 1..10; 7 is the seven of oros.
  const caso_ranking casos[] = {
      {"mismo tamano, sin sietes ni oros: la mano anterior", {{25, 30}, {35, 20}}, 3, 0, 1},
      {"la escoba antes que el siete de oros", {{7, 18}, {25, 16, 34}}, 2, 1, 0},
      {"varias escobas: la ultima; debil: la primera", {{25, 30}, {35, 20}}, 1, 1, 0},
      {"siete de oros en una sola", {{25, 30}, {7, 18}, {24, 21, 30}}, 3, 1, 2},
      {"siete de oros con otro siete, aunque antes", {{17, 7, 21}, {7, 5, 3}}, 3, 0, 1},
      {"siete de oros: el primero con mas oros", {{7, 18}, {7, 5, 13}, {7, 4, 14}}, 3, 1, 2},
      {"dos sietes: el ultimo", {{17, 27, 21}, {27, 37, 31}, {17, 8}}, 3, 1, 2},
      {"un solo registro con siete", {{5, 10}, {17, 18}}, 3, 1, 1},
      {"un siete cada uno y oros: el primero con mas oros", {{17, 8}, {27, 2, 6}, {37, 3, 15}},
       3, 1, 2},
      {"un siete cada uno sin oros: el primero con mas cartas",
       {{17, 18}, {27, 12, 16}, {37, 13, 15}}, 3, 1, 2},
      {"oros: uno con el maximo", {{25, 30}, {5, 30}, {15, 20}}, 3, 1, 2},
      {"oros: varios con el maximo, el de mas cartas", {{5, 30}, {4, 21, 30}, {6, 19}}, 3, 1, 2},
      {"sin sietes ni oros: el primero mas grande", {{25, 30}, {24, 21, 30}, {23, 22, 30}}, 3, 1,
       2},
      {"siete de oros, dos con dos sietes: el ultimo", {{7, 8}, {17, 7, 1}, {27, 7, 1}}, 3, 2, 2},
      {"oros: empate en oros y en cartas, el primero",
       {{5, 30}, {6, 19}, {4, 21, 30}, {3, 22, 30}}, 3, 2, 3},
      {"un siete cada uno: los oros mandan sobre el tamano", {{17, 8}, {27, 12, 16}}, 3, 0, 1},
      {"los sietes antes que los oros", {{5, 30}, {4, 1, 30}, {27, 28}}, 3, 2, 2},
      {"debil: la ultima que no barre aunque haya escobas detras",
       {{25, 30}, {35, 20}, {24, 21, 30}}, 2, 2, 1},
  };
  for (const caso_ranking& c : casos) {
    std::vector<posibles> l;
    for (const auto& r : c.candidatos) l.push_back(prueba::registro(r));
    EXPECT_EQ(rankingcaptura(l, c.cartasescoba), c.ranking) << c.nombre;
    EXPECT_EQ(elecciondebil(l, c.cartasescoba), c.debil) << c.nombre;
  }
}

}  // namespace
}  // namespace escoba
