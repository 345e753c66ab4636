#include <gtest/gtest.h>

#include "rules/captura.h"
#include "rules/fin_baza.h"
#include "rules/renuncio.h"
#include "rules/reparto.h"
#include "tests/rules/escena.h"

namespace escoba {
namespace {

using prueba::escena;
using prueba::numeros;
using prueba::posiciones;

// One step of the end of a deal: a card played by `asiento`, or its claim.
struct paso {
  int asiento;
  bool pasa;            // the turn passes first (`comienzabaza1`)
  bool reclamo;         // a renuncio claim of `mesa` instead of a card
  int cartasel;         // hand index of the card played
  posiciones_mesa mesa;  // table cards taken (none for a discard)
};

struct caso_barrida {
  const char* nombre;
  unsigned numjugadores;
  std::array<std::vector<int>, 4> manos;
  std::vector<int> mesa;
  std::vector<paso> pasos;  // the last cards of the deal, deck already empty
  int ultimoganador;
  std::vector<int> barridas;
};

paso juega(int asiento, bool pasa, int cartasel, posiciones_mesa mesa = 0) {
  return {asiento, pasa, false, cartasel, mesa};
}
paso reclama(int asiento, bool pasa, posiciones_mesa mesa) {
  return {asiento, pasa, true, 0, mesa};
}

TEST(FinBaza, TheLastCaptureOrClaimTakesWhatIsLeft) {
  const caso_barrida casos[] = {
      {"4 asientos: la captura del 1, tres turnos antes",
       4, {{{30}, {31}, {32}, {33}}}, {5, 13, 22},
       {juega(1, false, 0, posiciones({0})), juega(2, true, 0), juega(3, true, 0),
        juega(4, true, 0)},
       0, {13, 22, 31, 32, 33}},
      {"4 asientos: una captura posterior la sustituye",
       4, {{{30}, {34}, {38}, {33}}}, {5, 13, 22},
       {juega(1, false, 0, posiciones({0})), juega(2, true, 0),
        juega(3, true, 0, posiciones({0, 2})), juega(4, true, 0)},
       2, {22, 33}},
      {"4 asientos: el 2 reclama al 1 y se queda la mesa",
       4, {{{27}, {31}, {32}, {34}}}, {8, 13},
       {juega(1, false, 0), reclama(2, false, posiciones({0, 2})), juega(2, true, 0),
        juega(3, true, 0), juega(4, true, 0)},
       1, {13, 31, 32, 34}},
      {"2 asientos: el 1 reclama al 3 al empezar su turno",
       2, {{{31, 32}, {}, {27, 24}, {}}}, {8, 13},
       {juega(1, false, 0), juega(3, true, 0), reclama(1, true, posiciones({0, 3})),
        juega(1, false, 0), juega(3, true, 0)},
       0, {13, 31, 32, 24}},
      {"2 asientos: el 3 reclama al 1 durante la comprobacion",
       2, {{{27, 31}, {}, {32, 34}, {}}}, {8, 13},
       {juega(1, false, 0), reclama(3, false, posiciones({0, 2})), juega(3, true, 0),
        juega(1, true, 0), juega(3, true, 0)},
       2, {13, 32, 31, 34}},
  };
  for (const caso_barrida& c : casos) {
    escena e;
    e.numjugadores = c.numjugadores;
    e.manos = c.manos;
    e.mesa = c.mesa;
    partida p = prueba::monta(e);
    comienzabaza(p);
    siguiente_paso sigue = siguiente_paso::turno;
    for (const paso& s : c.pasos) {
      if (s.pasa) comienzabaza1(p);
      if (s.reclamo) {
        const resultado_renuncio r = renuncia(p, s.asiento, s.mesa);
        ASSERT_EQ(r.error, error_jugada::ninguno) << c.nombre << ": claim by " << s.asiento;
        EXPECT_FALSE(r.escoba) << c.nombre;
        if (r.reabreturno) comienzabaza(p);
        sigue = r.continuacion;
      } else {
        ASSERT_EQ(p.turno, s.asiento) << c.nombre;
        const resultado_jugada r = juegacarta(p, {s.cartasel, s.mesa});
        ASSERT_EQ(r.error, error_jugada::ninguno) << c.nombre << ": seat " << s.asiento;
        ASSERT_EQ(r.captura, s.mesa != 0) << c.nombre;
        EXPECT_FALSE(r.escoba) << c.nombre;
        sigue = r.continuacion;
      }
    }
    ASSERT_EQ(sigue, siguiente_paso::finbaza) << c.nombre;
    EXPECT_EQ(p.ultimoganador, c.ultimoganador) << c.nombre;
    const std::array<contadores, 4> antes = p.puntuaciones;
    const resultado_finbaza f = finbaza(p);
    EXPECT_EQ(f.asiento, c.ultimoganador + 1) << c.nombre;
    EXPECT_FALSE(f.singanador) << c.nombre;
    EXPECT_EQ(numeros(f.barridas), c.barridas) << c.nombre;
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(p.puntuaciones[s][kEscobas], antes[s][kEscobas]) << c.nombre;  // no escoba
      const int ganadas = s == c.ultimoganador ? static_cast<int>(c.barridas.size()) : 0;
      EXPECT_EQ(p.puntuaciones[s][kCartas], antes[s][kCartas] + ganadas) << c.nombre;
    }
  }
}

TEST(FinBaza, TheLastCapturerCarriesOverToTheNextDeal) {
  // Seat 3 made the last capture of the deal before; nobody captures in this
  // one, so the table it leaves still goes to seat 3.
  partida p = comienzapartida(ajustes_un_jugador(2, fuerza::dificil));
  manos(p);
  p.ultimoganador = 2;
  p.estado = fase::fin_baza;
  siguientereparto(p);
  manos(p);
  EXPECT_EQ(p.mano, 3);
  EXPECT_EQ(p.ultimoganador, 2);
  // Share the deck out as if the deal had been played without a capture.
  for (std::size_t i = 0; i < p.barajacartas.size(); ++i)
    (i < 5 ? p.cartaspuestas : p.cartasganadas[0]).push_back(p.barajacartas[i]);
  p.barajacartas.clear();
  p.estado = fase::juego;
  const resultado_finbaza f = finbaza(p);
  EXPECT_EQ(f.asiento, 3);
  EXPECT_FALSE(f.singanador);
  EXPECT_EQ(p.puntuaciones[2][kCartas], 5);
}

}  // namespace
}  // namespace escoba
