#include <gtest/gtest.h>

#include "ai/juegapc.h"
#include "ai/reclamacion.h"
#include "rules/captura.h"
#include "rules/fin_baza.h"
#include "rules/fin_partida.h"
#include "tests/rules/escena.h"

namespace escoba {
namespace {

using prueba::numeros;
using prueba::posiciones;

// The last round of a 2-seat deal, seat 1 scripted, seat 3 a hard computer,
// played to the sweep and the end of the game with exact scores.
TEST(PartidaGuionizada, LastRoundToATie) {
  prueba::escena e;
  e.tipounjugador = fuerza::dificil;
  e.manos[0] = {7, 40, 12};   // 7 de oros, rey de bastos, 2 de copas
  e.manos[2] = {17, 21, 34};  // 7 de copas, 1 de espadas, 4 de bastos
  e.mesa = {15, 23};          // 5 de copas, 3 de espadas
  partida p = prueba::monta(e);
  p.numbaza = 6;
  for (int n : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 13, 14, 16}) p.cartasganadas[0].push_back(cartas(n));
  for (int n = 18; n <= 39; ++n)
    if (n != 21 && n != 23 && n != 34) p.cartasganadas[2].push_back(cartas(n));
  p.puntuacionestot = {19, 0, 16, 0};
  // Seat 3's draws: each turn's first draw, the capture's draw, the last
  // discard's random pick among its only sevens.
  scripted_random rnd({0.5, 0.5, 0.5, 0.5, 0.0});
  std::vector<posibles> perdidas;

  // 1. Seat 1: rey de bastos takes the 5 de copas.
  comienzabaza(p);
  resultado_jugada r = juegacarta(p, {1, posiciones({0})});
  EXPECT_TRUE(r.captura);
  EXPECT_FALSE(r.escoba);
  EXPECT_EQ(numeros(r.tomadas), (std::vector<int>{40, 15}));

  // 2. Seat 3 cannot capture on a lone 3: it puts down the 1, keeping the table below 5.
  comienzabaza1(p);
  EXPECT_TRUE(p.posibilidades.empty());
  r = juegacarta(p, juegapc(p, rnd));
  EXPECT_EQ(r.carta.valortotal, 21);
  EXPECT_EQ(r.numperdidas, 0);

  // 3. Seat 1 puts down the 7 de oros (no capture open); no claim step, no draw.
  comienzabaza1(p);
  r = juegacarta(p, {0, 0});
  EXPECT_FALSE(r.teniaposibilidades);
  EXPECT_FALSE(reclamacionpc(p, rnd, perdidas).has_value());
  EXPECT_EQ(numeros(p.cartaspuestas), (std::vector<int>{23, 21, 7}));

  // 4. Seat 3 sweeps with the 4 (3 + 1 + 7 + 4) rather than the 7 with 7 and 1.
  comienzabaza1(p);
  EXPECT_EQ(p.posibilidades.size(), 2u);
  r = juegacarta(p, juegapc(p, rnd));
  EXPECT_TRUE(r.escoba);
  EXPECT_TRUE(r.anunciaescoba);
  EXPECT_EQ(numeros(r.tomadas), (std::vector<int>{34, 23, 21, 7}));

  // 5. Seat 1 puts down the 2 de copas on the empty table.
  comienzabaza1(p);
  r = juegacarta(p, {0, 0});
  EXPECT_EQ(r.continuacion, siguiente_paso::turno);

  // 6. Seat 3 has only its 7 de copas left: a random pick of one card.
  comienzabaza1(p);
  r = juegacarta(p, juegapc(p, rnd));
  EXPECT_EQ(r.carta.valortotal, 17);
  EXPECT_EQ(r.continuacion, siguiente_paso::finbaza);
  EXPECT_EQ(rnd.remaining(), 0u);

  // The table (2 de copas, 7 de copas) goes to seat 3, the last capturer.
  const resultado_finbaza f = finbaza(p);
  EXPECT_EQ(f.asiento, 3);
  EXPECT_EQ(numeros(f.barridas), (std::vector<int>{12, 17}));
  EXPECT_EQ(p.puntuaciones[0], (contadores{15, 9, 0, 0, 0}));
  EXPECT_EQ(p.puntuaciones[2], (contadores{25, 1, 4, 1, 1}));
  // Seat 1: most coins. Seat 3: most cards, most sevens, seven of coins, one escoba.
  EXPECT_EQ(f.puntos.puntuacionesmano, (std::array<int, 4>{1, 0, 4, 0}));
  EXPECT_EQ(p.puntuacionestot, (std::array<int, 4>{20, 0, 20, 0}));

  const resultado_partida fin = muestratabladef(p);
  EXPECT_TRUE(fin.terminada);
  EXPECT_TRUE(fin.empate);
  EXPECT_EQ(fin.mensaje, "HA HABIDO UN EMPATE!!");
  EXPECT_FALSE(p.hasganado);
}

}  // namespace
}  // namespace escoba
