/*
 * Builds a GameRoom from the server's room object and keeps it current. read_game_room() fills it
 * whole and needs a room id, a user list and the own user at player id 1 or 2; other absent fields
 * fall back to defaults. Later changes go through seat_entered_user(), which replaces one seat,
 * and update_game_room(), which it also uses itself for the turn.
 */
#include "online/game/game_room.h"

#include "online/game/comandos_partida.h"

namespace velmora::online {

namespace {
SeatedPlayer read_seated_player(const protocol::Object& user) {
  SeatedPlayer j;
  // An absent player id becomes 0, which is no seat, so the callers below skip that user.
  j.player_id = static_cast<int>(protocol::get_int(user, "player_id").value_or(0));
  j.user_id = protocol::get_int(user, "id").value_or(-1);
  const protocol::Object vars = protocol::get_object(user, "vars").value_or(protocol::Object{});
  j.nombre = protocol::get_text(vars, "nombre").value_or("");
  j.photo = protocol::get_text(vars, "photo").value_or("");
  return j;
}
}  // namespace

std::optional<GameRoom> read_game_room(const protocol::Object& room, std::int64_t own_user_id) {
  const auto id = protocol::get_int(room, "id");
  const auto users = protocol::get<protocol::ObjectArray>(room, "users");
  if (!id || !users) return std::nullopt;
  GameRoom sala;
  sala.id = *id;
  sala.nombre = protocol::get_text(room, "name").value_or("");
  sala.own_user_id = own_user_id;
  bool own_seated = false;
  for (const protocol::Object& user : *users) {
    const SeatedPlayer j = read_seated_player(user);
    // Also guards the index: only ids 1 and 2 reach the two-entry array, id 2 landing in
    // players[1].
    if (j.player_id != 1 && j.player_id != 2) continue;
    sala.players[j.player_id - 1] = j;
    if (j.user_id == own_user_id) {
      own_seated = true;
      sala.own_player_id = j.player_id;
      const protocol::Object vars = protocol::get_object(user, "vars").value_or(protocol::Object{});
      sala.grupo = static_cast<int>(protocol::get_int(vars, "grupo").value_or(0));
    }
  }
  if (!own_seated) return std::nullopt;
  update_game_room(sala, room);
  return sala;
}

void seat_entered_user(GameRoom& sala, const protocol::Object& user) {
  const SeatedPlayer j = read_seated_player(user);
  if (j.player_id == 1 || j.player_id == 2) sala.players[j.player_id - 1] = j;
}

void update_game_room(GameRoom& sala, const protocol::Object& room) {
  const protocol::Object vars = protocol::get_object(room, "vars").value_or(protocol::Object{});
  // A missing or unreadable turn leaves the earlier value in place.
  if (auto turno = lee_asiento(vars)) sala.turno = *turno;
}

}  // namespace velmora::online
