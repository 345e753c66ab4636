/*
 * Finds which list holds the touched card, lets the selection decide, then changes borders in the
 * view to match its answer.
 */
#include "table/touch_card.h"

namespace velmora::table {

std::optional<bool> toca_carta(TableView& view, HumanSelection& sel, CardView* card) {
  const bool in_hand = TableView::index_in(view.hand(1), card) >= 0;
  if (!in_hand && TableView::index_in(view.table(), card) < 0) return std::nullopt;
  const HumanSelection::Touch t = sel.toca(card->valortotal(), in_hand);
  // One touch can change two cards: the dropped hand card loses its border too.
  if (t.dropped_hand_card) view.remove_border(*t.dropped_hand_card);
  if (t.selected)
    view.draw_border(*card, BorderUse::touched);
  else
    view.remove_border(card->valortotal());
  return sel.hand_card().has_value();
}

}  // namespace velmora::table
