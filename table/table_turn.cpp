/*
 * Runs the own player's turn by switching three things together: touch and keyboard input, the
 * selection, and the two buttons. juegaj1 opens the turn. Each accepted touch then goes through
 * seleccionac, which updates the selection before choosing which button to show. termina closes
 * the turn but leaves the selection for the move to use, while limpia empties it along with the
 * borders and marks and does not touch the buttons.
 */
#include "table/table_turn.h"

#include "table/touch_card.h"
#include "platform/widgets/button_tap.h"

namespace velmora::table {

TableTurn::TableTurn(TableScreen& screen, TableView& view, PacingTimers& timers, TableTurnRules rules)
    : TableTurn(screen.turn_controls(), view, timers.timeatusitio, std::move(rules)) {}

// Member order matters here: keys_ is built last and copies its callbacks from rules_, because the
// parameter has been moved from by then, and own_sel_ comes before sel_, which may refer to it.
TableTurn::TableTurn(TurnControls controls, TableView& view, platform::Timer& relayout, TableTurnRules rules,
                     HumanSelection* seleccion)
    : controls_(std::move(controls)),
      view_(view),
      relayout_(relayout),
      rules_(std::move(rules)),
      sel_(seleccion ? *seleccion : own_sel_),
      keys_(controls_, view,
            TableKeyActions{[this] { return touchable(); }, [this](CardView* c) { seleccionac(c); }, rules_.tirar,
                            rules_.renunciar, rules_.salir, rules_.dialogo}) {
  platform::set_button_tap(controls_.jugar, rules_.tirar);
  platform::set_button_tap(controls_.renunciar, rules_.renunciar);
}

void TableTurn::juegaj1() {
  sel_.clear();
  quita_botones();
  touchables(true);
}

void TableTurn::seleccionac(CardView* card) {
  if (!touchable() || !card) return;
  if (script_.admite && !script_.admite(card->valortotal())) return;
  const std::optional<bool> touched = toca_carta(view_, sel_, card);
  if (!touched) return;
  const bool hand_selected = *touched;
  controls_.jugar.set_visible(hand_selected);
  // A selected hand card makes this a play, so the claim button goes; without one, the selected
  // table cards may still form a claim.
  if (hand_selected)
    controls_.renunciar.set_visible(false);
  else
    muestrarenuncio();
  if (script_.tocada) script_.tocada();
}

void TableTurn::muestrarenuncio() {
  const bool ok = !sel_.table_cards().empty() && rules_.renuncio_valido(sel_);
  controls_.renunciar.set_visible(ok);
}

void TableTurn::touchables(bool on) {
  view_.set_touchable(on, [this](CardView* c) { seleccionac(c); });
  keys_.touchables(on);
}

void TableTurn::limpia() {
  view_.remove_borders();
  sel_.clear();
  view_.clear_marks();
  touchables(false);
}

void TableTurn::realinea() { view_.relayout_later(relayout_); }

void TableTurn::termina() {
  quita_botones();
  touchables(false);
}

void TableTurn::quita_botones() {
  controls_.jugar.set_visible(false);
  controls_.renunciar.set_visible(false);
}

}  // namespace velmora::table
