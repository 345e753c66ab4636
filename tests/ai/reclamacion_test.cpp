/*
 * Checks when a computer seat claims a capture missed by the seat before it, and which table cards
 * it names. In a built scene comienzabaza opens the turn, juegacarta discards, and reclamacionpc
 * then returns the claimed table positions or nothing. A returned claim is fed to renuncia, which
 * must accept it from the claimant. Scripted draws fix the random choices.
 */
#include <gtest/gtest.h>

#include "ai/reclamacion.h"
#include "rules/asientos.h"
#include "rules/captura.h"
#include "rules/renuncio.h"
#include "tests/rules/escena.h"

namespace escoba {
namespace {

using prueba::posiciones;

struct caso_reclamo {
  const char* nombre;
  fuerza tipounjugador;
  std::vector<int> mano;  // seat 1's hand; it discards the first card
  std::vector<int> mesa;
  // Used in order: the first decides whether to claim; the second, needed only when several
  // captures were missed, picks between the ranking and the weak choice.
  std::vector<double> draws;
  bool reclama;
  // Positions counted after the discard, which lies last: on {8, 32} the 27 lands at position 2,
  // so {0, 2} is 8 + 7 = 15.
  posiciones_mesa mesa_reclamada;
};

TEST(ReclamacionPc, ComputerClaimAgainstTheHuman) {
  const fuerza D = fuerza::dificil;
  const fuerza F = fuerza::facil;
  // 7 de espadas missed the 8 de oros (coin, ranked first) and 3 + 5 de copas
  // (the last one, the weak choice).
  const std::vector<int> dos = {8, 13, 15};
  const caso_reclamo casos[] = {
      {"dificil, una perdida", D, {27, 31}, {8, 32}, {0.99}, true, posiciones({0, 2})},
      {"facil, una perdida, r 0.6", F, {27, 31}, {8, 32}, {0.6}, true, posiciones({0, 2})},
      {"facil, una perdida, r 0.61: no reclama", F, {27, 31}, {8, 32}, {0.61}, false, 0},
      {"dificil, varias: el ranking", D, {27, 31}, dos, {0.99, 0.99}, true, posiciones({0, 3})},
      {"facil, varias, r2 0.6: el ranking", F, {27, 31}, dos, {0.1, 0.6}, true,
       posiciones({0, 3})},
      {"facil, varias, r2 0.61: la ultima que no barre", F, {27, 31}, dos, {0.1, 0.61}, true,
       posiciones({1, 2, 3})},
      {"facil, varias, r 0.61: no reclama", F, {27, 31}, dos, {0.61}, false, 0},
      {"la carta no podia tomar: sorteo y nada", D, {32, 27}, {8, 33}, {0.0}, false, 0},
      {"sin capturas abiertas: ni sorteo", D, {32, 31}, {9, 33}, {}, false, 0},
      {"la unica perdida barre", D, {27, 31}, {5, 13}, {0.99}, true, posiciones({0, 1, 2})},
  };
  for (const caso_reclamo& c : casos) {
    prueba::escena e;
    e.numjugadores = 4;
    e.tipounjugador = c.tipounjugador;
    e.manos[0] = c.mano;
    e.manos[1] = {34};
    e.mesa = c.mesa;
    e.enbaraja = 10;
    partida p = prueba::monta(e);
    comienzabaza(p);
    juegacarta(p, {0, 0});
    scripted_random rnd(c.draws);
    std::vector<posibles> perdidas;
    const auto m = reclamacionpc(p, rnd, perdidas);
    EXPECT_EQ(m.has_value(), c.reclama) << c.nombre;
    if (m) {
      EXPECT_EQ(*m, c.mesa_reclamada) << c.nombre;
      EXPECT_EQ(renuncia(p, 2, *m).error, error_jugada::ninguno) << c.nombre;
    }
    // A leftover draw means a random step was skipped; the row with no capture open expects none
    // to be made.
    EXPECT_EQ(rnd.remaining(), 0u) << c.nombre;
  }
}

TEST(ReclamacionPc, EachSeatClaimsAgainstTheSeatBefore) {
  // The seat that missed put down a 7 that could have taken the 8.
  struct caso {
    unsigned numjugadores;
    int fallo, reclamante;
  };
  // Two-seat games use seats 1 and 3, so there the claim passes between those two.
  const caso casos[] = {{4, 1, 2}, {4, 2, 3}, {4, 3, 4}, {4, 4, 1}, {2, 1, 3}, {2, 3, 1}};
  for (const caso& c : casos) {
    prueba::escena e;
    e.numjugadores = c.numjugadores;
    e.turno = c.fallo;
    for (int s = 1; s <= 4; ++s)
      if (asientoenjuego(static_cast<int>(c.numjugadores), s)) e.manos[s - 1] = {30 + s};
    e.manos[c.fallo - 1] = {27};
    e.mesa = {8, 13};
    e.enbaraja = 10;
    partida p = prueba::monta(e);
    comienzabaza(p);
    ASSERT_EQ(juegacarta(p, {0, 0}).reclamante, c.reclamante);
    scripted_random rnd({0.99});
    std::vector<posibles> perdidas;
    const auto m = reclamacionpc(p, rnd, perdidas);
    ASSERT_TRUE(m.has_value()) << c.fallo;
    EXPECT_EQ(*m, posiciones({0, 2})) << c.fallo;
    // The wrong seats try first: their refusals must leave the claim open, or the claimant's own
    // call below would fail.
    for (int s = 1; s <= 4; ++s)
      if (s != c.reclamante) {
        EXPECT_EQ(renuncia(p, s, *m).error, error_jugada::sin_renuncio) << c.fallo << " " << s;
      }
    const resultado_renuncio r = renuncia(p, c.reclamante, *m);
    EXPECT_EQ(r.error, error_jugada::ninguno) << c.fallo;
    EXPECT_EQ(r.contra, c.fallo);
    // ultimoganador counts from 0, seats from 1. The two cards won are the 8 and the 7.
    EXPECT_EQ(p.ultimoganador, c.reclamante - 1);
    EXPECT_EQ(p.puntuaciones[c.reclamante - 1][kCartas], 2);
  }
}

}  // namespace
}  // namespace escoba
