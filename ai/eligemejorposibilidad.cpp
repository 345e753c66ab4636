/*
 * Draws one number, lets it and the seat's strength select the chooser, and turns the chosen
 * record into a move.
 */
#include "ai/eligemejorposibilidad.h"

#include "ai/ranking_captura.h"

namespace escoba {

jugada eligemejorposibilidad(const partida& p, random_source& rnd) {
  if (p.posibilidades.empty()) fail_fast("eligemejorposibilidad: no capture open");
  // Drawn for a hard seat too, so both strengths use up the same amount of the random sequence.
  const double r = rnd.draw();
  const bool cuatro = p.ajustes.numjugadores == 4;
  const bool debil = p.ajustes.tipounjugador == fuerza::facil && (cuatro ? r > 0.5 : r > 0.6);
  const std::size_t enmesa = p.cartaspuestas.size();
  const int i = debil ? elecciondebil(p.posibilidades, enmesa)
                      : rankingcaptura(p.posibilidades, enmesa);
  const posibles& elegida = p.posibilidades[i];
  return {elegida.indicemano, elegida.mesa};
}

}  // namespace escoba
