/*
 * Resets the state for a deal and hands out its cards. The order is manos, repartecartas,
 * repartecentro, then siguientemano for each later round, and calls made in the wrong phase fail
 * fast. Nothing here moves the phase on to juego, which siguientemano requires.
 */
#include "rules/reparto.h"

#include "rules/asientos.h"

namespace escoba {

void manos(partida& p) {
  if (p.estado == fase::terminada) fail_fast("manos: the game is over");
  p.renunciable = false;
  p.teniaposibilidades = false;
  // The seat holding the turn becomes mano, so turno must be right before the deal starts.
  p.mano = p.turno;
  p.postre = calculapostre(p.ajustes.numjugadores, p.mano);
  llenabaraja(p.barajacartas);
  for (int s = 1; s <= 4; ++s) {
    p.puntuaciones[s - 1] = {};
    p.puntuacionesmano[s - 1] = 0;
    p.cartasganadas[s - 1].clear();
    p.jugador(s).clear();
  }
  p.cartaspuestas.clear();
  p.posibilidades.clear();
  p.busquedahecha = false;
  p.ultimojugador = 0;
  p.numbaza = 1;
  p.estado = fase::reparto;
}

resultado_reparto repartecartas(partida& p, random_source& rnd) {
  if (p.estado != fase::reparto && p.estado != fase::juego) fail_fast("repartecartas: no deal");
  if (!p.manosvacias()) fail_fast("repartecartas: hands still hold cards");
  resultado_reparto r;
  p.turno = p.mano;
  while (true) {
    for (int c = 0; c < p.ajustes.numcartas; ++c) {
      const cartas carta = sacacarta(p.barajacartas, rnd);
      p.jugador(p.turno).push_back(carta);
      r.cartas.push_back({static_cast<std::uint8_t>(p.turno), carta});
    }
    // Tested after dealing so that the postre gets its cards too, and before the turn moves on so
    // that turno stays there.
    if (p.turno == p.postre) break;
    pasaturno(p);
  }
  // The hands have changed, so an earlier capture search no longer matches them.
  p.busquedahecha = false;
  // With four seats and 3 cards each, round 1 and the table leave 40 - 12 - 4 = 24 cards, so round
  // 3 empties the deck.
  r.ultimaronda = p.numbaza > 1 && p.barajacartas.empty();
  return r;
}

fixed_vector<cartas, 4> repartecentro(partida& p, random_source& rnd) {
  if (p.estado != fase::reparto || p.numbaza != 1 || !p.cartaspuestas.empty())
    fail_fast("repartecentro: not the opening of a deal");
  fixed_vector<cartas, 4> mesa;
  for (int i = 0; i < 4; ++i) {
    const cartas c = sacacarta(p.barajacartas, rnd);
    p.cartaspuestas.push_back(c);
    mesa.push_back(c);
  }
  return mesa;
}

resultado_reparto siguientemano(partida& p, random_source& rnd) {
  if (p.estado != fase::juego || p.barajacartas.empty())
    fail_fast("siguientemano: no round left to deal");
  // Raised before dealing because the last-round test reads the new number.
  ++p.numbaza;
  return repartecartas(p, rnd);
}

}  // namespace escoba
