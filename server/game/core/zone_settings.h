#pragma once
// What an operator may tune in a zone: capacities and time limits. The
// defaults sit a little behind the app's own countdowns, so the app's timers
// fire first and the server's only catch a client that stopped answering.

#include <string>

#include "server/game/core/zone_types.h"

namespace velmora::server::game {

struct ZoneSettings {
  std::string zone_name = "escoba";
  int max_users = 1000;          // logged-in users in the zone
  // Two-player game rooms in each of groups 1 and 2; at most 100, since the
  // rooms of group 2 are numbered from 101 ("Salón 101").
  int rooms_per_group = 50;
  int lobby_capacity = 1000;     // "The Lobby"
  // A seat whose turn runs this long gets "avisoordenador" (and its opponent
  // "avisoordenadoralotro"); after turn_limit its device is told to play
  // for it ("juegaordenador").
  TimeMs turn_warning = 20'000;
  TimeMs turn_limit = 30'000;
  // A device told to play ("juegaordenador") that still sends nothing: the
  // server puts a card down for it this much later, so the game goes on.
  TimeMs substitute_after = 10'000;
  // An "estado" signal awaited this long: that device stalled and is expelled.
  TimeMs signal_limit = 45'000;
  // A connection with heartbeat trouble is warned, then expelled after this.
  TimeMs expel_after = 15'000;
  // An invitation unanswered this long ends ("fintuinvita"/"fininvita").
  TimeMs invitation_limit = 20'000;
  // A player whose connection dropped mid-game may log in again this long
  // and get the same seat back.
  TimeMs rejoin_limit = 90'000;
  // Local play: photo addresses may be http on loopback (the development
  // provider's avatars); otherwise only https.
  bool allow_loopback_photos = false;
};

}  // namespace velmora::server::game
