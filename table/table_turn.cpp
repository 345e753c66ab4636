#include "table/table_turn.h"

#include "table/touch_card.h"

namespace velmora::table {

TableTurn::TableTurn(TableScreen& screen, TableView& view, PacingTimers& timers, TableTurnRules rules)
    : screen_(screen),
      view_(view),
      timers_(timers),
      rules_(std::move(rules)),
      keys_(screen, view,
            TableKeyActions{[this] { return touchable(); }, [this](CardView* c) { seleccionac(c); }, rules_.tirar,
                            rules_.renunciar, rules_.salir, rules_.dialogo}) {
  TableScreen::on_tap(screen_.jugar_bt(), rules_.tirar);
  TableScreen::on_tap(screen_.renunciar_bt(), rules_.renunciar);
}

void TableTurn::juegaj1() {
  sel_.clear();
  quita_botones();
  touchables(true);
}

void TableTurn::seleccionac(CardView* card) {
  if (!touchable()) return;
  const std::optional<bool> touched = toca_carta(view_, sel_, card);
  if (!touched) return;
  const bool hand_selected = *touched;
  screen_.jugar_bt().set_visible(hand_selected);
  if (hand_selected)
    screen_.renunciar_bt().set_visible(false);
  else
    muestrarenuncio();
}

void TableTurn::muestrarenuncio() {
  const bool ok = !sel_.table_cards().empty() && rules_.renuncio_valido(sel_);
  screen_.renunciar_bt().set_visible(ok);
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

void TableTurn::realinea() { view_.relayout_later(timers_.timeatusitio); }

void TableTurn::quita_botones() {
  screen_.jugar_bt().set_visible(false);
  screen_.renunciar_bt().set_visible(false);
}

}  // namespace velmora::table
