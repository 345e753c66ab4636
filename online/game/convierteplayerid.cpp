#include "online/game/convierteplayerid.h"

namespace velmora::online {

// Player 1 needs only the subtraction; for others the views swap.
int convierteplayerid(int seat, int own_player_id) {
  if (own_player_id == 1) return seat - 1;
  return seat == 1 ? 2 : 0;
}

}  // namespace velmora::online
