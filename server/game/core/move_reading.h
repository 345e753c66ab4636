#pragma once
// Reading a move as a peer states it, a list of card numbers, into the rules
// engine's terms. Anything the list cannot mean is refused here, before the
// engine sees it, so a modified client cannot play a card it does not hold or
// take cards that are not on the table.

#include <string_view>
#include <variant>

#include "protocol/value.h"
#include "rules/jugada.h"
#include "rules/partida.h"

namespace velmora::server::game {

// "envcartasselecc": the hand card of `seat` (anywhere in the list) and the
// table cards it takes. A refusal code, or the move (the sum is the engine's
// to check).
std::variant<escoba::jugada, std::string_view> read_play(const escoba::partida& p, int seat,
                                                         const protocol::IntArray& cards);
// "envcartasrenuncio": table cards only.
std::variant<escoba::posiciones_mesa, std::string_view> read_claim(
    const escoba::partida& p, const protocol::IntArray& cards);

}  // namespace velmora::server::game
