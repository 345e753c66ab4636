// The human's turn: touching cards, the play button and the renuncio button.
#include <cstdio>

#include "rules/mensajes.h"
#include "table/table_game.h"
#include "table/touch_card.h"

namespace velmora::table {

// Starts with both buttons hidden, since each depends on a selection that does not exist yet.
void TableGame::juegaj1() {
  sel_.clear();
  screen_->jugar_bt().set_visible(false);
  screen_->renunciar_bt().set_visible(false);
  touchables(true);
}

void TableGame::seleccionac(CardView* card) {
  if (!touchable()) return;
  // An empty result means the touch changed nothing to act on; otherwise the value tells whether a
  // hand card is now selected.
  const std::optional<bool> touched = toca_carta(*view_, sel_, card);
  if (!touched) return;
  TableScreen::on_tap(screen_->jugar_bt(), [this] { tirarc(); });
  const bool hand_selected = *touched;
  // The two buttons exclude each other: a selected hand card means a play, while table cards alone
  // can only be a claim.
  screen_->jugar_bt().set_visible(hand_selected);
  if (hand_selected)
    screen_->renunciar_bt().set_visible(false);
  else
    muestrarenuncio();
}

// The renuncio button shows while the selected table cards are a claim the
// rules accept: a discard open to the human, 15, the card just played among them.
void TableGame::muestrarenuncio() {
  const escoba::posiciones_mesa mesa = mesa_seleccionada();
  // An empty selection is ruled out before the rules are asked. The claimant is seat 1, the human.
  const bool ok = mesa != 0 && escoba::compruebarenuncio(p_, 1, mesa) == escoba::error_jugada::ninguno;
  platform::DisplayObject& bt = screen_->renunciar_bt();
  if (ok) TableScreen::on_tap(bt, [this] { renunciarc(); });
  bt.set_visible(ok);
}

void TableGame::tirarc() {
  // Also guards the dereference below, as hand_card() is empty when only table cards are selected.
  if (!touchable() || !sel_.hand_card()) return;
  CardView* card = carta(*sel_.hand_card());
  const escoba::jugada j{TableView::index_in(view_->hand(1), card), mesa_seleccionada()};
  // Returns before buttons or touches are switched off, so the human can change the selection and
  // try again. Only this error stops the play here.
  if (escoba::compruebaseleccion(p_, j) == escoba::error_jugada::no_suman_15) {
    anuncia("textocreciente", escoba::kNoSuman15, 480, false);
    sounds_.soundno();
    return;
  }
  screen_->jugar_bt().set_visible(false);
  screen_->renunciar_bt().set_visible(false);
  touchables(false);
  // Marks only the table cards; the hand card is left to ponercartajuego.
  for (CardView* c : view_->table())
    if (sel_.is_selected(c->valortotal())) view_->mark(c->valortotal());
  ponercartajuego(j, true);
}

void TableGame::renunciarc() {
  if (!touchable()) return;
  const escoba::posiciones_mesa mesa = mesa_seleccionada();
  screen_->renunciar_bt().set_visible(false);
  screen_->jugar_bt().set_visible(false);
  touchables(false);
  renuncio_ = escoba::renuncia(p_, 1, mesa);
  // A refusal clears the marks and reopens the turn through the table's comienzabaza, without
  // calling the rules' function of the same name.
  if (renuncio_.error != escoba::error_jugada::ninguno) {
    std::fprintf(stderr, "velmora: the rules refused the claim (%d)\n", static_cast<int>(renuncio_.error));
    limpia();
    comienzabaza();
    return;
  }
  // Borders are drawn at once, not through the marking timer as for a computer's claim.
  for (CardView* c : view_->table())
    if (sel_.is_selected(c->valortotal())) view_->draw_border(*c, BorderUse::claimed);
  log_.claimed(now(), renuncio_);
  if (renuncio_.escoba) anota_escoba(1);
  anuncia(renuncio_.escoba ? "textocreciente" : "textocreciente3", renuncio_.banner, 480, true);
  sounds_.premio();
  arm(timers_.timeamonton, [this] { cartasamontonrenuncio1(); });
}

// Finishes the claim from the stored renuncio_ once timeamonton fires.
void TableGame::cartasamontonrenuncio1() {
  amontona(1, indexes(renuncio_.selecc));
  limpia();
  if (renuncio_.realinear) realinea();
  // The rules' state has to move on before the table's own comienzabaza continues from it.
  escoba::comienzabaza(p_);
  comienzabaza();
}

}  // namespace velmora::table
