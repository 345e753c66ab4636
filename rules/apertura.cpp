/*
 * Settles the four-card opening table before the first turn. The table's sum picks the case, each
 * escoba goes through the same capture and recount, and the phase then moves to `juego`, so a
 * second call aborts.
 */
#include "rules/apertura.h"

#include "rules/amonton.h"
#include "rules/mensajes.h"
#include "rules/puntuacion.h"

namespace escoba {

namespace {

// One opening escoba for the postre: its cards to the pile, counted.
void tomaescoba(partida& p, posiciones_mesa mesa, resultado_apertura& r) {
  const cartas_movidas m = cartasamonton(p, p.postre, mesa);
  const int e = r.numescobas++;
  for (const cartas& c : m.tomadas) r.tomadas[e].push_back(c);
  for (std::uint8_t i : m.selecc) r.selecc[e].push_back(i);
  // Stored zero-based, unlike the seat numbers: seat 3 is kept as 2.
  p.ultimoganador = p.postre - 1;
  ++p.puntuaciones[p.postre - 1][kEscobas];
  actualizapuntos(p);
}

// The last of cards 1..3 that makes 15 with card 0, or -1.
int ultimapareja(const lista_cartas& t) {
  // Later matches overwrite earlier ones: with 8, 7, 7, 8 the result is 2, not 1.
  int e = -1;
  for (int i = 1; i < 4; ++i)
    if (t[0].valor + t[i].valor == 15) e = i;
  return e;
}

}  // namespace

resultado_apertura comprescinicial(partida& p) {
  if (p.estado != fase::reparto || p.cartaspuestas.size() != 4)
    fail_fast("comprescinicial: no opening table");
  resultado_apertura r;
  p.turno = p.postre;
  r.asiento = p.postre;
  const int s = suma_valores(p.cartaspuestas);
  const int e = s == 30 ? ultimapareja(p.cartaspuestas) : -1;
  if (s == 15) {
    r.tipo = tipo_apertura::una;
    r.banner = kEscobaDeMano;
    tomaescoba(p, 0b1111, r);
  } else if (e > 0) {
    r.tipo = tipo_apertura::dos;
    r.banner = kDosEscobasDeMano;
    tomaescoba(p, bit_mesa(0) | bit_mesa(e), r);
    // The first pair has left, so the other two cards now sit at positions 0 and 1, and they sum
    // to 30 - 15 = 15.
    tomaescoba(p, 0b11, r);
  }
  p.estado = fase::juego;
  p.busquedahecha = false;
  return r;
}

}  // namespace escoba
