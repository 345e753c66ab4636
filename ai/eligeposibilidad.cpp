/*
 * Chooses a discard by trying card filters in order of preference, each scanning the hand from its
 * end and giving -1 when no card passes. The entry point first gathers the hand, the table total
 * and a mask of the capturing cards into a `vista`, which both strengths then read. Only the easy
 * path writes to the game, by raising `numerofallos`.
 */
#include "ai/eligeposibilidad.h"

#include "rules/mesa.h"

namespace escoba {

namespace {

struct vista {
  const mano_cartas& mano;
  int total;           // table total
  unsigned capturan;   // bit h: hand card h can capture
};

// Last hand index passing `pasa`, or -1.
template <class Filtro>
int ultima(const vista& v, Filtro pasa) {
  for (int h = static_cast<int>(v.mano.size()) - 1; h >= 0; --h)
    if (pasa(h, v.mano[h])) return h;
  return -1;
}

// A total from 5 to 14 can be completed to 15 by one card: a table of 3 and a discarded 4 leave 7,
// which an 8 sweeps.
int ventanaescoba(const vista& v) {
  return ultima(v, [&](int, cartas c) { return v.total + c.valor >= 5 && v.total + c.valor <= 14; });
}

bool puedecapturar(const vista& v, int h) { return (v.capturan >> h) & 1u; }

int descartedificil(const vista& v, random_source& rnd) {
  int h = ultima(v, [&](int, cartas c) { return v.total + c.valor <= 4; });
  // With a table of one 10 and the hand 2, 7, 6, no card keeps the total at 4 or less; the 6 makes
  // 16 and is chosen.
  if (h < 0) h = ultima(v, [&](int, cartas c) { return !c.es_siete() && v.total + c.valor >= 15; });
  if (h < 0) h = ultima(v, [](int, cartas c) { return !c.es_siete(); });
  // Reached only when the hand holds nothing but sevens.
  if (h < 0) h = random_index(rnd, static_cast<int>(v.mano.size()));
  return h;
}

int descartefacil(partida& p, const vista& v, random_source& rnd) {
  const bool cuatro = p.ajustes.numjugadores == 4;
  const int n = static_cast<int>(v.mano.size());
  const double r = rnd.draw();
  // This branch ignores whether the card can capture, so it is closed once a miss has been
  // counted.
  if (r > 0.8 && p.numerofallos < 1) {
    const double r1 = rnd.draw();
    int h = r1 > (cuatro ? 0.5 : 0.7) ? ventanaescoba(v) : -1;
    if (h < 0) h = random_index(rnd, n);
    if (puedecapturar(v, h)) ++p.numerofallos;
    return h;
  }
  const double r1 = rnd.draw();
  int h = r1 > (cuatro ? 0.75 : 0.9) ? ventanaescoba(v) : -1;
  // Prefers a card that misses nothing.
  if (h < 0) h = ultima(v, [&](int i, cartas) { return !puedecapturar(v, i); });
  if (h < 0) {
    // Every card can capture here, so whichever is drawn counts as a miss, even after an earlier
    // one.
    h = random_index(rnd, n);
    ++p.numerofallos;
  }
  return h;
}

}  // namespace

int eligeposibilidad(partida& p, random_source& rnd) {
  const mano_cartas& mano = p.jugador(p.turno);
  if (mano.empty()) fail_fast("eligeposibilidad: empty hand");
  vista v{mano, suma_valores(p.cartaspuestas), 0u};
  // Records sharing a hand card set the same bit; captures with cards 0 and 2 give binary 101.
  for (const posibles& x : p.posibilidades) v.capturan |= 1u << x.indicemano;
  if (p.ajustes.tipounjugador == fuerza::dificil) return descartedificil(v, rnd);
  return descartefacil(p, v, rnd);
}

}  // namespace escoba
