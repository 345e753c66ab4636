/*
 * Picks one capture record by trying rules in a fixed order, where a rule answers -1 to pass the
 * choice on. The rules rest on two scans that settle ties in opposite ways: `ultimo` takes the
 * last match, `primeromayor` the first of the largest. Reordering the list can therefore change
 * the choice.
 */
#include "ai/ranking_captura.h"

#include "rules/fixed_vector.h"

namespace escoba {

namespace {

using lista = std::span<const posibles>;

// Last index whose record passes `pasa`, or -1.
template <class Filtro>
int ultimo(lista l, Filtro pasa) {
  for (int i = static_cast<int>(l.size()) - 1; i >= 0; --i)
    if (pasa(l[i])) return i;
  return -1;
}

// First index, among records passing `pasa`, with the largest `clave`, or -1.
template <class Filtro, class Clave>
int primeromayor(lista l, Filtro pasa, Clave clave) {
  int mejor = -1;
  int valor = 0;
  for (int i = 0; i < static_cast<int>(l.size()); ++i) {
    if (!pasa(l[i])) continue;
    const int v = clave(l[i]);
    // The strict comparison keeps the first of equals: keys 2, 3, 3 give index 1. Testing `mejor`
    // admits the first passing record even when its key is 0.
    if (mejor < 0 || v > valor) {
      mejor = i;
      valor = v;
    }
  }
  return mejor;
}

template <class Filtro>
int cuenta(lista l, Filtro pasa) {
  int n = 0;
  for (const posibles& x : l) n += pasa(x) ? 1 : 0;
  return n;
}

const auto kOros = [](const posibles& x) { return x.oros(); };
const auto kCartas = [](const posibles& x) { return static_cast<int>(x.numcartas); };
const auto kDosSietes = [](const posibles& x) { return x.sietes() >= 2; };

int regladeloros7(lista l) {
  const auto conSiete = [](const posibles& x) { return x.tiene_siete_de_oros(); };
  const int n = cuenta(l, conSiete);
  if (n == 0) return -1;
  if (n == 1) return ultimo(l, conSiete);
  // A second seven outweighs coins: a record with two sevens and one coin beats one with a single
  // seven and three coins.
  const int dos = ultimo(l, [&](const posibles& x) { return conSiete(x) && kDosSietes(x); });
  return dos >= 0 ? dos : primeromayor(l, conSiete, kOros);
}

int regladesietes(lista l) {
  const auto conSiete = [](const posibles& x) { return x.sietes() >= 1; };
  const int dos = ultimo(l, kDosSietes);
  if (dos >= 0) return dos;
  const int n = cuenta(l, conSiete);
  if (n == 0) return -1;
  if (n == 1) return ultimo(l, conSiete);
  const int o = primeromayor(l, conSiete, kOros);
  // When even the best has no coins, all these records tie at zero and the number of cards decides
  // instead.
  if (l[o].oros() >= 1) return o;
  return primeromayor(l, conSiete, kCartas);
}

int regladeoros(lista l) {
  // The filter passes everything and the caller has refused an empty list, so the index cannot be
  // -1.
  const int m = l[primeromayor(l, [](const posibles&) { return true; }, kOros)].oros();
  if (m < 1) return -1;
  // Coins 2, 2, 1 with cards 3, 4, 5 give index 1; the largest capture drops out for having fewer
  // coins.
  return primeromayor(l, [m](const posibles& x) { return x.oros() == m; }, kCartas);
}

}  // namespace

int rankingcaptura(lista l, std::size_t cartasescoba) {
  if (l.empty()) fail_fast("rankingcaptura: no candidates");
  const int escoba = ultimo(l, [&](const posibles& x) { return x.numcartas == cartasescoba; });
  if (escoba >= 0) return escoba;
  if (const int i = regladeloros7(l); i >= 0) return i;
  if (const int i = regladesietes(l); i >= 0) return i;
  if (const int i = regladeoros(l); i >= 0) return i;
  return primeromayor(l, [](const posibles&) { return true; }, kCartas);
}

int elecciondebil(lista l, std::size_t cartasescoba) {
  if (l.empty()) fail_fast("elecciondebil: no candidates");
  const int noescoba = ultimo(l, [&](const posibles& x) { return x.numcartas != cartasescoba; });
  if (noescoba >= 0) return noescoba;
  // Every record sweeps here, so all take the same number of cards and the first one wins.
  return primeromayor(l, [](const posibles&) { return true; }, kCartas);
}

}  // namespace escoba
