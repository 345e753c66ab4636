/*
 * Makes sure the capture list exists, decides between capturing and discarding, and leaves the
 * card itself to the matching chooser.
 */
#include "ai/juegapc.h"

#include "ai/eligemejorposibilidad.h"
#include "ai/eligeposibilidad.h"
#include "rules/captura.h"

namespace escoba {

jugada juegapc(partida& p, random_source& rnd) {
  if (!p.busquedahecha) comienzabaza(p);
  // Drawn on every turn, though only an easy seat with a capture uses it.
  const double r = rnd.draw();
  bool captura = !p.posibilidades.empty();
  if (captura && p.ajustes.tipounjugador == fuerza::facil)
    captura = !(p.ajustes.numjugadores == 4 ? r > 0.8 : r > 0.9);
  if (captura) return eligemejorposibilidad(p, rnd);
  return {eligeposibilidad(p, rnd), 0};
}

}  // namespace escoba
