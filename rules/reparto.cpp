/*
 * Sets up a deal and hands out its cards round by round. `manos` resets the state, then a first
 * round, the four table cards and, once play is on, further rounds follow, each refused out of its
 * phase. Both ways of dealing share the loop in `reparte`: one draws at random, the other places
 * known cards and counts the deck down.
 */
#include "rules/reparto.h"

#include "rules/asientos.h"

namespace escoba {

void manos(partida& p) {
  if (p.estado == fase::terminada) fail_fast("manos: the game is over");
  p.renunciable = false;
  p.teniaposibilidades = false;
  // The caller has `turno` on the new mano already. With 4 seats and mano 1 the postre is 4; with
  // 2 seats and mano 3 it is 1.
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

namespace {

// One round, seat after seat from the mano to the postre; `saca(asiento)`
// gives the next card off the deck.
template <class Saca>
resultado_reparto reparte(partida& p, Saca saca) {
  if (p.estado != fase::reparto && p.estado != fase::juego) fail_fast("repartecartas: no deal");
  if (!p.manosvacias()) fail_fast("repartecartas: hands still hold cards");
  // Checked before any card moves: 4 seats of 3 cards need 12 in the deck.
  if (p.barajacartas.size() < p.numjugadores() * static_cast<unsigned>(p.ajustes.numcartas))
    fail_fast("repartecartas: the deck is short");
  resultado_reparto r;
  p.turno = p.mano;
  while (true) {
    for (int c = 0; c < p.ajustes.numcartas; ++c) {
      const cartas carta = saca(p.turno);
      p.jugador(p.turno).push_back(carta);
      r.cartas.push_back({static_cast<std::uint8_t>(p.turno), carta});
    }
    // Leaving before the pass keeps `turno` on the postre, so the next pass reaches the mano.
    if (p.turno == p.postre) break;
    pasaturno(p);
  }
  // The hands have changed, so the old capture list no longer fits them.
  p.busquedahecha = false;
  r.ultimaronda = p.numbaza > 1 && p.barajacartas.empty();
  return r;
}

}  // namespace

resultado_reparto repartecartas(partida& p, random_source& rnd) {
  return reparte(p, [&p, &rnd](int) { return sacacarta(p.barajacartas, rnd); });
}

resultado_reparto repartevista(partida& p, int asiento, const mano_cartas& propias) {
  if (static_cast<int>(propias.size()) != p.ajustes.numcartas) fail_fast("repartevista: not a whole hand");
  int k = 0;
  return reparte(p, [&](int s) {
    // Only the deck's size matters here; the number popped is not the card dealt.
    p.barajacartas.pop_back();
    return s == asiento ? propias[k++] : cartas(kCartaOculta);
  });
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

fixed_vector<cartas, 4> ponecentro(partida& p, const fixed_vector<cartas, 4>& mesa) {
  if (p.estado != fase::reparto || p.numbaza != 1 || !p.cartaspuestas.empty() || mesa.size() != 4)
    fail_fast("ponecentro: not the opening of a deal");
  for (const cartas& c : mesa) {
    p.barajacartas.pop_back();
    p.cartaspuestas.push_back(c);
  }
  return mesa;
}

namespace {
void otraronda(partida& p) {
  if (p.estado != fase::juego || p.barajacartas.empty())
    fail_fast("siguientemano: no round left to deal");
  // Raised before dealing, since `ultimaronda` needs a round above 1.
  ++p.numbaza;
}
}  // namespace

resultado_reparto siguientemano(partida& p, random_source& rnd) {
  otraronda(p);
  return repartecartas(p, rnd);
}

resultado_reparto siguientemanovista(partida& p, int asiento, const mano_cartas& propias) {
  otraronda(p);
  return repartevista(p, asiento, propias);
}

}  // namespace escoba
