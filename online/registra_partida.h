#pragma once
// Hooks the online game to the app's dispatcher: every game command by
// name, the game room's join and variable updates, the lobby's join (the
// table goes), the end of the connection (its timers stop) and the room's
// public messages (the in-game chat); a user who enters the game room after
// this device takes the other seat. With a log follower, every game command
// also goes to it, after the table. It lives beside the dispatcher, so the
// game's library knows nothing of it: whoever owns both (the online session)
// calls it.
#include <cstdint>
#include <functional>
#include <vector>

#include "online/game/game_log_follower.h"
#include "online/game/partida_online.h"
#include "online/recibemensaje.h"

namespace velmora::online {

// `own_user_id` gives the server's number of this device's user at the moment of a room join.
std::vector<Subscription> registra_partida(RecibeMensaje& router, PartidaOnline& partida,
                                           std::function<std::int64_t()> own_user_id,
                                           GameLogFollower* log = nullptr);

}  // namespace velmora::online
