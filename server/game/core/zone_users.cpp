// Users and their connections: login, replacement, drops, rejoin,
// heartbeat trouble and expulsion, user variables.

#include "server/game/core/events.h"
#include "server/game/core/zone_state.h"

namespace velmora::server::game {

// Ties connections to users, with at most one user per identity, found through by_key. A login
// either creates a user or, when that identity holds a seat in a running game, moves the existing
// user to the new connection. A drop during a game keeps the user with connection 0 and starts the
// rejoin timer; in other cases remove_user takes it out of its room, its group and the indexes.
// by_connection lists connected users only and must change together with User::connection. The
// identity key puts a newline between issuer and subject so that the two parts cannot run
// together.
std::string identity_key(const identity::VerifiedIdentity& who) {
  return who.issuer + '\n' + who.subject;
}

// Works from the connection id alone, so it can be called after the user is gone, as a logout
// does. It leaves User::connection as it was; callers that keep the user must reset it.
void Zone::State::close(ConnectionId c, std::string_view reason) {
  send_to(c, events::message(protocol::event::kConnectionLost, {{"reason", std::string(reason)}}));
  by_connection.erase(c);
}

// Two issuers may vouch for the same subject, and by_name then points to the later login.
// Comparing the id keeps the earlier user's departure from erasing the later one's entry.
void Zone::State::set_online(User& u, bool online) {
  directory.set_online(u.name(), online);
  if (online)
    by_name[u.name()] = u.id;
  else if (auto it = by_name.find(u.name()); it != by_name.end() && it->second == u.id)
    by_name.erase(it);
}

void Zone::State::log_in(ConnectionId c, const identity::VerifiedIdentity& who, TimeMs now) {
  const std::string key = identity_key(who);
  if (auto it = by_key.find(key); it != by_key.end()) {
    User& old = users.at(it->second);
    const Room* r = room_of(old);
    if (r && r->in_game() && seat_of(*r, old.id) != 0) {
      replace_connection(old, c, now);  // the seat belongs to the identity
      return;
    }
    if (old.connection != 0) close(old.connection, "replaced");
    old.connection = 0;
    remove_user(old);
  }
  // Checked after the identity's old user is removed, so with 1000 of 1000 connected, someone
  // logging in again still gets in. Dropped players are not counted, and a return to a seat does
  // not pass here.
  if (by_connection.size() >= static_cast<std::size_t>(settings.max_users)) {
    send_to(c, events::message(protocol::event::kLoginError,
                               {{"code", "zone_full"}, {"reason", "the zone is full"}}));
    return;
  }
  const UserId id = next_user++;
  User& u = users[id];
  u.id = id;
  u.key = key;
  u.who = who;
  u.connection = c;
  by_key[key] = id;
  by_connection[c] = id;
  set_online(u, true);
  send(u, events::message(protocol::event::kLogin,
                          {{"user", user_object(u, nullptr)}, {"zone", settings.zone_name}}));
}

// The user must be seated in a running game, which log_in has checked; the room and its referee
// are used without a test. The old connection may still be open, as when the same person logs in
// on a second device.
void Zone::State::replace_connection(User& u, ConnectionId c, TimeMs now) {
  if (u.connection != 0) close(u.connection, "replaced");
  u.connection = c;
  u.in_trouble = false;
  by_connection[c] = u.id;
  timers.cancel({TimerKind::rejoin, static_cast<std::uint64_t>(u.id)});
  timers.cancel({TimerKind::heartbeat, static_cast<std::uint64_t>(u.id)});
  set_online(u, true);
  Room& r = *room_of(u);
  send(u, events::message(protocol::event::kLogin,
                          {{"user", user_object(u, &r)}, {"zone", settings.zone_name}}));
  send(u, events::message(protocol::event::kRoomJoin, {{"room", room_object(r)}}));
  const int seat = seat_of(r, u.id);
  // Sent after the login and room events, so the client knows its room before it gets the table.
  send(u, events::extension("reanuda", r.referee->redraw(seat)));
  if (User* other = opponent(r, u.id)) send(*other, events::extension("reanuda"));
  RefereeNotes notes;
  r.referee->set_present(seat, true, now, notes);
  deliver(r, notes);
}

// Outside a running game a drop is the same as leaving.
void Zone::State::drop(User& u, TimeMs now) {
  Room* r = room_of(u);
  const int seat = r ? seat_of(*r, u.id) : 0;
  if (!r || !r->in_game() || seat == 0) {
    remove_user(u);
    return;
  }
  // Mid-game: keep the seat for the identity a while.
  by_connection.erase(u.connection);
  u.connection = 0;
  u.in_trouble = false;
  timers.cancel({TimerKind::heartbeat, static_cast<std::uint64_t>(u.id)});
  // With the default limit, a drop at 100'000 keeps the seat until 190'000.
  timers.set({TimerKind::rejoin, static_cast<std::uint64_t>(u.id)}, now + settings.rejoin_limit);
  set_online(u, false);
  end_invitations_of(u.id);
  if (User* other = opponent(*r, u.id)) send(*other, events::extension("casiloechamos"));
  RefereeNotes notes;
  r->referee->set_present(seat, false, now, notes);
  deliver(*r, notes);
}

// The user is destroyed at the end, so u must not be used by the caller afterwards. The id is
// copied because the last steps need it, and leave_room comes early because it still needs the
// user's seat and connection state.
void Zone::State::remove_user(User& u) {
  const UserId id = u.id;
  end_invitations_of(id);
  leave_room(u);
  leave_group(u);
  set_online(u, false);
  if (u.connection != 0) by_connection.erase(u.connection);
  by_key.erase(u.key);
  timers.cancel({TimerKind::heartbeat, static_cast<std::uint64_t>(id)});
  timers.cancel({TimerKind::rejoin, static_cast<std::uint64_t>(id)});
  users.erase(id);
}

void Zone::State::rejoin_expired(UserId id) {
  User* u = user(id);
  // A user who has come back in the meantime keeps the seat.
  if (!u || u->connection != 0) return;
  Room* r = room_of(*u);
  if (r && r->in_game()) {
    expel_seats(*r, {seat_of(*r, id)});
    return;
  }
  // The game ended while the player was away, so there is no seat left to settle.
  remove_user(*u);
}

void Zone::State::missed_heartbeat(User& u, TimeMs now) {
  // Further misses do not move the deadline: with the default 15'000, misses at 0 and 5'000 still
  // lead to expulsion at 15'000.
  if (u.in_trouble) return;
  u.in_trouble = true;
  timers.set({TimerKind::heartbeat, static_cast<std::uint64_t>(u.id)}, now + settings.expel_after);
  const Room* r = room_of(u);
  if (!r || !r->in_game() || seat_of(*r, u.id) == 0) return;
  send(u, events::extension("casiloechamosotro"));
  if (User* other = opponent(*r, u.id)) send(*other, events::extension("casiloechamos"));
}

void Zone::State::heartbeat_back(User& u) {
  u.in_trouble = false;
  timers.cancel({TimerKind::heartbeat, static_cast<std::uint64_t>(u.id)});
}

// In a running game the seat is handed to expel_seats, since the opponent is affected too.
void Zone::State::expel(User& u) {
  Room* r = room_of(u);
  if (r && r->in_game() && seat_of(*r, u.id) != 0) {
    expel_seats(*r, {seat_of(*r, u.id)});
    return;
  }
  // The closing event is queued by connection id, so it still goes out after the user is removed.
  if (u.connection != 0) close(u.connection, "expelled");
  u.connection = 0;
  remove_user(u);
}

// Without a game room, as at login or in the lobby, player_id is left out. In a game room it is 1
// or 2, or 0 for someone without a seat.
protocol::Object Zone::State::user_object(const User& u, const Room* in) const {
  protocol::Object o{{"id", u.id}, {"name", u.name()}, {"vars", u.vars}};
  if (in && in->game_room()) {
    const int seat = seat_of(*in, u.id);
    o.emplace("player_id", seat == 0 ? 0 : seat == 1 ? 1 : 2);
  }
  return o;
}

}  // namespace velmora::server::game
