#pragma once
// The game room as the device sees it: its id and name, the two seated
// players (player id, the server's user id, "nombre" and "photo") and the
// device's own player id, read from the room of a room join.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "protocol/value.h"

namespace velmora::online {

struct SeatedPlayer {
  int player_id = 0;
  std::int64_t user_id = -1;
  std::string nombre;
  std::string photo;
};

struct GameRoom {
  std::int64_t id = 0;
  std::string nombre;
  int own_player_id = 1;
  std::int64_t own_user_id = -1;
  int grupo = 0;  // the own "grupo" user variable
  std::array<SeatedPlayer, 2> players;  // by player id - 1
  std::optional<int> turno;             // the room variable, once set

  const SeatedPlayer& player(int player_id) const { return players[player_id == 2 ? 1 : 0]; }
  const SeatedPlayer& opponent() const { return player(own_player_id == 1 ? 2 : 1); }
};

// Null when the room is not a game room holding the own user at seat 1 or 2.
std::optional<GameRoom> read_game_room(const protocol::Object& room, std::int64_t own_user_id);
// A user who entered the room after this device: seated when it holds player id 1 or 2.
void seat_entered_user(GameRoom& sala, const protocol::Object& user);
// The room variable "turno" of a room update, kept when it is a seat.
void update_game_room(GameRoom& sala, const protocol::Object& room);

}  // namespace velmora::online
