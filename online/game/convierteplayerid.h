#pragma once
// Seats of an online game: the server numbers them 1 (player id 1) and 3
// (player id 2); the device shows its own player at the bottom (view 0) and
// the opponent at the top (view 2), whichever seat it holds.

namespace velmora::online {

// View index of `seat` on the device whose player id is `own_player_id`.
int convierteplayerid(int seat, int own_player_id);

// The server seat shown at view `v` (the mapping is its own inverse).
inline int asiento_de_vista(int v, int own_player_id) { return convierteplayerid(v + 1, own_player_id) + 1; }

// The other seat of a two-player game.
inline int otro_asiento(int seat) { return seat == 1 ? 3 : 1; }

}  // namespace velmora::online
