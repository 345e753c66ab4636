// The computer's renuncio claim against the seat before it.
#include <vector>

#include "ai/reclamacion.h"
#include "rules/asientos.h"
#include "table/table_game.h"

namespace velmora::table {

// With no value from reclamacionpc, the chain goes on as the play in jugada_ left it. A claim that
// is found is stored in reclamada_ and marked first, and only checked against the rules one timer
// later, in compruebajugadapasada.
void TableGame::reclamopc() {
  turn_->limpia();
  std::vector<escoba::posibles> perdidas;
  const std::optional<escoba::posiciones_mesa> mesa = escoba::reclamacionpc(p_, rnd_, perdidas);
  if (!mesa) {
    continuacion_plana(jugada_.realinear, jugada_.continuacion);
    return;
  }
  reclamada_ = *mesa;
  marca_mesa(reclamada_);
  // A computer's card already armed the marking when it landed.
  if (!timers_.timemarcar.running()) arm(timers_.timemarcar, [this] { view_->draw_marks(); });
  // This 300 ms delay is shorter than the 500 ms of timemarcar, so when both start here an
  // accepted claim's banner comes about 200 ms before the borders.
  arm(timers_.timecompruebarenuncio, [this] { compruebajugadapasada(); });
}

void TableGame::compruebajugadapasada() {
  const int claimant = escoba::reclamante(static_cast<int>(p_.numjugadores()), p_.turno);
  renuncio_ = escoba::renuncia(p_, claimant, reclamada_);
  if (renuncio_.error != escoba::error_jugada::ninguno) {
    std::fprintf(stderr, "velmora: the rules refused the computer's claim (%d)\n", static_cast<int>(renuncio_.error));
    // Resuming the play's own continuation keeps the chain of steps going after a refusal.
    continuacion_plana(jugada_.realinear, jugada_.continuacion);
    return;
  }
  log_.claimed(now(), renuncio_);
  if (renuncio_.escoba) anota_escoba(claimant);
  anuncia(renuncio_.escoba ? "textocreciente" : "textocreciente3", renuncio_.banner, 480, true);
  sounds_.premio();
  arm(timers_.timeamonton, [this] { cartasamontonpasada(); });
}

// Works from the renuncio_ stored 1500 ms earlier, including its own continuation instead of the
// one in jugada_.
void TableGame::cartasamontonpasada() {
  amontona(renuncio_.reclamante, indexes(renuncio_.selecc));
  turn_->limpia();
  if (renuncio_.realinear) turn_->realinea();
  continua(renuncio_.continuacion);
}

}  // namespace velmora::table
