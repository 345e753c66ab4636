/*
 * Connects one online game to the dispatcher by turning messages into calls on it. The returned
 * subscriptions keep the handlers registered, and these hold the game by reference and the log by
 * plain pointer, so both must outlive the subscriptions.
 */
#include "online/registra_partida.h"

namespace velmora::online {

std::vector<Subscription> registra_partida(RecibeMensaje& router, PartidaOnline& partida,
                                           std::function<std::int64_t()> own_user_id, GameLogFollower* log) {
  std::vector<Subscription> out;
  for (auto& [cmd, handler] : partida.comandos())
    out.push_back(router.on_command(cmd, [handler, log, cmd = cmd](const protocol::Object& params) {
      // The result is true whatever the game made of the params, so the dispatcher does not log
      // the same message again.
      handler(params);  // the game logs what it cannot read
      if (log) log->command(cmd, params);
      return true;
    }));
  out.push_back(router.on_event("user_enter_room", [&partida](const protocol::Object& f) {
    const auto user = protocol::get_object(f, "user");
    if (!user) return false;
    // An entry into another room, or one with no table set, is well formed and merely not for this
    // game: true keeps it out of the log.
    if (!partida.sala() || protocol::get_int(f, "room") != partida.sala()->id) return true;
    // The seat is filled in on a copy, and the table changes only through set_sala, as it does on
    // a join.
    GameRoom sala = *partida.sala();
    seat_entered_user(sala, *user);
    partida.set_sala(std::move(sala));
    return true;
  }));
  out.push_back(router.on_event("room_join", [&partida, own_user_id](const protocol::Object& f) {
    const auto room = protocol::get_object(f, "room");
    if (!room) return false;
    if (protocol::get_text(*room, "name") == "The Lobby") {
      partida.lobby_unido();
      return true;
    }
    // A room that read_game_room cannot turn into a game room leaves the table as it was and is
    // not reported as malformed.
    if (auto sala = read_game_room(*room, own_user_id())) partida.set_sala(*sala);
    return true;
  }));
  out.push_back(router.on_event("connection_lost", [&partida](const protocol::Object&) {
    partida.conexionperdida();
    return true;
  }));
  out.push_back(router.on_event("room_vars_update", [&partida](const protocol::Object& f) {
    const auto room = protocol::get_object(f, "room");
    if (room) partida.actualiza_sala(*room);
    return room.has_value();
  }));
  out.push_back(router.on_event("public_message", [&partida](const protocol::Object& f) {
    const auto sender = protocol::get_object(f, "sender");
    const auto text = protocol::get_text(f, "text");
    if (!sender || !text) return false;
    partida.muestrachatpr(*sender, *text);
    return true;
  }));
  return out;
}

}  // namespace velmora::online
