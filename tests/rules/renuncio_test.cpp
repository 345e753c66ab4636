/*
 * Checks the claim that a seat may make when the seat before it discards a card that could have
 * captured. A discard made with juegacarta opens the right, renuncio_abierto says who may claim
 * against whom, compruebarenuncio judges a selection of table positions, and renuncia carries the
 * claim out. The right lasts through the start of the claimant's turn and ends when the claimant
 * plays a card or the claim succeeds. Scenes are built by hand with escena and monta, and the last
 * test compares the missed captures with the capture list of the turn over random deals.
 */
#include <gtest/gtest.h>

#include "rules/captura.h"
#include "rules/mensajes.h"
#include "rules/renuncio.h"
#include "tests/rules/escena.h"

namespace escoba {
namespace {

using prueba::escena;
using prueba::monta;
using prueba::numeros;
using prueba::posiciones;

// Seat `fallo` has just discarded card 7 onto a table of 8 and 3 (it could
// have taken the 8). Every other seat in play still holds a card.
partida trasdescarte(unsigned numjugadores, int fallo) {
  escena e;
  e.numjugadores = numjugadores;
  e.turno = fallo;
  for (int s = 1; s <= 4; ++s) e.manos[s - 1] = {30 + s};
  e.manos[fallo - 1] = {7};
  e.mesa = {8, 13};
  e.enbaraja = 10;
  partida p = monta(e);
  // The loop above dealt to four seats, so with two players the hands of the seats out of play are
  // emptied again.
  if (numjugadores == 2) p.cartaspc1.clear(), p.cartaspc3.clear();
  comienzabaza(p);
  // Hand card 0 with an empty table mask is a discard. Just one capture is missed: 7+8 makes 15,
  // while 7+3 is 10 and 7+8+3 is 18. The check below is an EXPECT because an ASSERT cannot be used
  // in a function that returns a value.
  const resultado_jugada r = juegacarta(p, {0, 0});
  EXPECT_EQ(r.numperdidas, 1);
  return p;
}

TEST(Renuncio, WhoMayClaimAgainstWhom) {
  struct caso {
    unsigned numjugadores;
    int fallo, reclamante;
  };
  // The claimant is the next seat in play: 4 wraps round to 1, and with two players 1 and 3
  // alternate.
  const caso casos[] = {{4, 1, 2}, {4, 2, 3}, {4, 3, 4}, {4, 4, 1}, {2, 1, 3}, {2, 3, 1}};
  for (const caso& c : casos) {
    partida p = trasdescarte(c.numjugadores, c.fallo);
    const derecho_renuncio d = renuncio_abierto(p);
    EXPECT_EQ(d.contra, c.fallo);
    EXPECT_EQ(d.reclamante, c.reclamante);
    for (int s = 1; s <= 4; ++s) {
      // The discarded 7 goes to the end of the table, at position 2 after the 8 and the 3, so
      // positions 0 and 2 are the missed 8+7.
      const error_jugada e = compruebarenuncio(p, s, posiciones({0, 2}));
      EXPECT_EQ(e == error_jugada::ninguno, s == c.reclamante) << c.fallo << " " << s;
    }
    // The same right holds once the claimant's turn has begun, before it plays.
    comienzabaza1(p);
    EXPECT_EQ(compruebarenuncio(p, c.reclamante, posiciones({0, 2})), error_jugada::ninguno);
  }
}

TEST(Renuncio, ClaimSelectionRules) {
  struct caso {
    const char* nombre;
    posiciones_mesa mesa;
    error_jugada esperado;
  };
  // The positions are 0 for the 8, 1 for the 3 and 2 for the played 7. Positions 0 and 1 make 11,
  // yet the error is the missing played card, so that rule is reported ahead of the sum. Positions
  // 1 and 2 make 10, all three make 18, and position 5 does not exist.
  const caso casos[] = {
      {"el 8 con el 7 jugado", posiciones({0, 2}), error_jugada::ninguno},
      {"sin la carta jugada", posiciones({0, 1}), error_jugada::sin_carta_jugada},
      {"no suman 15", posiciones({1, 2}), error_jugada::no_suman_15},
      {"todo: no suman 15", posiciones({0, 1, 2}), error_jugada::no_suman_15},
      {"fuera de la mesa", posiciones({2, 5}), error_jugada::mesa_invalida},
  };
  for (const caso& c : casos) {
    const partida p = trasdescarte(2, 3);
    EXPECT_EQ(compruebarenuncio(p, 1, c.mesa), c.esperado) << c.nombre;
  }
}

TEST(Renuncio, NoRightAfterACaptureOrOnceTheNextCardIsPlayed) {
  partida p = trasdescarte(4, 1);
  comienzabaza1(p);  // seat 2 plays its own card instead of claiming
  ASSERT_EQ(juegacarta(p, {0, 0}).error, error_jugada::ninguno);
  EXPECT_EQ(compruebarenuncio(p, 2, posiciones({0, 2})), error_jugada::sin_renuncio);
  // Seat 3 may now claim against seat 2's card only if it missed something.
  EXPECT_EQ(renuncio_abierto(p).contra, 2);
  // Positions 0 and 2 still add up to 15, but the card just played is now seat 2's, at position 3,
  // and the claim does not include it.
  EXPECT_EQ(compruebarenuncio(p, 3, posiciones({0, 2})), error_jugada::sin_carta_jugada);

  escena e;
  e.manos[0] = {7, 1};
  e.manos[2] = {2};
  e.mesa = {8};
  e.enbaraja = 4;
  partida q = monta(e);
  juegacarta(q, {0, posiciones({0})});
  // The 7 took the 8, so nothing was missed; contra 0 means that no claim is open.
  EXPECT_EQ(renuncio_abierto(q).contra, 0);
}

struct caso_reclamo {
  const char* nombre;
  std::vector<int> mesa;  // before the discard of the 7 by seat 3 (2 seats)
  // The discarded 7 has the position after the last card of mesa: 1, 2 and 3 in the three rows.
  posiciones_mesa reclamo;
  bool escoba;
  const char* banner;
  std::vector<int> tomadas;
  std::vector<int> queda;
};

TEST(Renuncio, ClaimOutcome) {
  const caso_reclamo casos[] = {
      {"toda la mesa: escoba", {8}, posiciones({0, 1}), true, kRenuncioYEscoba, {8, 7}, {}},
      {"deja cartas: sin escoba", {8, 13}, posiciones({0, 2}), false, kRenuncio, {8, 7}, {13}},
      {"otra captura que la del ordenador", {5, 3, 8}, posiciones({0, 1, 3}), false, kRenuncio,
       {5, 3, 7}, {8}},
  };
  for (const caso_reclamo& c : casos) {
    escena e;
    e.turno = 3;
    e.manos[0] = {31};
    e.manos[2] = {7, 32};
    e.mesa = c.mesa;
    e.enbaraja = 10;
    partida p = monta(e);
    comienzabaza(p);
    // Greater than 0 and not equal to 1, because the table 5, 3, 8 offers two missed captures, 7+8
    // and 7+5+3. The claimant may choose either, and that row claims the second.
    ASSERT_GT(juegacarta(p, {0, 0}).numperdidas, 0) << c.nombre;
    comienzabaza1(p);  // the human's turn; the claim comes before his card
    const resultado_renuncio r = renuncia(p, 1, c.reclamo);
    ASSERT_EQ(r.error, error_jugada::ninguno) << c.nombre;
    EXPECT_EQ(r.reclamante, 1) << c.nombre;
    EXPECT_EQ(r.contra, 3) << c.nombre;
    EXPECT_EQ(r.escoba, c.escoba) << c.nombre;
    EXPECT_STREQ(r.banner, c.banner) << c.nombre;
    EXPECT_EQ(numeros(r.tomadas), c.tomadas) << c.nombre;
    EXPECT_EQ(numeros(p.cartaspuestas), c.queda) << c.nombre;
    EXPECT_EQ(numeros(p.cartasganadas[0]).size(), c.tomadas.size()) << c.nombre;
    EXPECT_EQ(p.puntuaciones[0][kEscobas], c.escoba ? 1 : 0) << c.nombre;
    // The escoba goes to the claimant's counters, and the seat that missed it gets none.
    EXPECT_EQ(p.puntuaciones[2][kEscobas], 0) << c.nombre;
    // ultimoganador counts seats from 0, so this is seat 1.
    EXPECT_EQ(p.ultimoganador, 0) << c.nombre;
    // The claimant's turn had already begun with comienzabaza1, so it has to be opened again after
    // the table changed.
    EXPECT_TRUE(r.reabreturno) << c.nombre;
    EXPECT_EQ(r.realinear, !c.queda.empty()) << c.nombre;
    // The right is used up: the missed card is in the claimant's pile.
    EXPECT_EQ(renuncio_abierto(p).contra, 0) << c.nombre;
    EXPECT_EQ(renuncia(p, 1, posiciones({0})).error, error_jugada::sin_renuncio) << c.nombre;
  }
}

TEST(Renuncio, ComputerClaimDuringTheCheckLeavesTheTurnToTheClaimantNext) {
  partida p = trasdescarte(4, 1);
  // comienzabaza1 has not run yet, so there is no turn to reopen. The claim hands over to the turn
  // step, and the claimant, seat 2, still plays its own card.
  const resultado_renuncio r = renuncia(p, 2, posiciones({0, 2}));
  ASSERT_EQ(r.error, error_jugada::ninguno);
  EXPECT_FALSE(r.reabreturno);
  EXPECT_EQ(r.continuacion, siguiente_paso::turno);
  EXPECT_EQ(p.ultimoganador, 1);
  comienzabaza1(p);
  EXPECT_EQ(p.turno, 2);
}

TEST(Renuncio, MissedCapturesMatchTheCaptureListOfTheTurn) {
  // The missed captures, found from the table after the discard, are the
  // records of the turn's list whose hand card is the discarded one, in order.
  seeded_random rnd(99);
  for (int prueba = 0; prueba < 300; ++prueba) {
    baraja b;
    llenabaraja(b);
    escena e;
    const int enmesa = 1 + prueba % 9;
    for (int i = 0; i < enmesa; ++i) e.mesa.push_back(sacacarta(b, rnd).valortotal);
    for (int i = 0; i < 3; ++i) e.manos[0].push_back(sacacarta(b, rnd).valortotal);
    e.manos[2] = {sacacarta(b, rnd).valortotal};
    e.enbaraja = 4;
    partida p = monta(e);
    comienzabaza(p);
    std::vector<posibles> esperadas;
    // The list must be read before the discard, while the hand still has the card at index 1 that
    // the next play puts down.
    for (const posibles& x : p.posibilidades)
      if (x.cartaspos[0] == p.cartasj1[1]) esperadas.push_back(x);
    juegacarta(p, {1, 0});
    std::vector<posibles> halladas;
    posiblesperdidas(p, halladas);
    ASSERT_EQ(halladas.size(), esperadas.size()) << prueba;
    // The discarded card lands after the enmesa cards already there, so its position is enmesa. A
    // missed capture has that bit set as well, though numcartas still leaves the card out.
    const posiciones_mesa jugada = bit_mesa(enmesa);
    for (std::size_t i = 0; i < halladas.size(); ++i) {
      EXPECT_EQ(halladas[i].numcartas, esperadas[i].numcartas);
      EXPECT_EQ(halladas[i].mesa, esperadas[i].mesa | jugada) << prueba;
      EXPECT_EQ(halladas[i].cartaspos, esperadas[i].cartaspos) << prueba;
    }
  }
}

}  // namespace
}  // namespace escoba
