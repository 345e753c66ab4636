// Rooms: "The Lobby", the public game rooms of groups 1 and 2, private rooms
// made on demand; joining, leaving, room objects and public messages.

#include <algorithm>

#include "server/game/core/events.h"
#include "server/game/core/user_text.h"
#include "server/game/core/zone_state.h"

namespace velmora::server::game {

namespace {

// Keeps who sits in which room and tells the clients concerned. A join is checked first, then
// leave_room takes the user out of the old room and enter puts it into the new one, so a refused
// join changes nothing for the user. Room::users, Room::players and User::room describe the same
// seating and are changed together in enter and leave_room. Public rooms are created by make_rooms
// and stay when empty, while private ones are created by an accepted invitation and erased when
// the last member leaves.
constexpr std::string_view kLobby = "The Lobby";
constexpr int kPrivateGroup = 3;
constexpr int kMaxRoomsPerGroup = 100;

std::string group_name(int group) { return group == 0 ? "" : "Grupo" + std::to_string(group); }

protocol::Message join_error(std::string_view code, std::string_view reason) {
  return events::message(protocol::event::kRoomJoinError,
                         {{"code", std::string(code)}, {"reason", std::string(reason)}});
}

}  // namespace

// Group 2 names start 100 higher: g=2, i=0 gives "Salón 101", while g=1, i=49 gives "Salón 50".
// The clamp keeps group 1 at "Salón 100" or below, because a shared name would overwrite the other
// room's entry in room_by_name.
void Zone::State::make_rooms() {
  settings.rooms_per_group = std::clamp(settings.rooms_per_group, 0, kMaxRoomsPerGroup);
  lobby = add_room(std::string(kLobby), 0, settings.lobby_capacity).id;
  for (int g = 1; g <= 2; ++g)
    for (int i = 0; i < settings.rooms_per_group; ++i)
      group_rooms[g].push_back(add_room("Salón " + std::to_string(i + 1 + 100 * (g - 1)), g, 2).id);
}

// The returned reference stays valid while other rooms are added or erased, since unordered_map
// does not move its elements; join relies on that. The name is moved into the room, so the index
// must be keyed by r.name and not by the parameter.
Room& Zone::State::add_room(std::string name, int group, int max_users) {
  const RoomId id = next_room++;
  Room& r = rooms[id];
  r.id = id;
  r.name = std::move(name);
  r.group = group;
  r.max_users = max_users;
  room_by_name[r.name] = id;
  return r;
}

// A private room bears its inviter's login name, so one name serves to look up both the room and
// the invitation. With placed set, the directory is not asked again.
void Zone::State::join(User& u, std::string_view name, bool placed) {
  auto found = room_by_name.find(std::string(name));
  Invitation* accepted = invitation_to(name, u.id);
  if (found == room_by_name.end() && !accepted) {
    send(u, join_error("no_such_room", "no such room"));
    return;
  }
  // Without a known room there must be an invitation here, so the room created is the inviter's
  // private one.
  Room& r = found != room_by_name.end() ? rooms.at(found->second)
                                        : add_room(std::string(name), kPrivateGroup, 2);
  // Joining the room one is already in only repeats the confirmation; going on would leave the
  // room and end a running game.
  if (r.id == u.room) {
    send(u, events::message(protocol::event::kRoomJoin, {{"room", room_object(r)}}));
    return;
  }
  // A public room is played in one zone of the lobby: the one that claimed it.
  if (!placed && (r.group == 1 || r.group == 2) && r.users.empty()) {
    const std::uint64_t ask = next_ask++;
    // The request is rebuilt from the room name so that it can be handled again once the directory
    // has answered.
    protocol::Message again{std::string(protocol::request::kJoinRoom), {{"room", r.name}}};
    if (goes_elsewhere(u, directory.room_place(r.name, ask), ask, std::move(again))) return;
  }
  // The first reason that applies is the one reported: a room with two players in a running game
  // answers "game_started", not "room_full".
  const char* refusal = nullptr;
  if (r.group == kPrivateGroup && !accepted && u.name() != r.name) refusal = "not_invited";
  else if (r.in_game()) refusal = "game_started";
  else if (static_cast<int>(r.users.size()) >= r.max_users) refusal = "room_full";
  if (refusal) {
    send(u, join_error(refusal, "the room cannot be joined"));
    // This may erase r, so r must not be used after it.
    remove_empty_private(r);
    return;
  }
  // The inviter's id is copied before the invitation ends, because accepted must not be read
  // afterwards. It is 0 without an invitation, and user ids start at 1.
  const UserId inviter = accepted ? accepted->inviter : 0;
  if (accepted) end_invitation(accepted->id, false);
  leave_room(u);
  enter(u, r);
  // The inviter is brought into its own private room to play.
  User* host = user(inviter);
  // A host who has dropped, is already here or is in the middle of another game stays where it is.
  if (host && host->connection != 0 && host->room != r.id) {
    const Room* at = room_of(*host);
    if (!(at && at->in_game())) {
      leave_room(*host);
      enter(*host, r);
    }
  }
}

// Makes no checks of its own: the caller has already made sure that the user is in no room and may
// come in.
void Zone::State::enter(User& u, Room& r) {
  r.users.push_back(u.id);
  u.room = r.id;
  if (r.game_room()) {
    // The first free slot is taken, so someone joining after player 1 left becomes player 1, even
    // though the remaining player 2 comes first in users.
    const int slot = r.players[0] == 0 ? 0 : 1;
    r.players[slot] = u.id;
    r.ready[slot] = false;
  }
  send(u, events::message(protocol::event::kRoomJoin, {{"room", room_object(r)}}));
  if (!r.game_room()) return;
  const protocol::Message entered = events::message(
      protocol::event::kUserEnterRoom, {{"room", r.id}, {"user", user_object(u, &r)}});
  for (UserId other : r.users)
    if (other != u.id) send(other, entered);
  group_changed(r.group, 0);
}

// Does nothing for a user in no room, so callers need not check.
void Zone::State::leave_room(User& u) {
  Room* r = room_of(u);
  if (!r) return;
  if (r->in_game() && seat_of(*r, u.id) != 0) {
    // A leave mid-game ends it; a drop never comes here (it waits to rejoin).
    if (User* other = opponent(*r, u.id)) send(*other, events::extension("abandona"));
    // The game is closed while both players are still seated, since the slots are cleared just
    // below.
    r->referee->stop();
    finish_game(*r);
  }
  r->users.erase(std::remove(r->users.begin(), r->users.end(), u.id), r->users.end());
  for (int i = 0; i < 2; ++i)
    if (r->players[i] == u.id) r->players[i] = 0, r->ready[i] = false;
  u.room = 0;
  if (!r->game_room()) return;
  // An emptied public room is given back to the directory; the next join finds it empty and asks
  // for a place again.
  if (r->users.empty() && r->group != kPrivateGroup) directory.room_free(r->name);
  const protocol::Message left =
      events::message(protocol::event::kUserExitRoom, {{"room", r->id}, {"user", u.id}});
  for (UserId other : r->users) send(other, left);
  group_changed(r->group, 0);
  // Must stay last, as it may erase the room that r points to.
  remove_empty_private(*r);
}

void Zone::State::remove_empty_private(Room& r) {
  if (r.group != kPrivateGroup || !r.users.empty()) return;
  // The game timer is keyed by room id and would otherwise outlive its room.
  timers.cancel({TimerKind::game, static_cast<std::uint64_t>(r.id)});
  room_by_name.erase(r.name);
  rooms.erase(r.id);
}

protocol::Object Zone::State::room_object(const Room& r) const {
  protocol::ObjectArray members;
  // The lobby's member list would be the whole zone; it is not sent.
  if (r.game_room())
    for (UserId id : r.users)
      if (auto it = users.find(id); it != users.end()) members.push_back(user_object(it->second, &r));
  return {{"id", r.id},           {"name", r.name},      {"group", group_name(r.group)},
          {"max_users", r.max_users}, {"users", members}, {"vars", r.vars}};
}

// The variable is stored before the event is built, so the room object sent already holds the new
// value. One shared message serves all members.
void Zone::State::set_room_var(Room& r, std::string_view name, protocol::Value v) {
  r.vars[std::string(name)] = std::move(v);
  const SharedMessage update =
      events::message(protocol::event::kRoomVariablesUpdate,
                      {{"room", room_object(r)}, {"changed", protocol::TextArray{std::string(name)}}});
  for (UserId id : r.users) send(id, update);
}

void Zone::State::room_list(User& u, const protocol::Object& fields) {
  const auto group = protocol::get_text(fields, "group");
  // A missing group compares unequal to both names and also gives 0, so past the check below group
  // holds a value.
  const int g = group == "Grupo1" ? 1 : group == "Grupo2" ? 2 : 0;
  if (g == 0) {
    send(u, events::request_error(protocol::request::kRoomList, "bad_fields",
                                  "group: \"Grupo1\" or \"Grupo2\" expected"));
    return;
  }
  protocol::ObjectArray list;
  // Public rooms are not erased when they empty, so the stored ids can be looked up with at().
  for (RoomId id : group_rooms[g]) list.push_back(room_object(rooms.at(id)));
  send(u, events::message(protocol::event::kRoomList, {{"group", *group}, {"rooms", list}}));
}

void Zone::State::public_message(User& u, const protocol::Object& fields) {
  const auto text = protocol::get_text(fields, "text");
  const auto in = protocol::get_int(fields, "room");
  Room* r = room_of(u);
  if (!text) {
    send(u, events::request_error(protocol::request::kPublicMessage, "bad_fields",
                                  "text: text expected"));
    return;
  }
  std::string_view why;
  const auto line = user_text::chat_line(*text, why);
  if (!line) {
    // Only "too_long" has its own code; every other reason is reported as "bad_fields".
    const bool long_line = why == "too_long";
    send(u, events::request_error(protocol::request::kPublicMessage, long_line ? "too_long" : "bad_fields",
                                  long_line ? "text: at most 200 characters" : "text: nothing to show"));
    return;
  }
  // The room field is optional, but when given it must match: a user in room 7 who names room 9 is
  // refused.
  if (!r || !r->game_room() || (in && *in != r->id)) {
    send(u, events::request_error(protocol::request::kPublicMessage, "not_in_room",
                                  "public messages go to the sender's own game room"));
    return;
  }
  const protocol::Message m = events::message(
      protocol::event::kPublicMessage,
      {{"sender", user_object(u, r)}, {"text", *line}, {"room", r->id}});
  // The sender receives its own line too.
  for (UserId id : r->users) send(id, m);
}

}  // namespace velmora::server::game
