/*
 * Checks a card played from the hand, from the validity of the selection to the state it leaves
 * behind. monta builds the position, comienzabaza opens the turn where the possible captures
 * matter, and juegacarta plays the card. Its result is then compared with the changes in the
 * table, piles, counters and last capturer. Further tests pin down estadoinicial, which recognises
 * the position right after the opening table.
 */
#include <gtest/gtest.h>

#include "rules/captura.h"
#include "tests/rules/escena.h"

namespace escoba {
namespace {

using prueba::escena;
using prueba::monta;
using prueba::numeros;
using prueba::posiciones;

struct caso_seleccion {
  const char* nombre;
  std::vector<int> mano;
  std::vector<int> mesa;
  jugada j;
  error_jugada esperado;
};

// The played card and the chosen table cards must add up to 15 by rank. An empty selection is a
// discard and is accepted even when a capture exists. The hand index and the table positions are
// checked against the actual sizes, so index 2 in a hand of two is refused.
TEST(Captura, SelectionCheck) {
  const caso_seleccion casos[] = {
      {"7 con un 8", {7}, {8}, {0, posiciones({0})}, error_jugada::ninguno},
      {"7 con 5 y 3", {7}, {5, 3, 9}, {0, posiciones({0, 1})}, error_jugada::ninguno},
      {"7 con un 5", {7}, {5, 3}, {0, posiciones({0})}, error_jugada::no_suman_15},
      {"la carta sola aunque pueda tomar", {7}, {8}, {0, 0}, error_jugada::ninguno},
      {"sin carta de la mano", {7}, {8}, {-1, posiciones({0})}, error_jugada::carta_invalida},
      {"carta fuera de la mano", {7, 9}, {8}, {2, 0}, error_jugada::carta_invalida},
      {"posicion fuera de la mesa", {7}, {8}, {0, posiciones({1})}, error_jugada::mesa_invalida},
      {"mesa vacia: descarte", {7}, {}, {0, 0}, error_jugada::ninguno},
  };
  for (const caso_seleccion& c : casos) {
    escena e;
    e.manos[0] = c.mano;
    e.mesa = c.mesa;
    const partida p = monta(e);
    EXPECT_EQ(compruebaseleccion(p, c.j), c.esperado) << c.nombre;
  }
}

TEST(Captura, RefusedPlayChangesNothing) {
  escena e;
  e.manos[0] = {7, 21};
  e.mesa = {5, 3};
  partida p = monta(e);
  // A full copy from before the play, to show that a refused play leaves both table and hand as
  // they were.
  const partida antes = p;
  const resultado_jugada r = juegacarta(p, {0, posiciones({0})});
  EXPECT_EQ(r.error, error_jugada::no_suman_15);
  EXPECT_EQ(p.cartaspuestas, antes.cartaspuestas);
  EXPECT_EQ(p.cartasj1, antes.cartasj1);
  // Seat 3 tries to play while the turn is at seat 1.
  EXPECT_EQ(juegacarta(p, 3, {0, 0}).error, error_jugada::fuera_de_turno);
  EXPECT_EQ(p.cartaspuestas, antes.cartaspuestas);
  p.estado = fase::fin_baza;
  EXPECT_EQ(juegacarta(p, {0, 0}).error, error_jugada::fuera_de_fase);
}

// One play by seat 1 and its expected outcome. tomadas starts with the hand card, followed by the
// table cards. selecc counts the played card as if it lay last on the table: a 7 played to 5, 4, 3
// has index 3, so taking the 5 and the 3 gives 3, 2, 0.
struct caso_jugada {
  const char* nombre;
  unsigned numjugadores;
  std::vector<int> mano;
  std::vector<int> otra;  // hand of the next seat
  std::vector<int> mesa;
  int enbaraja;
  jugada j;
  bool captura, escoba;
  std::vector<int> tomadas;
  std::vector<std::uint8_t> selecc;
  std::vector<int> queda;
  // Expected when a capture leaves cards behind, or when a discard brings the table to 6 or 9
  // cards, but not to 7 or 8. The last discard of the deal reaches 6 and is still not realigned.
  bool realinear;
  // Captures the player could have made but passed over with a discard. In the last case a 9 needs
  // 6 more, which the 6 alone or the 2 with the 4 supply, so it is 2.
  int numperdidas;
  // The turn goes on while the next seat holds cards. With the hands empty, a deck with cards left
  // means another round and an empty deck ends the deal.
  siguiente_paso sigue;
};

TEST(Captura, PlayOutcomes) {
  const caso_jugada casos[] = {
      {"captura que deja una carta", 2, {7, 1}, {2}, {5, 4, 3}, 10, {0, posiciones({0, 2})},
       true, false, {7, 5, 3}, {3, 2, 0}, {4}, true, 0, siguiente_paso::turno},
      {"escoba", 2, {7, 1}, {2}, {5, 3}, 10, {0, posiciones({0, 1})}, true, true, {7, 5, 3},
       {2, 1, 0}, {}, false, 0, siguiente_paso::turno},
      {"escoba en la ultima jugada", 2, {7}, {}, {8}, 0, {0, posiciones({0})}, true, true,
       {7, 8}, {1, 0}, {}, false, 0, siguiente_paso::finbaza},
      {"descarte que podia tomar", 2, {7, 1}, {2}, {8, 9}, 10, {0, 0}, false, false, {}, {},
       {8, 9, 7}, false, 1, siguiente_paso::turno},
      {"descarte que deja 6 cartas", 4, {1}, {2}, {9, 19, 29, 39, 8}, 6, {0, 0}, false, false,
       {}, {}, {9, 19, 29, 39, 8, 1}, true, 0, siguiente_paso::turno},
      {"descarte que deja 7 cartas", 4, {1}, {2}, {9, 19, 29, 39, 8, 18}, 6, {0, 0}, false,
       false, {}, {}, {9, 19, 29, 39, 8, 18, 1}, false, 0, siguiente_paso::turno},
      {"descarte que deja 8 cartas", 2, {10}, {2}, {6, 16, 26, 36, 9, 19, 29}, 4, {0, 0}, false,
       false, {}, {}, {6, 16, 26, 36, 9, 19, 29, 10}, false, 0, siguiente_paso::turno},
      {"descarte que deja 9 cartas", 2, {10}, {}, {6, 16, 26, 36, 9, 19, 29, 39}, 4, {0, 0},
       false, false, {}, {}, {6, 16, 26, 36, 9, 19, 29, 39, 10}, true, 0, siguiente_paso::ronda},
      {"descarte final a 6 cartas: no se relaya", 2, {9}, {}, {12, 13, 14, 15, 16}, 0, {0, 0},
       false, false, {}, {}, {12, 13, 14, 15, 16, 9}, false, 2, siguiente_paso::finbaza},
  };
  for (const caso_jugada& c : casos) {
    escena e;
    e.numjugadores = c.numjugadores;
    e.manos[0] = c.mano;
    // The next seat is 2 with four seats but 3 with two, which is index 1 or 2 here.
    e.manos[c.numjugadores == 4 ? 1 : 2] = c.otra;
    e.mesa = c.mesa;
    e.enbaraja = c.enbaraja;
    partida p = monta(e);
    comienzabaza(p);
    const resultado_jugada r = juegacarta(p, c.j);
    ASSERT_EQ(r.error, error_jugada::ninguno) << c.nombre;
    EXPECT_EQ(r.asiento, 1) << c.nombre;
    EXPECT_EQ(r.carta.valortotal, c.mano[c.j.cartasel]) << c.nombre;
    EXPECT_EQ(r.captura, c.captura) << c.nombre;
    EXPECT_EQ(r.escoba, c.escoba) << c.nombre;
    // No case starts from the opening state, so every escoba is expected to be announced.
    EXPECT_EQ(r.anunciaescoba, c.escoba) << c.nombre;
    EXPECT_EQ(numeros(r.tomadas), c.tomadas) << c.nombre;
    EXPECT_EQ(std::vector<std::uint8_t>(r.selecc.begin(), r.selecc.end()), c.selecc) << c.nombre;
    EXPECT_EQ(numeros(p.cartaspuestas), c.queda) << c.nombre;
    EXPECT_EQ(r.realinear, c.realinear) << c.nombre;
    EXPECT_EQ(r.numperdidas, c.numperdidas) << c.nombre;
    // The claimant is the next seat, or 0 when no capture was missed.
    EXPECT_EQ(r.reclamante, c.numperdidas > 0 ? (c.numjugadores == 4 ? 2 : 3) : 0) << c.nombre;
    EXPECT_EQ(r.continuacion, c.sigue) << c.nombre;
    // Any discard leaves the play open to a claim, even one that missed nothing.
    EXPECT_EQ(p.renunciable, !c.captura) << c.nombre;
    EXPECT_EQ(p.ultimoganador, c.captura ? 0 : -1) << c.nombre;
    EXPECT_EQ(p.puntuaciones[0][kEscobas], c.escoba ? 1 : 0) << c.nombre;
    EXPECT_EQ(p.cartasganadas[0].size(), c.tomadas.size()) << c.nombre;
    EXPECT_EQ(p.puntuaciones[0][kCartas], static_cast<int>(c.tomadas.size())) << c.nombre;
    EXPECT_EQ(p.turno, 1) << c.nombre;  // the turn passes later, with comienzabaza1
  }
}

TEST(Captura, OpeningStateSilencesTheEscobaBanner) {
  // The opening state: deck of 30 and full hands (2 seats); nowhere else.
  escena e;
  e.manos[0] = {36, 37, 38};
  e.manos[2] = {26, 27, 28};
  e.mesa = {7, 13, 24, 31};
  e.enbaraja = 30;
  partida p = monta(e);
  EXPECT_TRUE(estadoinicial(p));
  // One card less in a hand ends the opening state, although the deck still has 30.
  p.cartasj1.pop_back();
  EXPECT_FALSE(estadoinicial(p));
}

TEST(Captura, OpeningStateOnlyRightAfterTheOpeningTable) {
  struct caso {
    const char* nombre;
    unsigned numjugadores;
    std::array<int, 4> enmano;  // cards in the hand of each seat
    int enbaraja;
    bool inicial;
  };
  // Four table cards and three per seat leave 30 of the 40 cards with two seats and 24 with four.
  // Both the deck size and full hands are required.
  const caso casos[] = {
      {"2 asientos: baraja de 30, manos llenas", 2, {3, 0, 3, 0}, 30, true},
      {"2 asientos: baraja de 29", 2, {3, 0, 3, 0}, 29, false},
      {"2 asientos: al jugador 3 le faltan cartas", 2, {3, 0, 2, 0}, 30, false},
      {"2 asientos: baraja de 24", 2, {3, 0, 3, 0}, 24, false},
      {"4 asientos: baraja de 24, manos llenas", 4, {3, 3, 3, 3}, 24, true},
      {"4 asientos: baraja de 20", 4, {3, 3, 3, 3}, 20, false},
      {"4 asientos: al jugador 4 le falta una carta", 4, {3, 3, 3, 2}, 24, false},
  };
  for (const caso& c : casos) {
    escena e;
    e.numjugadores = c.numjugadores;
    // Hands are numbered from 21 up, reaching 32 at most, so they never meet the table cards 1 to
    // 4.
    int n = 21;
    for (int s = 0; s < 4; ++s)
      for (int i = 0; i < c.enmano[s]; ++i) e.manos[s].push_back(n++);
    e.mesa = {1, 2, 3, 4};
    e.enbaraja = c.enbaraja;
    const partida p = monta(e);
    // monta stops early if the unused cards run out. This makes sure the case really has the deck
    // size it names.
    ASSERT_EQ(p.barajacartas.size(), static_cast<std::size_t>(c.enbaraja)) << c.nombre;
    EXPECT_EQ(estadoinicial(p), c.inicial) << c.nombre;
  }
}

TEST(Captura, EscobaByEachSeatIsItsOwn) {
  // The seat that captures becomes the last capturer and scores the escoba.
  struct caso {
    unsigned numjugadores;
    int turno;
  };
  for (const caso c : {caso{2, 1}, caso{2, 3}, caso{4, 2}, caso{4, 3}, caso{4, 4}}) {
    escena e;
    e.numjugadores = c.numjugadores;
    e.turno = c.turno;
    // Every seat gets one card, then the seat to play gets 7 and 21 instead, so it still holds a
    // card after the escoba.
    for (int s = 1; s <= 4; ++s) e.manos[s - 1] = {30 + s};
    e.manos[c.turno - 1] = {7, 21};
    e.mesa = {5, 3};
    e.enbaraja = 6;
    partida p = monta(e);
    const resultado_jugada r = juegacarta(p, {0, posiciones({0, 1})});
    ASSERT_EQ(r.error, error_jugada::ninguno) << c.turno;
    EXPECT_TRUE(r.escoba) << c.turno;
    EXPECT_TRUE(r.anunciaescoba) << c.turno;
    EXPECT_EQ(p.ultimoganador, c.turno - 1) << c.turno;
    for (int s = 1; s <= 4; ++s) {
      EXPECT_EQ(p.puntuaciones[s - 1][kEscobas], s == c.turno ? 1 : 0) << c.turno << " " << s;
      EXPECT_EQ(p.cartasganadas[s - 1].size(), s == c.turno ? 3u : 0u) << c.turno << " " << s;
    }
  }
}

// Cards 10 and 20 both have rank 10 and both take the 5, so two possibilities are listed for the
// same table card. The hand index decides which one is played: index 1 must take with the 20 and
// leave the 10.
TEST(Captura, TwoHandCardsOfEqualValueAreDistinctCaptures) {
  escena e;
  e.manos[0] = {10, 20};
  e.manos[2] = {1};
  e.mesa = {5};
  e.enbaraja = 5;
  partida p = monta(e);
  comienzabaza(p);
  ASSERT_EQ(p.posibilidades.size(), 2u);
  const resultado_jugada r = juegacarta(p, {1, p.posibilidades[1].mesa});
  EXPECT_TRUE(r.escoba);
  EXPECT_EQ(numeros(r.tomadas), (std::vector<int>{20, 5}));
  EXPECT_EQ(numeros(p.cartasj1), (std::vector<int>{10}));
}

}  // namespace
}  // namespace escoba
