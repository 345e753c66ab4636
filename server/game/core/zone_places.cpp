// One lobby over several zones: a request for a room played in another
// zone, or for a friend logged in there, goes there with its user; a user
// arrives from another zone; what the other zones show of a group and
// their group chat reach this zone's viewers.

#include "server/game/core/events.h"
#include "server/game/core/group_event_limits.h"
#include "server/game/core/zone_state.h"

namespace velmora::server::game {

namespace {

bool is_invitation(const protocol::Message& m) {
  return m.type == protocol::request::kExtension && protocol::get_text(m.fields, "cmd") == "amigoaconectar";
}

std::string text_var(const User& u, std::string_view name) {
  return protocol::get_text(u.vars, name).value_or("");
}

}  // namespace

// Three outcomes: no place yet, so the request is stored until located() brings the answer; this
// zone, which returns false and lets the caller go on; or another zone, which moves the user.
// After true the caller must stop, as `u` may no longer exist.
bool Zone::State::goes_elsewhere(User& u, const std::optional<Place>& at, std::uint64_t ask,
                                 protocol::Message request) {
  if (!at) {
    // The connection is kept beside the user id so that located() can drop the answer if the user
    // has since reconnected or gone.
    asked[ask] = Asked{u.id, u.connection, std::move(request)};
    return true;
  }
  if (at->here()) {
    u.hops = 0;
    return false;
  }
  move_away(u, *at, std::move(request));
  return true;
}

void Zone::State::move_away(User& u, const Place& to, protocol::Message request) {
  // Each move carries hops + 1, so a user who arrived with 1 leaves with 2. At kMaxHops the
  // request is refused here, which stops a user being passed round between zones that disagree
  // about a place.
  if (u.hops >= kMaxHops || to.unavailable) {
    u.hops = 0;
    return refuse_unplaced(u, request, to.unavailable);
  }
  // Everything the other zone needs is copied out now, and the connection id just below, because
  // remove_user() destroys `u`.
  UserMove move{u.connection, u.id, to.zone, u.who, u.vars, u.group, u.friends, {std::move(request)}, u.hops + 1};
  const ConnectionId c = u.connection;
  // It leaves as on a logout, but its connection stays open: the edge
  // carries it to the other zone.
  remove_user(u);
  connections.erase(c);
  directory.send_away(std::move(move));
}

void Zone::State::refuse_unplaced(User& u, const protocol::Message& request, bool unavailable) {
  // An inviter gets the same answer as when the friend is not online; the room join errors would
  // make no sense for an invitation.
  if (is_invitation(request)) return send(u, events::extension("fintuinvita"));
  if (unavailable)
    return send(u, events::message(protocol::event::kRoomJoinError,
                                   {{"code", "lobby_unavailable"}, {"reason", "rooms cannot be joined now; try later"}}));
  send(u, events::message(protocol::event::kRoomJoinError,
                          {{"code", "room_busy"}, {"reason", "the room is changing hands; try again"}}));
}

// Runs a request again once its place is known to be here. The final true tells join() and
// invite() that it has been placed; a request of another type is ignored.
void Zone::State::handle_placed(User& u, const protocol::Message& request, TimeMs now) {
  if (request.type == protocol::request::kJoinRoom)
    return join(u, protocol::get_text(request.fields, "room").value_or(""), true);
  if (is_invitation(request))
    return invite(u, protocol::get_object(request.fields, "params").value_or(protocol::Object{}), now, true);
}

void Zone::State::take_in(ConnectionId c, const UserMove& m, TimeMs now) {
  connections.insert(c);
  const std::string key = identity_key(m.who);
  if (auto it = by_key.find(key); it != by_key.end()) {
    User& old = users.at(it->second);
    // If the identity still holds a seat in a running game here, the new connection takes over
    // that user and the rest is skipped: the moved variables, the group and the requests it
    // brought are not applied.
    const Room* r = room_of(old);
    // Its seat here waits for it: it is back at the table.
    if (r && r->in_game() && seat_of(*r, old.id) != 0) return replace_connection(old, c, now);
    if (old.connection != 0) close(old.connection, "replaced");
    old.connection = 0;
    remove_user(old);
  }
  // The same id as where it came from, so its device knows itself in rooms here.
  const UserId id = m.user > 0 && !users.contains(m.user) ? m.user : next_user++;
  User& u = users[id];
  u.id = id;
  u.key = key;
  u.who = m.who;
  u.connection = c;
  u.vars = m.vars;
  u.friends = m.friends;
  u.hops = m.hops;
  by_key[key] = id;
  by_connection[c] = id;
  set_online(u, true);
  // Enters the group directly rather than through in_group(), so the move uses none of the entry
  // allowance and sends no "inGroup" answer.
  if (m.group == 1 || m.group == 2) {
    u.group = m.group;
    directory.enter_group(m.group, u.name());
    group_members[m.group].push_back(id);
    group_changed(m.group, id);
  }
  for (const protocol::Message& request : m.requests) {
    // A request can remove the user, move it on or change its connection, so it is looked up by id
    // before each one. `u` must not be used in this loop.
    User* still = user(id);
    if (!still || still->connection != c) return;
    handle(*still, request, now);
  }
}

GroupListing Zone::State::listing_of(int g) const {
  GroupListing listing{g, {}, {}};
  for (RoomId id : group_rooms[g]) {
    const Room& r = rooms.at(id);
    RoomListing room{r.name, {}, {}, r.in_game()};
    for (UserId p : r.players)
      if (auto it = users.find(p); it != users.end()) {
        room.names.push_back(text_var(it->second, "nombre"));
        room.photos.push_back(text_var(it->second, "photo"));
      }
    // Rooms with no player here are left out. A receiving zone keeps the first listing it finds
    // for a room, so an empty one could hide the zone where the game is really played.
    if (!room.names.empty()) listing.rooms.push_back(std::move(room));
  }
  for (UserId id : group_members[g]) {
    if (listing.members.size() == kListedMembers) break;
    if (auto it = users.find(id); it != users.end()) listing.members.push_back(text_var(it->second, "nombre"));
  }
  return listing;
}

Outgoings Zone::located(std::uint64_t ask, const Place& where, TimeMs now) {
  State& s = *state_;
  auto it = s.asked.find(ask);
  if (it == s.asked.end()) return {};
  const Asked a = std::move(it->second);
  // Removed before the request runs, so a repeated answer to the same question finds nothing and
  // the request cannot run twice.
  s.asked.erase(it);
  User* u = s.user(a.user);
  if (!u || u->connection != a.connection) return s.take_out();  // gone meanwhile
  if (where.here()) {
    u->hops = 0;
    s.handle_placed(*u, a.request, now);
  } else {
    s.move_away(*u, where, a.request);
  }
  return s.take_out();
}

Outgoings Zone::arrived(ConnectionId c, const UserMove& move, TimeMs now) {
  state_->take_in(c, move, now);
  return state_->take_out();
}

Outgoings Zone::group_heard(int group) {
  if (group == 1 || group == 2) state_->show_group(group, 0);
  return state_->take_out();
}

Outgoings Zone::group_chat_heard(int group, const protocol::Message& line) {
  State& s = *state_;
  // Delivered to members here only and not handed to the directory, so a line does not travel back
  // to the zones.
  if (group == 1 || group == 2)
    for (UserId member : s.group_members[group]) s.send(member, line);
  return s.take_out();
}

void Zone::number_users_from(UserId first) {
  // Only ever raises the counter; lowering it could hand out an id that is already in use.
  if (first > state_->next_user) state_->next_user = first;
}

GroupListing Zone::group_listing(int group) const {
  return group == 1 || group == 2 ? state_->listing_of(group) : GroupListing{group, {}, {}};
}

}  // namespace velmora::server::game
