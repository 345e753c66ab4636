#include <gtest/gtest.h>

#include "ai/juegapc.h"
#include "tests/rules/escena.h"

namespace escoba {
namespace {

using prueba::posiciones;

struct caso_turno {
  const char* nombre;
  unsigned numjugadores;
  fuerza tipounjugador;
  std::vector<int> mesa;
  std::vector<double> draws;
  jugada esperada;
  int numerofallos;
};

TEST(JuegaPc, CaptureOrDiscard) {
  // Hand: 7 de oros and 5 de espadas. On 8 de oros, rey de espadas, 3 de copas
  // both can capture; on a lone 9 de bastos neither can.
  const caso_turno casos[] = {
      {"dificil captura", 2, fuerza::dificil, {8, 30, 13}, {0.99, 0.99}, {0, posiciones({0})}, 0},
      {"sin captura: descarta", 2, fuerza::dificil, {39}, {0.0}, {1, 0}, 0},
      {"facil, 4 asientos, r 0.8: captura", 4, fuerza::facil, {8, 30, 13}, {0.8, 0.0},
       {0, posiciones({0})}, 0},
      // Discard routine, path B, nothing in the sweep window that cannot
      // capture: a random card, counted.
      {"facil, 4 asientos, r 0.81: descarta", 4, fuerza::facil, {8, 30, 13},
       {0.81, 0.1, 0.1, 0.0}, {0, 0}, 1},
      {"facil, 2 asientos, r 0.9: captura", 2, fuerza::facil, {8, 30, 13}, {0.9, 0.0},
       {0, posiciones({0})}, 0},
      {"facil, 2 asientos, r 0.91: descarta", 2, fuerza::facil, {8, 30, 13},
       {0.91, 0.1, 0.1, 0.7}, {1, 0}, 1},
  };
  for (const caso_turno& c : casos) {
    prueba::escena e;
    e.numjugadores = c.numjugadores;
    e.tipounjugador = c.tipounjugador;
    e.turno = 3;
    e.manos[2] = {7, 25};
    e.mesa = c.mesa;
    e.enbaraja = 10;
    partida p = prueba::monta(e);
    scripted_random rnd(c.draws);
    const jugada j = juegapc(p, rnd);
    EXPECT_EQ(j.cartasel, c.esperada.cartasel) << c.nombre;
    EXPECT_EQ(j.mesa, c.esperada.mesa) << c.nombre;
    EXPECT_EQ(p.numerofallos, c.numerofallos) << c.nombre;
    EXPECT_EQ(rnd.remaining(), 0u) << c.nombre;
  }
}

}  // namespace
}  // namespace escoba
