/*
 * Checks which capture the computer picks when it has several. Each scene is built, comienzabaza
 * lists its captures, and scripted random draws then steer the choice between the first-ranked
 * capture and the weak one.
 */
#include <gtest/gtest.h>

#include "ai/eligemejorposibilidad.h"
#include "rules/captura.h"
#include "tests/rules/escena.h"

namespace escoba {
namespace {

using prueba::posiciones;

struct caso_captura {
  unsigned numjugadores;
  fuerza tipounjugador;
  double r;
  bool debil;
};

TEST(EligeMejorPosibilidad, WeakChoiceThresholdsByStrengthAndSeats) {
  // The draw must be strictly above the limit to give the weak choice: 0.5 with four seats, 0.6
  // with two. The strong player never takes it, even at 0.99.
  const caso_captura casos[] = {
      {2, fuerza::dificil, 0.99, false}, {4, fuerza::dificil, 0.99, false},
      {4, fuerza::facil, 0.51, true},    {4, fuerza::facil, 0.5, false},
      {2, fuerza::facil, 0.61, true},    {2, fuerza::facil, 0.6, false},
  };
  for (const caso_captura& c : casos) {
    // Captures: 7 de oros with the 8 de oros (ranked first), 5 de espadas with
    // the rey de espadas (the last one, the weak choice).
    prueba::escena e;
    e.numjugadores = c.numjugadores;
    e.tipounjugador = c.tipounjugador;
    e.turno = 3;
    e.manos[2] = {7, 25};
    e.mesa = {8, 30, 13};
    e.enbaraja = 10;
    partida p = prueba::monta(e);
    comienzabaza(p);
    ASSERT_EQ(p.posibilidades.size(), 2u);
    // One draw is scripted, and the check on what remains shows it is used up at either strength.
    scripted_random rnd({c.r});
    const jugada j = eligemejorposibilidad(p, rnd);
    EXPECT_EQ(j.cartasel, c.debil ? 1 : 0) << c.r;
    EXPECT_EQ(j.mesa, c.debil ? posiciones({1}) : posiciones({0})) << c.r;
    EXPECT_EQ(rnd.remaining(), 0u);
  }
}

TEST(EligeMejorPosibilidad, WeakChoiceStillSweepsWhenEveryCaptureSweeps) {
  prueba::escena e;
  e.tipounjugador = fuerza::facil;
  e.turno = 3;
  // Both tens make 15 with the lone 5, so either card sweeps. The high draw must not lead to the
  // last capture here.
  e.manos[2] = {10, 20};
  e.mesa = {5};
  e.enbaraja = 10;
  partida p = prueba::monta(e);
  comienzabaza(p);
  scripted_random rnd({0.99});
  const jugada j = eligemejorposibilidad(p, rnd);
  EXPECT_EQ(j.cartasel, 0);  // the first sweep
  EXPECT_TRUE(juegacarta(p, j).escoba);
}

}  // namespace
}  // namespace escoba
