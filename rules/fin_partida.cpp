/*
 * Decides from the accumulated totals whether the game ends, who won and which message to show.
 * `resultadofinal` only reads the state; `muestratabladef` applies its answer, and leaves the
 * phase at `fin_baza` when play goes on, as `siguientereparto` requires.
 */
#include "rules/fin_partida.h"

#include <algorithm>
#include <array>

#include "rules/mensajes.h"

namespace escoba {

bool partidaterminada(const partida& p) {
  for (int s = 1; s <= 4; ++s)
    if (p.enjuego(s) && p.puntuacionestot[s - 1] >= p.ajustes.ptosparaganar) return true;
  return false;
}

namespace {

// The seat as the player sees it: in a 2-seat game seat 3 is player 2.
int numeromostrado(const partida& p, int asiento) {
  return p.ajustes.numjugadores == 2 && asiento == 3 ? 2 : asiento;
}

std::string mensajeganador(const partida& p, int asiento) {
  if (asiento == 1) return kHasGanado;
  return kHaGanadoElJugador + std::to_string(numeromostrado(p, asiento));
}

std::string mensajeempate(const fixed_vector<int, 4>& empatados, bool todos) {
  if (todos) return kHaHabidoUnEmpate;
  std::string m = kHanEmpatado;
  // These are plain seat numbers. A two-seat tie includes everyone and has returned above, so seat
  // 3 needs no renumbering here.
  for (std::size_t i = 0; i < empatados.size(); ++i) {
    if (i > 0) m += " Y ";
    m += std::to_string(empatados[i]);
  }
  return m;
}

}  // namespace

resultado_partida resultadofinal(const partida& p) {
  resultado_partida r;
  if (!partidaterminada(p)) return r;
  r.terminada = true;
  int mejor = 0;
  for (int s = 1; s <= 4; ++s)
    if (p.enjuego(s)) mejor = std::max(mejor, p.puntuacionestot[s - 1]);
  // A second pass is needed because the best total is known only after every seat is seen. Totals
  // of 21, 23, 20 and 23 give seats 2 and 4, reported as "2 Y 4".
  for (int s = 1; s <= 4; ++s)
    if (p.enjuego(s) && p.puntuacionestot[s - 1] == mejor) r.ganadores.push_back(s);
  if (r.ganadores.size() == 1) {
    r.hasganado = r.ganadores[0] == 1;
    r.mensaje = mensajeganador(p, r.ganadores[0]);
    return r;
  }
  r.empate = true;
  const bool todos = r.ganadores.size() == p.ajustes.numjugadores;
  r.mensaje = mensajeempate(r.ganadores, todos);
  return r;
}

resultado_partida muestratabladef(partida& p) {
  if (p.estado != fase::fin_baza) fail_fast("muestratabladef: the deal is not scored");
  // Misses are cleared after each scored deal, even when the game continues.
  p.numerofallos = 0;
  resultado_partida r = resultadofinal(p);
  if (r.terminada) {
    p.estado = fase::terminada;
    p.hasganado = r.hasganado;
  }
  return r;
}

}  // namespace escoba
