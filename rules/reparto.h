#pragma once
// Dealing: the start of a deal, one round of hands (3 cards each, seat after
// seat from mano to postre), the four opening table cards, and the next round.

#include <cstdint>

#include "rules/fixed_vector.h"
#include "rules/partida.h"
#include "rules/random_source.h"

namespace escoba {

struct carta_repartida {
  std::uint8_t asiento = 0;  // seat that received it
  cartas carta;
};

struct resultado_reparto {
  fixed_vector<carta_repartida, 12> cartas;  // in the order they left the deck
  bool ultimaronda = false;  // a later round emptied the deck: "ULTIMA RONDA!!"
};

// Starts a deal: mano = turno, postre from it, deck 40 in order, counters,
// piles and table empty, `renunciable` off, round 1.
void manos(partida& p);

// Deals the current round; ends with `turno` = postre.
resultado_reparto repartecartas(partida& p, random_source& rnd);

// Deals the four opening table cards (after round 1), in table order.
fixed_vector<cartas, 4> repartecentro(partida& p, random_source& rnd);

// Next round of the same deal: back to the mano, one more round, dealt.
resultado_reparto siguientemano(partida& p, random_source& rnd);

// The same three steps for a deal dealt elsewhere (the game server deals an
// online game): `asiento` was sent `propias`, every other seat holds
// `kCartaOculta` cards; the deck then only counts the cards still to come.
resultado_reparto repartevista(partida& p, int asiento, const mano_cartas& propias);
fixed_vector<cartas, 4> ponecentro(partida& p, const fixed_vector<cartas, 4>& mesa);
resultado_reparto siguientemanovista(partida& p, int asiento, const mano_cartas& propias);

}  // namespace escoba
