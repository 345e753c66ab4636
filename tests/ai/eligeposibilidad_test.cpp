/*
 * Checks which hand card the computer discards and whether that counts as a mistake in
 * numerofallos. Each table row gives a scene, the mistakes so far and the exact random draws.
 * After comienzabaza prepares the turn, eligeposibilidad must return the expected index and use up
 * every draw.
 */
#include <gtest/gtest.h>

#include "ai/eligeposibilidad.h"
#include "rules/captura.h"
#include "tests/rules/escena.h"

namespace escoba {
namespace {

// `draws` are consumed in order, and both a missing and a spare number matter. `fallosdespues` is
// the mistake count after the choice, so it includes `fallosantes`.
struct caso_descarte {
  const char* nombre;
  unsigned numjugadores;
  fuerza tipounjugador;
  int fallosantes;
  std::vector<int> mano;
  std::vector<int> mesa;
  std::vector<double> draws;
  int esperado;  // hand index
  int fallosdespues;
};

TEST(EligePosibilidad, DiscardChoice) {
  const fuerza D = fuerza::dificil;
  const fuerza F = fuerza::facil;
  // Cards count by their last digit, with 10, 20 and so on worth ten. For the easy player, the
  // first draw opens path A if above 0.8 with no mistake counted, else path B. The second is
  // compared with a limit: in A 0.5 for four seats and 0.7 for two, in B 0.75 and 0.9. A third, if
  // needed, picks a random card: 0.6 with two cards gives index 1. In the sweep window, a 3 laid
  // on a 2 leaves 5, which a ten could sweep; a 1 leaves only 3.
  const caso_descarte casos[] = {
      {"dificil, mesa vacia, 2 7 9: el 2", 2, D, 0, {2, 17, 29}, {}, {}, 0, 0},
      {"dificil, un 10, 7 6 4: el 6 (el 4 dejaria 14)", 2, D, 0, {17, 16, 14}, {10}, {}, 1, 0},
      {"dificil, ninguno pasa de 15: el ultimo que no es siete", 2, D, 0, {14, 13, 17}, {20}, {},
       1, 0},
      {"dificil, solo sietes: uno al azar", 4, D, 0, {7, 17, 27}, {10}, {0.5}, 1, 0},
      {"facil B, r1 sin pasar: la ultima que no toma", 2, F, 0, {4, 3}, {20}, {0.5, 0.9}, 1, 0},
      {"facil B, r1 pasa: la ultima en la ventana", 2, F, 0, {11, 15, 13}, {2}, {0.5, 0.95}, 2,
       0},
      {"facil B, todas toman: al azar y contada", 2, F, 0, {7, 17}, {8}, {0.5, 0.1, 0.6}, 1, 1},
      {"facil B, r 0.8 exacto no abre A", 4, F, 0, {7, 21}, {8}, {0.8, 0.2}, 1, 0},
      {"facil A, r1 pasa: ventana, sin contar", 4, F, 0, {11, 15, 13}, {2}, {0.85, 0.6}, 2, 0},
      {"facil A, r1 sin pasar: al azar, toma: contada", 4, F, 0, {7, 21}, {8}, {0.9, 0.2, 0.1},
       0, 1},
      {"facil A, al azar, no toma: sin contar", 2, F, 0, {7, 21}, {8}, {0.9, 0.2, 0.6}, 1, 0},
      {"facil, A cerrado tras un fallo: B", 4, F, 1, {7, 21}, {8}, {0.9, 0.2}, 1, 1},
      {"facil A, umbral de 2 asientos 0.7", 2, F, 0, {11, 15, 13}, {2}, {0.85, 0.7, 0.0}, 0, 0},
      {"dificil, lo que deja menos de 5 antes que el ultimo", 4, D, 0, {11, 40}, {2}, {}, 0, 0},
      {"dificil, varias por debajo de 5: la ultima", 2, D, 0, {1, 12, 3}, {}, {}, 2, 0},
      {"dificil, el siete que pasa de 15 se guarda", 2, D, 0, {16, 14, 17}, {10}, {}, 0, 0},
      // Hand 5, 3, 1 on a 2: the 5 and the 3 lie in the sweep window, none
      // can capture, so the window (the 3) and the fallback (the 1) differ.
      {"facil B, 4 asientos, r1 0.75: la ultima que no toma", 4, F, 0, {15, 13, 11}, {2},
       {0.5, 0.75}, 2, 0},
      {"facil B, 4 asientos, r1 0.76: la ultima en la ventana", 4, F, 0, {15, 13, 11}, {2},
       {0.5, 0.76}, 1, 0},
      {"facil B, 2 asientos, r1 0.9: la ultima que no toma", 2, F, 0, {15, 13, 11}, {2},
       {0.5, 0.9}, 2, 0},
      {"facil B, 2 asientos, r1 0.91: la ultima en la ventana", 2, F, 0, {15, 13, 11}, {2},
       {0.5, 0.91}, 1, 0},
      {"facil A, 4 asientos, r1 0.5: al azar", 4, F, 0, {15, 13, 11}, {2}, {0.85, 0.5, 0.0}, 0,
       0},
      {"facil A, 4 asientos, r1 0.51: la ultima en la ventana", 4, F, 0, {15, 13, 11}, {2},
       {0.85, 0.51}, 1, 0},
      {"facil A, 2 asientos, r1 0.71: la ultima en la ventana", 2, F, 0, {15, 13, 11}, {2},
       {0.85, 0.71}, 1, 0},
      {"facil B, nada en la ventana: la ultima que no toma", 2, F, 0, {20, 19, 18}, {10},
       {0.5, 0.95}, 2, 0},
      {"facil A, nada en la ventana: al azar", 2, F, 0, {20, 19, 18}, {10}, {0.85, 0.9, 0.4}, 1,
       0},
      {"facil, r 0.81 con un fallo contado: B", 2, F, 1, {15, 13, 11}, {2}, {0.81, 0.0}, 2, 1},
  };
  for (const caso_descarte& c : casos) {
    prueba::escena e;
    e.numjugadores = c.numjugadores;
    e.tipounjugador = c.tipounjugador;
    // Seat 3 plays, and its hand is at index 2 because the hands are stored from 0.
    e.turno = 3;
    e.manos[2] = c.mano;
    e.mesa = c.mesa;
    e.enbaraja = 10;
    partida p = prueba::monta(e);
    // Set before the choice, since an earlier mistake closes path A even when the first draw is
    // above 0.8.
    p.numerofallos = c.fallosantes;
    comienzabaza(p);
    scripted_random rnd(c.draws);
    EXPECT_EQ(eligeposibilidad(p, rnd), c.esperado) << c.nombre;
    EXPECT_EQ(p.numerofallos, c.fallosdespues) << c.nombre;
    // A leftover draw would mean the choice took a shorter path than the row describes, even if
    // the card happened to match.
    EXPECT_EQ(rnd.remaining(), 0u) << c.nombre;
  }
}

}  // namespace
}  // namespace escoba
