#pragma once
// End of a deal: the cards left on the table go to the last capturer (no
// escoba), and the deal is recounted and scored. Then, if the game goes on,
// the next deal is prepared with the mano moved on.

#include "rules/fixed_vector.h"
#include "rules/partida.h"
#include "rules/puntuacion.h"

namespace escoba {

struct resultado_finbaza {
  int asiento = 0;                       // seat that took the table
  bool singanador = false;               // nobody had captured: the postre took it
  fixed_vector<cartas, kCartasBaraja> barridas;  // the cards swept, in table order
  resultado_puntuacion puntos;
};

resultado_finbaza finbaza(partida& p);

// Prepares the next deal: piles emptied, `turno` on the next mano. Then `manos`.
void siguientereparto(partida& p);

}  // namespace escoba
