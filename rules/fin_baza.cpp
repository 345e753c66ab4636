/*
 * Closes a deal and clears the piles for the next one. Sweeping must precede scoring so that the
 * last table cards count, and the piles may be emptied only once the phase shows the deal was
 * scored.
 */
#include "rules/fin_baza.h"

#include "rules/asientos.h"

namespace escoba {

resultado_finbaza finbaza(partida& p) {
  if (p.estado != fase::juego || !p.manosvacias() || !p.barajacartas.empty())
    fail_fast("finbaza: the deal is not over");
  resultado_finbaza r;
  r.singanador = p.ultimoganador < 0;
  // `ultimoganador` is zero-based and negative when nobody captured, so 2 means seat 3.
  r.asiento = r.singanador ? p.postre : p.ultimoganador + 1;
  for (const cartas& c : p.cartaspuestas) {
    r.barridas.push_back(c);
    p.cartasganadas[r.asiento - 1].push_back(c);
  }
  p.cartaspuestas.clear();
  p.renunciable = false;
  p.teniaposibilidades = false;
  p.busquedahecha = false;
  actualizapuntos(p);
  r.puntos = actualizapuntos2(p);
  p.estado = fase::fin_baza;
  return r;
}

void siguientereparto(partida& p) {
  if (p.estado != fase::fin_baza) fail_fast("siguientereparto: the deal is not scored");
  for (lista_cartas& pila : p.cartasganadas) pila.clear();
  p.turno = siguienteasiento(p.ajustes.numjugadores, p.mano);
}

}  // namespace escoba
