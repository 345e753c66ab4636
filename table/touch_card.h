#pragma once
// A touch on one of the human's cards at the table: a card of seat 1's hand
// or of the table joins or leaves the selection, and its border follows.
#include <optional>

#include "table/human_selection.h"
#include "table/table_view.h"

namespace velmora::table {

// Whether a hand card is selected after the touch; nullopt when the card
// is neither in seat 1's hand nor on the table.
std::optional<bool> toca_carta(TableView& view, HumanSelection& sel, CardView* card);

}  // namespace velmora::table
