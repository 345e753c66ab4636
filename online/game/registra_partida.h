#pragma once
// Hooks the online game to the app's dispatcher: every game command by
// name, the game room's join and variable updates, the lobby's join (the
// table goes), the end of the connection (its timers stop) and the room's
// public messages (the in-game chat); a user who enters the game room after
// this device takes the other seat. With a log follower, every game command
// also goes to it, after the table. Header-only, so the game's library does not
// depend on the dispatcher's: whoever owns both (the online session) calls it.
#include <cstdint>
#include <functional>
#include <vector>

#include "online/game/game_log_follower.h"
#include "online/game/partida_online.h"
#include "online/recibemensaje.h"

namespace velmora::online {

// `own_user_id` gives the server's number of this device's user at the moment of a room join.
inline std::vector<Subscription> registra_partida(RecibeMensaje& router, PartidaOnline& partida,
                                                  std::function<std::int64_t()> own_user_id,
                                                  GameLogFollower* log = nullptr) {
  std::vector<Subscription> out;
  for (auto& [cmd, handler] : partida.comandos())
    out.push_back(router.registra_comando(cmd, [handler, log, cmd = cmd](const protocol::Object& params) {
      handler(params);  // the game logs what it cannot read
      if (log) log->command(cmd, params);
      return true;
    }));
  out.push_back(router.registra_evento("user_enter_room", [&partida](const protocol::Object& f) {
    const auto user = protocol::get_object(f, "user");
    if (!user) return false;
    if (!partida.sala() || protocol::get_int(f, "room") != partida.sala()->id) return true;
    SalaPartida sala = *partida.sala();
    entra_jugador(sala, *user);
    partida.set_sala(std::move(sala));
    return true;
  }));
  out.push_back(router.registra_evento("room_join", [&partida, own_user_id](const protocol::Object& f) {
    const auto room = protocol::get_object(f, "room");
    if (!room) return false;
    if (protocol::get_text(*room, "name") == "The Lobby") {
      partida.lobby_unido();
      return true;
    }
    if (auto sala = lee_sala(*room, own_user_id())) partida.set_sala(*sala);
    return true;
  }));
  out.push_back(router.registra_evento("connection_lost", [&partida](const protocol::Object&) {
    partida.conexionperdida();
    return true;
  }));
  out.push_back(router.registra_evento("room_vars_update", [&partida](const protocol::Object& f) {
    const auto room = protocol::get_object(f, "room");
    if (room) partida.actualiza_sala(*room);
    return room.has_value();
  }));
  out.push_back(router.registra_evento("public_message", [&partida](const protocol::Object& f) {
    const auto sender = protocol::get_object(f, "sender");
    const auto text = protocol::get_text(f, "text");
    if (!sender || !text) return false;
    partida.muestrachatpr(*sender, *text);
    return true;
  }));
  return out;
}

}  // namespace velmora::online
