/*
 * Turns the short descriptions used by the rules tests into real game states, capture records and
 * position sets.
 */
#include "tests/rules/escena.h"

#include <algorithm>

#include "rules/asientos.h"

namespace escoba::prueba {

partida monta(const escena& e) {
  ajustes_partida a = ajustes_un_jugador(e.numjugadores, e.tipounjugador);
  partida p = comienzapartida(a);
  p.mano = e.mano;
  p.postre = calculapostre(p.ajustes.numjugadores, e.mano);
  p.turno = e.turno;
  // Card numbers start at 1, so index 0 stays unused.
  std::vector<bool> usada(41, false);
  for (int s = 1; s <= 4; ++s)
    for (int n : e.manos[s - 1]) {
      p.jugador(s).push_back(cartas(n));
      usada[n] = true;
    }
  for (int n : e.mesa) {
    p.cartaspuestas.push_back(cartas(n));
    usada[n] = true;
  }
  // Runs after hands and table are marked, so the deck gets only cards not in play, lowest numbers
  // first, until enbaraja is reached.
  for (int n = 1; n <= 40; ++n) {
    if (usada[n]) continue;
    if (e.enbaraja >= 0 && static_cast<int>(p.barajacartas.size()) >= e.enbaraja) break;
    p.barajacartas.push_back(cartas(n));
  }
  p.estado = fase::juego;
  return p;
}

posibles registro(std::vector<int> cartas_) {
  posibles r;
  for (std::size_t i = 0; i < cartas_.size(); ++i) r.cartaspos[i] = cartas(cartas_[i]);
  // The hand card at position 0 is not counted, only the table cards after it.
  r.numcartas = static_cast<std::uint8_t>(cartas_.size() - 1);
  return r;
}

posiciones_mesa posiciones(std::initializer_list<int> indices) {
  posiciones_mesa m = 0;
  for (int i : indices) m |= bit_mesa(i);
  return m;
}

}  // namespace escoba::prueba
