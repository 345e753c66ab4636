/*
 * Turns the captured piles into counters, and the counters into points. The recount may be
 * repeated at any moment of a deal, while scoring adds to the running totals and so must run once
 * per deal, after a recount that includes the last captures.
 */
#include "rules/puntuacion.h"

#include <algorithm>

namespace escoba {

void actualizapuntos(partida& p) {
  for (int s = 0; s < 4; ++s) {
    contadores& c = p.puntuaciones[s];
    const lista_cartas& pila = p.cartasganadas[s];
    c[kCartas] = static_cast<int>(pila.size());
    c[kOros] = 0;
    c[kSietes] = 0;
    for (const cartas& x : pila) {
      c[kOros] += x.es_oro();
      c[kSietes] += x.es_siete();
      // Only ever set here; the reset at the start of a deal clears it. The escoba counter is left
      // alone, since a pile does not show how its cards were taken.
      if (x.es_siete_de_oros()) c[kSieteOros] = 1;
    }
  }
}

namespace {

// The highest value of counter k over the four seats.
int maximo(const partida& p, int k) {
  int m = 0;
  for (const contadores& c : p.puntuaciones) m = std::max(m, c[k]);
  return m;
}

}  // namespace

resultado_puntuacion actualizapuntos2(partida& p) {
  resultado_puntuacion r;
  const int numerocartas = maximo(p, kCartas);
  const int numerooros = maximo(p, kOros);
  const int numerosietes = maximo(p, kSietes);
  for (int s = 0; s < 4; ++s) {
    // Cleared before the seat check so that seats out of play report 0.
    p.puntuacionesmano[s] = 0;
    if (!p.enjuego(s + 1)) continue;
    const contadores& c = p.puntuaciones[s];
    auto& d = r.destacados[s];
    d[kCartas] = c[kCartas] == numerocartas;
    d[kOros] = c[kOros] == numerooros;
    d[kSietes] = c[kSietes] == numerosietes;
    d[kSieteOros] = c[kSieteOros] == 1;
    // Each flag adds 0 or 1: most cards, most coins and two escobas give 1 + 1 + 0 + 0 + 2 = 4.
    p.puntuacionesmano[s] = d[0] + d[1] + d[2] + d[3] + c[kEscobas];
    p.puntuacionestot[s] += p.puntuacionesmano[s];
  }
  r.puntuacionesmano = p.puntuacionesmano;
  r.puntuacionestot = p.puntuacionestot;
  return r;
}

}  // namespace escoba
