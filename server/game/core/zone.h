#pragma once
// The game server's zone: everything the server decides, with no sockets.
// The edge turns frames into calls here and delivers the Outgoings it gets
// back, in order. Every call takes the caller's clock, so tests drive time.
// Not thread-safe: the edge calls it from one strand.

#include <memory>
#include <optional>
#include <string_view>

#include "identity/token_verifier.h"
#include "protocol/message.h"
#include "rules/random_source.h"
#include "server/game/core/game_write.h"
#include "server/game/core/lobby_directory.h"
#include "server/game/core/zone_metrics.h"
#include "server/game/core/zone_observer.h"
#include "server/game/core/zone_settings.h"
#include "server/game/core/zone_types.h"

namespace velmora::server::game {

using RandomSource = escoba::random_source;

class Zone {
 public:
  Zone(ZoneSettings settings, RandomSource& random, ZoneObserver& observer);
  // With a directory shared with other zones (who is online, who plays, how
  // many players each group holds); the first form keeps its own.
  Zone(ZoneSettings settings, RandomSource& random, ZoneObserver& observer,
       LobbyDirectory& directory);
  ~Zone();
  Zone(const Zone&) = delete;
  Zone& operator=(const Zone&) = delete;

  // A new connection: answers the "connection" event.
  Outgoings connected(ConnectionId c, TimeMs now);
  // The edge verified the login's token and checked that the name is its
  // subject; the zone checks the zone name, replaces an older connection of
  // the same identity and gives a dropped player its seat back.
  Outgoings logged_in(ConnectionId c, const identity::VerifiedIdentity& who,
                      std::string_view zone, TimeMs now);
  // Every request but login. A connection the zone wants closed gets a
  // "connection_lost" event last; the edge closes it once that is written.
  Outgoings received(ConnectionId c, const protocol::Message& request, TimeMs now);
  // The connection closed: deliberate after a logout, else a drop.
  Outgoings disconnected(ConnectionId c, bool deliberate, TimeMs now);
  // The edge saw no pong in time.
  Outgoings heartbeat_missed(ConnectionId c, TimeMs now);
  // A pong came again after a miss: the trouble is over (so is it when any
  // request arrives).
  Outgoings heartbeat_answered(ConnectionId c, TimeMs now);
  // Runs the time limits that fell due by `now`.
  Outgoings tick(TimeMs now);
  // When tick() must run next; nullopt while nothing waits on time.
  std::optional<TimeMs> next_deadline() const;
  // The server is stopping: every connection is ended, no game is ended as
  // a leave. hand_over: another process carries the games on from their
  // records, so they are only forgotten here.
  Outgoings shutting_down(TimeMs now, bool hand_over = false);
  ZoneMetrics metrics() const;
  const ZoneSettings& settings() const;
  // New limits read at run time (time limits, max_users); the zone's name
  // and its rooms stay as built. Deadlines already set keep their time.
  void retune(const ZoneSettings& settings);

  // Games kept on record outside the process (a cluster): each call's
  // game steps wait in take_writes() for the edge to write them before it
  // delivers that call's events.
  void record_games(bool on);
  GameWrites take_writes();
  // Carries a game on from its record; both players wait to rejoin, and
  // each gets "reanuda" on logging in. A player who is connected here
  // without a seat is sent away to come back to it.
  Outgoings adopt(const GameOnRecord& game, TimeMs now);
  // Another process owns the game now: it is dropped here, nothing of it is
  // sent, and its players' connections end so they find the new owner.
  Outgoings forget_game(std::string_view game_id, TimeMs now);
  // The identity logged in on another process of the zone: its connection
  // here ends ("replaced") and it leaves as on a logout.
  Outgoings replaced_elsewhere(const identity::VerifiedIdentity& who, TimeMs now);
  // Lobby shared with other zones (zone_places.cpp). The directory's late
  // answer to the question numbered `ask`.
  Outgoings located(std::uint64_t ask, const Place& where, TimeMs now);
  // A user moved here from another zone on connection `c` (which the edge
  // carries to it); it goes on with the requests it brought.
  Outgoings arrived(ConnectionId c, const UserMove& move, TimeMs now);
  // Another zone's rooms or members of the group changed: its viewers here
  // see the group again.
  Outgoings group_heard(int group);
  // A chat line of the group said in another zone, for its members here.
  Outgoings group_chat_heard(int group, const protocol::Message& line);
  // Zones of one lobby number their users apart, so a user keeps its id
  // when it moves.
  void number_users_from(UserId first);
  // What this zone shows in the group, for the other zones.
  GroupListing group_listing(int group) const;

  // The running game this identity has a seat in here, if any.
  std::optional<std::string> game_of(const identity::VerifiedIdentity& who) const;

  struct State;  // defined in zone_state.h, for the zone's own sources

 private:
  std::unique_ptr<State> state_;
};

}  // namespace velmora::server::game
