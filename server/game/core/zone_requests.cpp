// The requests of a logged-in user, the user variables, and the shutdown.

#include "server/game/core/events.h"
#include "server/game/core/user_variable_limits.h"
#include "server/game/core/zone_state.h"

namespace velmora::server::game {

namespace {

namespace request = protocol::request;

}  // namespace

// Picks the handler by message type. A request that lacks its required field is answered with
// "bad_fields" under its own type, and an unknown type with "unknown_request".
void Zone::State::handle(User& u, const protocol::Message& m, TimeMs now) {
  const protocol::Object& f = m.fields;
  auto bad = [&](std::string_view why) {
    send(u, events::request_error(m.type, "bad_fields", why));
  };
  if (m.type == request::kExtension) {
    extension(u, f, now);
  } else if (m.type == request::kSetUserVariables) {
    if (auto vars = protocol::get_object(f, "vars"))
      set_user_vars(u, *vars, now);
    else
      bad("vars: object expected");
  } else if (m.type == request::kJoinRoom) {
    if (auto name = protocol::get_text(f, "room"))
      join(u, *name);
    else
      bad("room: text expected");
  } else if (m.type == request::kPublicMessage) {
    public_message(u, f);
  } else if (m.type == request::kRoomList) {
    room_list(u, f);
  } else if (m.type == request::kLogout) {
    // The connection id is copied first, so that close does not have to read it from a user that
    // has already been removed.
    const ConnectionId c = u.connection;
    remove_user(u);
    close(c, "logout");
  } else {
    send(u, events::request_error(m.type, "unknown_request", "no such request"));
  }
}

void Zone::State::set_user_vars(User& u, const protocol::Object& vars, TimeMs now) {
  if (auto refusal = refused_variable(vars, settings.allow_loopback_photos)) {
    send(u, events::request_error(request::kSetUserVariables, refusal->code, refusal->reason));
    return;
  }
  // Variables the zone does not know are not stored, so a client cannot grow
  // its user without bound.
  protocol::TextArray changed;
  for (const auto& [name, value] : vars) {
    if (!known_variable(name, value)) continue;
    u.vars[name] = value;
    changed.push_back(name);
  }
  if (changed.empty()) return;
  Room* r = room_of(u);
  // "estado" is a signal to the referee; echoing it would only double the
  // traffic of every move.
  const bool signal_only = changed.size() == 1 && changed.front() == "estado";
  if (!signal_only) {
    const protocol::Message update = events::message(
        protocol::event::kUserVariablesUpdate,
        {{"user", user_object(u, r)}, {"changed", changed}});
    if (r && r->game_room()) {
      for (UserId other : r->users) send(other, update);
    } else {
      send(u, update);
    }
  }
  auto estado = vars.find("estado");
  const int seat = r ? seat_of(*r, u.id) : 0;
  if (estado == vars.end() || seat == 0 || !r->in_game() || !known_variable("estado", estado->second))
    return;
  RefereeNotes notes;
  r->referee->estado(seat, std::get<std::int64_t>(estado->second.data), now, notes);
  deliver(*r, notes);
}

void Zone::State::shut_down(bool hand_over) {
  // The server stopping is not a player leaving: nobody is told "abandona",
  // and the players only see their connection end, as on any drop.
  for (auto& [id, r] : rooms) {
    if (!r.in_game()) continue;
    r.referee->stop();
    if (!hand_over) finish_game(r);  // alone, the unfinished record is kept
  }
  std::vector<ConnectionId> open(connections.begin(), connections.end());
  for (ConnectionId c : open) close(c, "shutdown");
}

}  // namespace velmora::server::game
