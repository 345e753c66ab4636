#pragma once
// The one move a device missed while its connection was down, read from the
// difference between the deal it followed and the server's "reanuda": the
// mover's hand is one card shorter, and that card is either on the table now
// (a discard) or in the mover's pile with the table cards it took. Anything
// else (no move, several, a new round) gives none: only the server knows it.
#include <optional>
#include <vector>

#include "online/game/resumed_deal.h"
#include "rules/partida.h"

namespace velmora::online {

struct MissedMove {
  int asiento = 0;            // the mover's seat, 1 or 3
  std::vector<int> cartas;    // as "echacarta" lists it: the hand card, then what it took
};

std::optional<MissedMove> find_missed_move(const escoba::partida& p, int own_seat, const ResumedDeal& r);

}  // namespace velmora::online
