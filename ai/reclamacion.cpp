/*
 * Decides whether a computer seat claims a capture missed by the last discard, filling the
 * caller's list first and then choosing from it.
 */
#include "ai/reclamacion.h"

#include "ai/ranking_captura.h"
#include "rules/renuncio.h"

namespace escoba {

int eligemejorperdida(const partida& p, std::span<const posibles> perdidas, random_source& rnd) {
  const double r2 = rnd.draw();
  // The card put down already lies on the table: a sweep takes all the rest.
  const std::size_t resto = p.cartaspuestas.size() - 1;
  if (p.ajustes.tipounjugador == fuerza::facil && r2 > 0.6) return elecciondebil(perdidas, resto);
  return rankingcaptura(perdidas, resto);
}

std::optional<posiciones_mesa> reclamacionpc(const partida& p, random_source& rnd,
                                             std::vector<posibles>& perdidas) {
  // Cleared before any return, so nothing from an earlier call remains.
  perdidas.clear();
  if (renuncio_abierto(p).contra == 0 || !p.teniaposibilidades) return std::nullopt;
  posiblesperdidas(p, perdidas);
  // Drawn before the empty test, so an entered step uses a number even when nothing was missed.
  const double r = rnd.draw();
  if (perdidas.empty()) return std::nullopt;
  if (p.ajustes.tipounjugador == fuerza::facil && r > 0.6) return std::nullopt;
  if (perdidas.size() == 1) return perdidas[0].mesa;
  return perdidas[eligemejorperdida(p, perdidas, rnd)].mesa;
}

}  // namespace escoba
