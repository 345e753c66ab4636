#pragma once
// What must hold in every game, checked by the simulator as it plays: every
// card in exactly one place, all 40 in the piles after the sweep, game totals
// equal to the sum of deal points, and every capture adding up to 15. Each
// check returns an empty text when it holds, else what broke.

#include <array>
#include <string>

#include "gamelog/game_event_sink.h"
#include "rules/partida.h"

namespace escoba::sim {

// Each card 1..40 lies in exactly one of deck, hands, table and piles.
std::string check_cards_placed(const partida& p);

// After the sweep: deck, hands and table empty, the piles hold the 40 cards.
std::string check_swept(const partida& p);

// The game totals equal the deal points scored so far, seat by seat.
std::string check_totals(const partida& p, const std::array<int, 4>& points_so_far);

// The cards of a capture (played card and table cards, or a claim) make 15.
std::string check_capture(card_span cards, const char* what);

}  // namespace escoba::sim
