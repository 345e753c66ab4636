/*
 * Checks what comprescinicial does with the four cards dealt to the table before anyone plays. The
 * helper apertura builds a table in the dealing phase, and the call may award one or two escobas
 * to the postre. The tests compare the result it returns with the changes it leaves in the game:
 * table, counters, last capturer, phase and turn.
 */
#include <gtest/gtest.h>

#include "rules/apertura.h"
#include "rules/mensajes.h"
#include "tests/rules/escena.h"

namespace escoba {
namespace {

using prueba::escena;
using prueba::numeros;

struct caso_apertura {
  const char* nombre;
  unsigned numjugadores;
  std::vector<int> mesa;
  tipo_apertura tipo;
  const char* banner;
  std::vector<std::vector<int>> tomadas;             // per escoba, table order
  std::vector<std::vector<std::uint8_t>> selecc;     // per escoba, descending
  std::vector<int> queda;                            // table left for the mano
  int mano = 1;                                      // the postre follows from it
};

// An opening table right after round 1: 3 cards in every hand in play.
partida apertura(unsigned numjugadores, const std::vector<int>& mesa, int mano = 1) {
  escena e;
  e.numjugadores = numjugadores;
  e.mano = mano;
  e.mesa = mesa;
  // None of the tables below repeats a card of these hands. A new case has to keep to that, as
  // monta would put the card in play twice and leave the deck one too long.
  e.manos[0] = {36, 37, 38};
  e.manos[2] = {26, 27, 28};
  if (numjugadores == 4) {
    e.manos[1] = {11, 12, 16};
    e.manos[3] = {32, 33, 34};
  }
  // Every unused card goes to the deck: 40 less 4 on the table and 3 per seat leaves 30 with two
  // seats and 24 with four.
  e.enbaraja = -1;
  partida p = prueba::monta(e);
  // monta leaves the game in the playing phase, so the dealing phase is set back here;
  // comprescinicial is expected to move it on to juego.
  p.estado = fase::reparto;
  return p;
}

// A table of 15 is one escoba; a table of 30 is two only if the first card finds a partner. In
// 8-9-6-7, positions 0 and 3 go first, and the 9 and 6 left over are then at 0 and 1, so the
// second selecc is 1, 0. 10-9-9-2 also makes 30, but no 5 is there for the 10.
TEST(Apertura, OpeningTables) {
  const caso_apertura casos[] = {
      {"7-3-4-1: una escoba", 4, {7, 13, 24, 31}, tipo_apertura::una, kEscobaDeMano,
       {{7, 13, 24, 31}}, {{3, 2, 1, 0}}, {}},
      {"8-9-6-7: el 8 con el 7, luego 9 y 6", 2, {8, 9, 6, 17}, tipo_apertura::dos,
       kDosEscobasDeMano, {{8, 17}, {9, 6}}, {{3, 0}, {1, 0}}, {}},
      {"5-10-10-5: cartas 0 y 2, luego 1 y 3", 4, {5, 10, 20, 15}, tipo_apertura::dos,
       kDosEscobasDeMano, {{5, 20}, {10, 15}}, {{2, 0}, {1, 0}}, {}},
      {"10-9-9-2: suma 30 sin pareja", 2, {10, 9, 19, 2}, tipo_apertura::ninguna, nullptr, {}, {},
       {10, 9, 19, 2}},
      {"7-8-5-6: un 15 dentro, se queda", 4, {7, 8, 5, 6}, tipo_apertura::ninguna, nullptr, {}, {},
       {7, 8, 5, 6}},
      // The same tables with the other seat count, and with a postre other
      // than the last seat.
      {"7-3-4-1, 2 asientos, mano 3: escoba del jugador 1", 2, {17, 3, 14, 21}, tipo_apertura::una,
       kEscobaDeMano, {{17, 3, 14, 21}}, {{3, 2, 1, 0}}, {}, 3},
      {"8-9-6-7, 4 asientos, mano 2: dos escobas del jugador 1", 4, {18, 9, 6, 7},
       tipo_apertura::dos, kDosEscobasDeMano, {{18, 7}, {9, 6}}, {{3, 0}, {1, 0}}, {}, 2},
      {"5-10-10-5, 2 asientos", 2, {25, 30, 10, 35}, tipo_apertura::dos, kDosEscobasDeMano,
       {{25, 10}, {30, 35}}, {{2, 0}, {1, 0}}, {}},
      {"10-9-9-2, 4 asientos, mano 3", 4, {40, 29, 39, 22}, tipo_apertura::ninguna, nullptr, {},
       {}, {40, 29, 39, 22}, 3},
      {"10-10-5-5: el 10 con el ultimo 5", 4, {10, 20, 5, 15}, tipo_apertura::dos,
       kDosEscobasDeMano, {{10, 15}, {20, 5}}, {{3, 0}, {1, 0}}, {}},
      {"suma 14: se queda", 2, {7, 3, 13, 1}, tipo_apertura::ninguna, nullptr, {}, {},
       {7, 3, 13, 1}},
  };
  for (const caso_apertura& c : casos) {
    partida p = apertura(c.numjugadores, c.mesa, c.mano);
    const int postre = p.postre;
    const resultado_apertura r = comprescinicial(p);
    EXPECT_EQ(r.tipo, c.tipo) << c.nombre;
    // The comparison accepts two null pointers as equal, which covers the tables without a banner.
    EXPECT_STREQ(r.banner, c.banner) << c.nombre;
    EXPECT_EQ(r.asiento, postre) << c.nombre;
    // Stops the test on a mismatch, because the loop below indexes the expected lists by
    // numescobas.
    ASSERT_EQ(r.numescobas, static_cast<int>(c.tomadas.size())) << c.nombre;
    for (int e = 0; e < r.numescobas; ++e) {
      EXPECT_EQ(numeros(r.tomadas[e]), c.tomadas[e]) << c.nombre;
      EXPECT_EQ(std::vector<std::uint8_t>(r.selecc[e].begin(), r.selecc[e].end()), c.selecc[e])
          << c.nombre;
    }
    EXPECT_EQ(numeros(p.cartaspuestas), c.queda) << c.nombre;
    EXPECT_EQ(p.puntuaciones[postre - 1][kEscobas], r.numescobas) << c.nombre;
    EXPECT_EQ(p.puntuaciones[postre - 1][kCartas], 4 - static_cast<int>(c.queda.size()))
        << c.nombre;
    // Stored as an index from 0, one less than the seat; -1 means that nobody has captured yet.
    EXPECT_EQ(p.ultimoganador, r.numescobas > 0 ? postre - 1 : -1) << c.nombre;
    EXPECT_EQ(p.estado, fase::juego) << c.nombre;
    EXPECT_EQ(p.turno, postre) << c.nombre;  // the first turn passes to the mano
  }
}

TEST(Apertura, SevenOfCoinsInAnOpeningEscobaIsCounted) {
  partida p = apertura(2, {7, 13, 24, 31});
  comprescinicial(p);
  // With two seats and mano 1 the postre is seat 3, hence index 2. Card 7 is the only one of oros
  // and the only seven among the four.
  EXPECT_EQ(p.puntuaciones[2], (contadores{4, 1, 1, 1, 1}));
}

}  // namespace
}  // namespace escoba
