/*
 * Runs one zone from the events and times its caller passes in. The handlers act on a single
 * State, which queues messages in `out` as it goes, and each handler returns the queue for the
 * caller to deliver. A connection has to pass logged_in before received does more than answer with
 * an error. Time limits fire only inside tick, and next_deadline tells the caller when that is
 * due.
 */
#include "server/game/core/zone.h"

#include "server/game/core/events.h"
#include "server/game/core/zone_state.h"

namespace velmora::server::game {

namespace {

Outgoings take(Zone::State& s) { return s.take_out(); }

}  // namespace

Zone::State::State(ZoneSettings s, RandomSource& r, ZoneObserver& o, LobbyDirectory* shared)
    : settings(std::move(s)),
      random(r),
      observer(o),
      directory(shared ? *shared : local_directory) {
  make_rooms();
}

void Zone::State::send(const User& u, SharedMessage m) {
  // Connection 0 means that the user has none now: the message is dropped, not kept for a later
  // connection.
  if (u.connection != 0) out.push_back({u.connection, std::move(m)});
}

void Zone::State::send(UserId id, SharedMessage m) {
  if (const User* u = user(id)) send(*u, std::move(m));
}

User* Zone::State::user_of(ConnectionId c) {
  auto it = by_connection.find(c);
  // Null for a connection that has not logged in. The pointer reaches into `users`, so it must not
  // be used after that user is erased.
  return it == by_connection.end() ? nullptr : user(it->second);
}

User* Zone::State::user(UserId id) {
  auto it = users.find(id);
  return it == users.end() ? nullptr : &it->second;
}

Room* Zone::State::room(RoomId id) {
  auto it = rooms.find(id);
  return it == rooms.end() ? nullptr : &it->second;
}

Zone::Zone(ZoneSettings settings, RandomSource& random, ZoneObserver& observer)
    : state_(std::make_unique<State>(std::move(settings), random, observer, nullptr)) {}
Zone::Zone(ZoneSettings settings, RandomSource& random, ZoneObserver& observer,
           LobbyDirectory& directory)
    : state_(std::make_unique<State>(std::move(settings), random, observer, &directory)) {}
Zone::~Zone() = default;

Outgoings Zone::connected(ConnectionId c, TimeMs) {
  state_->connections.insert(c);
  state_->send_to(c, events::message(protocol::event::kConnection, {{"success", true}}));
  return take(*state_);
}

Outgoings Zone::logged_in(ConnectionId c, const identity::VerifiedIdentity& who,
                          std::string_view zone, TimeMs now) {
  State& s = *state_;
  s.connections.insert(c);
  auto refuse = [&](std::string_view code, std::string_view reason) {
    s.send_to(c, events::message(protocol::event::kLoginError,
                                 {{"code", std::string(code)}, {"reason", std::string(reason)}}));
  };
  // A refusal only sends the error; the connection stays registered, so it may try to log in
  // again.
  if (zone != s.settings.zone_name)
    refuse("no_such_zone", "no such zone");
  else if (s.by_connection.contains(c))
    refuse("already_logged_in", "this connection is already logged in");
  else
    s.log_in(c, who, now);
  return take(s);
}

Outgoings Zone::received(ConnectionId c, const protocol::Message& request, TimeMs now) {
  State& s = *state_;
  User* u = s.user_of(c);
  if (!u) {
    s.send_to(c, events::request_error(request.type, "not_logged_in", "log in first"));
    return take(s);
  }
  // A request shows that the user is there, so heartbeat trouble is cleared before the request is
  // handled.
  if (u->in_trouble) s.heartbeat_back(*u);
  s.handle(*u, request, now);
  return take(s);
}

Outgoings Zone::disconnected(ConnectionId c, bool deliberate, TimeMs now) {
  State& s = *state_;
  s.connections.erase(c);
  // The user is found through by_connection, which the erase above does not touch.
  if (User* u = s.user_of(c)) {
    if (deliberate)
      s.remove_user(*u);
    else
      s.drop(*u, now);
  }
  return take(s);
}

Outgoings Zone::heartbeat_missed(ConnectionId c, TimeMs now) {
  if (User* u = state_->user_of(c)) state_->missed_heartbeat(*u, now);
  return take(*state_);
}

Outgoings Zone::heartbeat_answered(ConnectionId c, TimeMs) {
  if (User* u = state_->user_of(c)) state_->heartbeat_back(*u);
  return take(*state_);
}

Outgoings Zone::tick(TimeMs now) {
  State& s = *state_;
  // take_due removes the due keys and returns them as a list of their own before the first handler
  // runs, so handlers may set or cancel timers without disturbing this loop. A timer set by a
  // handler waits for the next tick, even if it is already due.
  for (const TimerKey& k : s.timers.take_due(now)) {
    switch (k.kind) {
      case TimerKind::game: s.game_timer(static_cast<RoomId>(k.id), now); break;
      case TimerKind::heartbeat:
        // An earlier key of the same batch may have removed the user, so both its presence and its
        // trouble are tested again before expelling.
        if (User* u = s.user(static_cast<UserId>(k.id)); u && u->in_trouble) s.expel(*u);
        break;
      case TimerKind::invitation: s.end_invitation(k.id, true); break;
      case TimerKind::rejoin: s.rejoin_expired(static_cast<UserId>(k.id)); break;
    }
  }
  return take(s);
}

std::optional<TimeMs> Zone::next_deadline() const { return state_->timers.next(); }

Outgoings Zone::shutting_down(TimeMs, bool hand_over) {
  state_->shut_down(hand_over);
  return take(*state_);
}

ZoneMetrics Zone::metrics() const {
  const State& s = *state_;
  ZoneMetrics m;
  m.connections = static_cast<std::int64_t>(s.connections.size());
  // Counts logged-in connections, not the entries of `users`.
  m.users = static_cast<std::int64_t>(s.by_connection.size());
  for (const auto& [id, r] : s.rooms) {
    // Adds 1 for a room with someone in it and 0 for an empty one.
    m.rooms += !r.users.empty();
    m.games += r.in_game();
  }
  m.games_finished = s.games_finished;
  return m;
}

const ZoneSettings& Zone::settings() const { return state_->settings; }

void Zone::retune(const ZoneSettings& settings) {
  ZoneSettings& live = state_->settings;
  // The copy must be taken before the next line overwrites every field. The three fields put back
  // below keep the values the zone was built with; a new setting changes at once unless it is put
  // back here too.
  const ZoneSettings built = live;
  live = settings;
  live.zone_name = built.zone_name;
  live.rooms_per_group = built.rooms_per_group;
  live.lobby_capacity = built.lobby_capacity;
}

}  // namespace velmora::server::game
