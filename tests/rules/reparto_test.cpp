/*
 * Follows a deal from the choice of its first seat to the sweep of the table, with draws that are
 * scripted or seeded so that the results can be repeated. The calls go in a fixed order: manos
 * sets mano and postre from the turn, repartecartas and repartecentro deal the first round, and
 * siguientemano deals the later ones until the deck is empty. After that finbaza gives away the
 * table and siguientereparto prepares the next deal. Each test builds its own partida and sets
 * estado by hand where it skips the play between two steps.
 */
#include <gtest/gtest.h>

#include "rules/fin_baza.h"
#include "rules/reparto.h"
#include "tests/rules/escena.h"

namespace escoba {
namespace {

using prueba::numeros;

// Draws of 0 always take the first card left, so cards leave in order 1, 2, 3...
scripted_random enorden(int n) { return scripted_random(std::vector<double>(n, 0.0)); }

// Two-seat games use seats 1 and 3, so the seat after 1 is 3 and the postre is the seat opposite
// the mano.
TEST(Reparto, RoundOneGoesFromManoToPostreThenTheTable) {
  struct caso {
    unsigned numjugadores;
    int mano;
    std::vector<int> asientos;  // seats in deal order
    int postre;
  };
  const caso casos[] = {
      {4, 1, {1, 2, 3, 4}, 4}, {4, 2, {2, 3, 4, 1}, 1}, {4, 4, {4, 1, 2, 3}, 3},
      {2, 1, {1, 3}, 3},       {2, 3, {3, 1}, 1},
  };
  for (const caso& c : casos) {
    partida p = comienzapartida(ajustes_un_jugador(c.numjugadores, fuerza::facil));
    // The turn must be set before manos, which takes the mano from it.
    p.turno = c.mano;
    manos(p);
    EXPECT_EQ(p.mano, c.mano);
    EXPECT_EQ(p.postre, c.postre);
    EXPECT_EQ(p.barajacartas.size(), 40u);
    // Three cards a seat plus four for the table: two seats draw 6 + 4 = 10 and leave 30, four
    // seats draw 12 + 4 = 16 and leave 24.
    const int n = 3 * static_cast<int>(c.numjugadores);
    scripted_random rnd = enorden(n + 4);
    const resultado_reparto r = repartecartas(p, rnd);
    ASSERT_EQ(r.cartas.size(), static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      // A seat gets its three cards in a row, so i / 3 is its place in the deal order: cards 0 to
      // 2 go to the mano, 3 to 5 to the next seat.
      EXPECT_EQ(r.cartas[i].asiento, c.asientos[i / 3]);
      EXPECT_EQ(r.cartas[i].carta.valortotal, i + 1);
    }
    EXPECT_EQ(numeros(p.jugador(c.mano)), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(r.ultimaronda);
    EXPECT_EQ(p.turno, c.postre);
    EXPECT_EQ(numeros(repartecentro(p, rnd)), (std::vector<int>{n + 1, n + 2, n + 3, n + 4}));
    EXPECT_EQ(p.barajacartas.size(), static_cast<std::size_t>(36 - n));
    EXPECT_EQ(rnd.remaining(), 0u);
  }
}

// The rounds use up the deck exactly: 4 + 6 * 6 = 40 cards with two seats and 4 + 3 * 12 = 40 with
// four. The last-round flag must be set on the final round and on none of the earlier ones in the
// loop.
TEST(Reparto, RoundsPerDealAndTheLastRound) {
  struct caso {
    unsigned numjugadores;
    int rondas;
  };
  for (const caso c : {caso{2, 6}, caso{4, 3}}) {
    seeded_random rnd(3);
    partida p = comienzapartida(ajustes_un_jugador(c.numjugadores, fuerza::facil));
    manos(p);
    repartecartas(p, rnd);
    repartecentro(p, rnd);
    p.estado = fase::juego;
    for (int ronda = 2; ronda <= c.rondas; ++ronda) {
      for (int s = 1; s <= 4; ++s) p.jugador(s).clear();  // as if every card was played
      const resultado_reparto r = siguientemano(p, rnd);
      EXPECT_EQ(p.numbaza, ronda);
      EXPECT_EQ(r.ultimaronda, ronda == c.rondas) << ronda;
      EXPECT_EQ(r.cartas[0].asiento, p.mano);
    }
    EXPECT_TRUE(p.barajacartas.empty());
  }
}

// siguientereparto moves the turn on and the next manos reads it. With four seats the mano comes
// back to 1 on the fifth deal; with two it alternates between 1 and 3.
TEST(Reparto, ManoMovesOnEachDeal) {
  struct caso {
    unsigned numjugadores;
    std::vector<int> manos_;
  };
  const caso casos[] = {{4, {1, 2, 3, 4, 1}}, {2, {1, 3, 1, 3}}};
  for (const caso& c : casos) {
    partida p = comienzapartida(ajustes_un_jugador(c.numjugadores, fuerza::facil));
    for (int mano : c.manos_) {
      manos(p);
      EXPECT_EQ(p.mano, mano);
      p.estado = fase::fin_baza;
      siguientereparto(p);
    }
  }
}

TEST(Reparto, SweepGoesToTheLastCapturerOrElseThePostre) {
  struct caso {
    int ultimoganador;
    int asiento;
    bool singanador;
  };
  // ultimoganador is an index from 0 while asiento counts from 1, so 2 means seat 3. With -1
  // nobody has captured and the table goes to the postre, which is seat 3 here because the scene's
  // mano is seat 1.
  for (const caso c : {caso{0, 1, false}, caso{2, 3, false}, caso{-1, 3, true}}) {
    prueba::escena e;
    e.mesa = {4, 5, 6};
    partida p = prueba::monta(e);
    p.ultimoganador = c.ultimoganador;
    const resultado_finbaza r = finbaza(p);
    EXPECT_EQ(r.asiento, c.asiento);
    EXPECT_EQ(r.singanador, c.singanador);
    EXPECT_EQ(numeros(r.barridas), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(p.puntuaciones[c.asiento - 1][kCartas], 3);
    EXPECT_EQ(p.puntuaciones[c.asiento - 1][kEscobas], 0);
    EXPECT_TRUE(p.cartaspuestas.empty());
    EXPECT_EQ(p.estado, fase::fin_baza);
  }
}

// A deal seen from seat 3 of a two-seat game dealt elsewhere: its own cards,
// face-down cards for seat 1, the table as sent, and the last of the six
// rounds flagged as the engine flags it.
TEST(Reparto, ADealSeenFromOneSeatHidesTheOtherHandAndCountsTheDeck) {
  ajustes_partida a;
  a.numjugadores = 2;
  partida p = comienzapartida(a);
  p.turno = 1;
  manos(p);
  mano_cartas propias;
  for (int n : {5, 17, 38}) propias.push_back(cartas(n));
  const resultado_reparto r = repartevista(p, 3, propias);
  ASSERT_EQ(r.cartas.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r.cartas[i].asiento, 1);
    EXPECT_EQ(r.cartas[i].carta.valortotal, kCartaOculta);
    EXPECT_EQ(r.cartas[3 + i].asiento, 3);
    EXPECT_EQ(r.cartas[3 + i].carta, propias[i]);
  }
  fixed_vector<cartas, 4> mesa;
  for (int n : {1, 2, 3, 4}) mesa.push_back(cartas(n));
  ponecentro(p, mesa);
  EXPECT_EQ(numeros(p.cartaspuestas), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(p.barajacartas.size(), 30u);
  p.estado = fase::juego;
  // The flag is checked at the top of the loop, before the next round is dealt, so rounds 1 to 5
  // must not be the last and the check after the loop covers round 6. The 30 cards left are five
  // rounds of six.
  bool ultima = r.ultimaronda;
  for (int ronda = 2; ronda <= 6; ++ronda) {
    EXPECT_FALSE(ultima) << ronda;
    for (int s : {1, 3}) p.jugador(s).clear();
    ultima = siguientemanovista(p, 3, propias).ultimaronda;
  }
  EXPECT_TRUE(ultima);
  EXPECT_EQ(p.numbaza, 6);
  EXPECT_TRUE(p.barajacartas.empty());
}

}  // namespace
}  // namespace escoba
