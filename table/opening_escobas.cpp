// The escobas the opening table may hold, taken by the postre.
#include "rules/mensajes.h"
#include "table/table_game.h"

namespace velmora::table {

void TableGame::comprescinicial() {
  apertura_ = escoba::comprescinicial(p_);
  switch (apertura_.tipo) {
    case escoba::tipo_apertura::una:
      arm(timers_.timeprimeraescoba, [this] { unaescoba(); });
      break;
    case escoba::tipo_apertura::dos:
      arm(timers_.timedosescobas, [this] { dosescobas(); });
      break;
    case escoba::tipo_apertura::ninguna:
      arm(timers_.time, [this] { comienzabaza1(); });
      break;
  }
}

// Marks the cards of opening escoba i, scores it and reports it.
void TableGame::takes_opening(int i) {
  turn_->limpia();
  for (escoba::cartas c : apertura_.tomadas[i]) view_->mark(c.valortotal);
  arm(timers_.timemarcar, [this] { view_->draw_marks(); });
  anota_escoba(apertura_.asiento);
  log_.opening_escoba(anuncio_apertura_, apertura_, i);
}

// Escoba i leaves for the postre's pile; after the last one the turns begin.
void TableGame::amontona_apertura(int i) {
  amontona(apertura_.asiento, indexes(apertura_.selecc[i]));
  turn_->limpia();
  if (i + 1 < apertura_.numescobas)
    arm(timers_.timesegundaescoba, [this] { segundaescoba(); });
  else
    arm(timers_.time, [this] { comienzabaza1(); });
}

void TableGame::unaescoba() {
  anuncio_apertura_ = now();
  anuncia("textocreciente", escoba::kEscobaDeMano, 480, true);
  sounds_.premio();
  takes_opening(0);
  arm(timers_.timeamonton, [this] { amontona_apertura(0); });
}

void TableGame::dosescobas() {
  anuncio_apertura_ = now();
  anuncia("textocreciente", escoba::kDosEscobasDeMano, 480, true);
  sounds_.premio();
  takes_opening(0);
  arm(timers_.timeamonton, [this] { cartasamontonprimeraescoba(); });
}

void TableGame::cartasamontonprimeraescoba() { amontona_apertura(0); }

void TableGame::segundaescoba() {
  takes_opening(1);
  arm(timers_.timeamonton, [this] { amontona_apertura(1); });
}

}  // namespace velmora::table
