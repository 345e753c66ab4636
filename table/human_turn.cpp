// The human's moves at the single-player table: JUGAR plays at once, RENUNCIO claims.
#include <cstdio>

#include "rules/mensajes.h"
#include "table/table_game.h"

namespace velmora::table {

void TableGame::tirarc() {
  // The hand card is checked here because the next line dereferences it.
  if (!touchable() || !turn_->seleccion().hand_card()) return;
  CardView* card = carta(*turn_->seleccion().hand_card());
  const escoba::jugada j{TableView::index_in(view_->hand(1), card), mesa_seleccionada()};
  // Only no_suman_15 stops the play, and it returns before termina, so the selection stays as it
  // was; any other result goes on to ponercartajuego.
  if (escoba::compruebaseleccion(p_, j) == escoba::error_jugada::no_suman_15) {
    anuncia("textocreciente", escoba::kNoSuman15, 480, false);
    sounds_.soundno();
    return;
  }
  turn_->termina();
  // The selection is still read after termina, so termina must not clear it.
  for (CardView* c : view_->table())
    if (turn_->seleccion().is_selected(c->valortotal())) view_->mark(c->valortotal());
  ponercartajuego(j, true);
}

void TableGame::renunciarc() {
  if (!touchable()) return;
  const escoba::posiciones_mesa mesa = mesa_seleccionada();
  turn_->termina();
  renuncio_ = escoba::renuncia(p_, 1, mesa);
  if (renuncio_.error != escoba::error_jugada::ninguno) {
    std::fprintf(stderr, "velmora: the rules refused the claim (%d)\n", static_cast<int>(renuncio_.error));
    // A refused claim drops the selection and goes back to the table's comienzabaza, without the
    // rules' step on p_ that an accepted claim takes first.
    turn_->limpia();
    comienzabaza();
    return;
  }
  for (CardView* c : view_->table())
    if (turn_->seleccion().is_selected(c->valortotal())) view_->draw_border(*c, BorderUse::claimed);
  log_.claimed(now(), renuncio_);
  if (renuncio_.escoba) anota_escoba(1);
  anuncia(renuncio_.escoba ? "textocreciente" : "textocreciente3", renuncio_.banner, 480, true);
  sounds_.premio();
  arm(timers_.timeamonton, [this] { cartasamontonrenuncio1(); });
}

void TableGame::cartasamontonrenuncio1() {
  amontona(1, indexes(renuncio_.selecc));
  turn_->limpia();
  if (renuncio_.realinear) turn_->realinea();
  // The rules' step changes p_ before the table's own comienzabaza runs, so the table starts from
  // the updated game.
  escoba::comienzabaza(p_);
  comienzabaza();
}

}  // namespace velmora::table
