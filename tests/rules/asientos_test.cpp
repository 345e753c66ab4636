/*
 * Checks the seat arithmetic for two and four seats, and which hand belongs to each seat number.
 */
#include <gtest/gtest.h>

#include "rules/asientos.h"
#include "rules/partida.h"

namespace escoba {
namespace {

// The postre is the seat just before the mano, and the claimant is the seat that plays next. With
// two seats, 1 and 3 take both roles for each other.
TEST(Asientos, TurnOrderPostreAndClaimant) {
  struct caso {
    int numjugadores, asiento, siguiente, postre_si_mano;
  };
  const caso casos[] = {
      {4, 1, 2, 4}, {4, 2, 3, 1}, {4, 3, 4, 2}, {4, 4, 1, 3},
      {2, 1, 3, 3}, {2, 3, 1, 1},
  };
  for (const caso& c : casos) {
    EXPECT_EQ(siguienteasiento(c.numjugadores, c.asiento), c.siguiente);
    EXPECT_EQ(reclamante(c.numjugadores, c.asiento), c.siguiente);
    EXPECT_EQ(calculapostre(c.numjugadores, c.asiento), c.postre_si_mano);
  }
  // Out-of-range values fall back as the turn order says.
  EXPECT_EQ(siguienteasiento(4, 7), 1);
  // With two seats only seat 1 leads to 3; any other number leads back to 1.
  EXPECT_EQ(siguienteasiento(2, 2), 1);
}

TEST(Asientos, TwoSeatGameNeverVisitsSeatsTwoAndFour) {
  int turno = 1;
  for (int i = 0; i < 6; ++i) {
    turno = siguienteasiento(2, turno);
    EXPECT_EQ(turno, i % 2 == 0 ? 3 : 1);
  }
  EXPECT_FALSE(asientoenjuego(2, 2));
  EXPECT_FALSE(asientoenjuego(2, 4));
  EXPECT_TRUE(asientoenjuego(4, 4));
}

TEST(Asientos, HandOfEachSeatNumber) {
  // 1 cartasj1, 2 cartaspc1, 3 cartaspc2, any other value cartaspc3.
  partida p = comienzapartida(ajustes_un_jugador(4, fuerza::facil));
  const std::pair<int, const mano_cartas*> casos[] = {
      {1, &p.cartasj1}, {2, &p.cartaspc1}, {3, &p.cartaspc2},
      {4, &p.cartaspc3}, {0, &p.cartaspc3}, {5, &p.cartaspc3},
  };
  // Addresses are compared, since two hands with equal contents would otherwise pass for each
  // other.
  for (const auto& [asiento, mano] : casos) EXPECT_EQ(&p.jugador(asiento), mano) << asiento;
}

}  // namespace
}  // namespace escoba
