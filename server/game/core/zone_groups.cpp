// The lobby's groups: occupancy, the room arrays of a group for its
// viewers, group chat, and the dispatch of extension commands.

#include <algorithm>
#include <unordered_map>

#include "server/game/core/events.h"
#include "server/game/core/group_event_limits.h"
#include "server/game/core/refusal.h"
#include "server/game/core/user_text.h"
#include "server/game/core/zone_state.h"

namespace velmora::server::game {

namespace {

// "1" or "2" under `key`; 0 for anything else.
int group_param(const protocol::Object& params, std::string_view key) {
  const auto text = protocol::get_text(params, key);
  // An empty optional equals neither text, so a missing key gives 0 just as a wrong value does.
  return text == "1" ? 1 : text == "2" ? 2 : 0;
}

// A missing variable gives empty text instead of being skipped, which keeps the names and photos
// arrays the same length and matched by index.
std::string text_var(const User& u, std::string_view name) {
  return protocol::get_text(u.vars, name).value_or("");
}

}  // namespace

void Zone::State::extension(User& u, const protocol::Object& f, TimeMs now) {
  const auto cmd = protocol::get_text(f, "cmd");
  if (!cmd) {
    send(u, events::request_error(protocol::request::kExtension, "bad_fields",
                                  "cmd: text expected"));
    return;
  }
  // Missing params become an empty object: commands that need none still work, and the others find
  // their field absent and handle that themselves.
  const protocol::Object params = protocol::get_object(f, "params").value_or(protocol::Object{});
  if (*cmd == "inLobby") in_lobby(u, params);
  else if (*cmd == "inGroup") in_group(u, params, now);
  else if (*cmd == "outGroup") out_group(u, params);
  else if (*cmd == "chatinGroup") chat_in_group(u, params);
  else if (*cmd == "ready") ready(u, now);
  else if (*cmd == "echacarta" || *cmd == "echacartarenuncio") game_request(u, *cmd, params, now);
  else if (*cmd == "reanuda") redraw(u);
  else if (*cmd == "amigoaconectar") invite(u, params, now);
  else if (*cmd == "noquiere") decline(u, params);
  else if (*cmd == "amigosprivada") friends_available(u, params);
  else send(u, events::refused(*cmd, refusal::kUnknownCommand));
}

// Saves the friends list if the request brought one, then answers with the size and capacity of
// groups 1 and 2, in that order. Capacity counts two players a room, so 50 rooms per group would
// give 100.
void Zone::State::in_lobby(User& u, const protocol::Object& params) {
  keep_friends(u, params);
  const std::int64_t capacity = 2 * static_cast<std::int64_t>(settings.rooms_per_group);
  protocol::IntArray counts;
  for (int g = 1; g <= 2; ++g)
    counts.push_back(directory.group_size(g));
  send(u, events::extension("inLobby", {{"usuarios", counts},
                                        {"maxuser", protocol::IntArray{capacity, capacity}},
                                        {"amigos", 0}}));
}

void Zone::State::in_group(User& u, const protocol::Object& params, TimeMs now) {
  const int g = group_param(params, "inGroup");
  if (g == 0) {
    send(u, events::refused("inGroup", refusal::kBadParams));
    return;
  }
  // Only a change of group uses up the user's entry allowance. Asking again for the group one is
  // already in skips take() and simply gets the rooms once more.
  if (u.group != g && !u.group_entries.take(now)) {
    send(u, events::refused("inGroup", refusal::kTooFast));
    return;
  }
  if (u.group != g) {
    // The old group is left first, since leave_group() works from u.group and resets it to 0;
    // setting the new group earlier would remove the user from the wrong list.
    leave_group(u);
    u.group = g;
    directory.enter_group(g, u.name());
    group_members[g].push_back(u.id);
    // The newcomer is left out of this update because the "inGroup" answer below brings it the
    // same payload.
    group_changed(g, u.id);
  }
  send(u, events::extension("inGroup", group_rooms_payload(g)));
}

void Zone::State::out_group(User& u, const protocol::Object& params) {
  const int g = group_param(params, "outGroup");
  // A request to leave a group the user is not in is ignored without an answer.
  if (g != 0 && g == u.group) leave_group(u);
}

// Takes the user out of the member list before building the payload, so the others no longer see
// the name and the leaver gets no copy. Does nothing for a user in no group, so callers need not
// check.
void Zone::State::leave_group(User& u) {
  const int g = u.group;
  if (g == 0) return;
  directory.leave_group(g, u.name());
  auto& members = group_members[g];
  members.erase(std::remove(members.begin(), members.end(), u.id), members.end());
  u.group = 0;
  // Calls the directory directly, not the zone's own group_changed(), because the viewers here get
  // "outGroup" and would otherwise receive a "datos" with the same rooms as well.
  directory.group_changed(g);
  const protocol::Message m = events::extension("outGroup", group_rooms_payload(g));
  for (UserId viewer : group_viewers(g)) send(viewer, m);
}

void Zone::State::chat_in_group(User& u, const protocol::Object& params) {
  const auto text = protocol::get_text(params, "chatinGroup");
  // Stays empty when the text is missing, so that case is refused as bad parameters; only
  // "too_long" has a refusal of its own.
  std::string_view why;
  const auto line = text ? user_text::chat_line(*text, why) : std::nullopt;
  if (!line) {
    send(u, events::refused("chatinGroup", why == "too_long" ? refusal::kTooLong : refusal::kBadParams));
    return;
  }
  if (u.group == 0) {
    send(u, events::refused("chatinGroup", refusal::kNotInGroup));
    return;
  }
  const protocol::Message m =
      events::extension("chatinGroup", {{"msj", *line}, {"player", text_var(u, "nombre")}});
  // Goes to the whole member list, the speaker and players at running games included, unlike room
  // updates, which go to group_viewers(). The directory then gets the same message for the other
  // zones.
  for (UserId member : group_members[u.group]) send(member, m);
  directory.group_chat(u.group, m);
}

protocol::Object Zone::State::group_rooms_payload(int g) const {
  // A room nobody plays here may be played in another zone of the lobby.
  const std::vector<GroupListing> elsewhere = directory.group_elsewhere(g);
  // The pointers lead into `elsewhere`, which must stay alive and unchanged while the map is in
  // use. If two zones list the same room, emplace keeps the first listing.
  std::unordered_map<std::string_view, const RoomListing*> remote;
  for (const GroupListing& l : elsewhere)
    for (const RoomListing& r : l.rooms) remote.emplace(r.room, &r);
  protocol::Object payload;
  const auto& ids = group_rooms[g];
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const Room& r = rooms.at(ids[i]);
    protocol::TextArray names, photos;
    // An empty place has no entry in users and is skipped, so a room shows from zero to two names.
    for (UserId p : r.players) {
      auto it = users.find(p);
      if (it == users.end()) continue;
      names.push_back(text_var(it->second, "nombre"));
      photos.push_back(text_var(it->second, "photo"));
    }
    bool started = r.in_game();
    // Players here take precedence: another zone's names, photos and started flag are used only
    // when no local player is listed, and then all three together, so they describe one table.
    if (auto there = remote.find(r.name); names.empty() && there != remote.end())
      names = there->second->names, photos = there->second->photos, started = there->second->started;
    // The values carry no keys, so a reader can tell them apart by position alone; their order is
    // part of the message format.
    protocol::ValueArray array{protocol::Value(static_cast<std::int64_t>(r.id)),
                               protocol::Value(r.max_users), protocol::Value(std::move(names)),
                               protocol::Value(std::move(photos)), protocol::Value(r.name),
                               protocol::Value(started), protocol::Value(r.group)};
    // Keys count positions in the group, "room0", "room1" and so on; the room's real id is the
    // first value of the array.
    payload.emplace("room" + std::to_string(i), std::move(array));
  }
  protocol::TextArray members;
  for (UserId id : group_members[g]) {
    // The list stops at kListedMembers. Members here fill it first, and those of other zones get
    // whatever space is left.
    if (members.size() == kListedMembers) break;
    if (auto it = users.find(id); it != users.end()) members.push_back(text_var(it->second, "nombre"));
  }
  for (const GroupListing& l : elsewhere)
    for (const std::string& name : l.members)
      if (members.size() < kListedMembers) members.push_back(name);
  payload.emplace("usuariosgrupo", std::move(members));
  return payload;
}

// A member in no room, or in a room without a running game, counts as a viewer. Everyone in a room
// with a running game is left out, seated or not.
std::vector<UserId> Zone::State::group_viewers(int g) const {
  std::vector<UserId> viewers;
  for (UserId id : group_members[g]) {
    auto it = users.find(id);
    if (it == users.end()) continue;
    auto r = rooms.find(it->second.room);
    // A player at a running game's table does not look at the room list.
    if (r == rooms.end() || !r->second.in_game()) viewers.push_back(id);
  }
  return viewers;
}

void Zone::State::group_changed(int g, UserId except) {
  // Rooms outside groups 1 and 2, such as private ones, also reach this call when their games
  // start or end; they are on no group's list, so nothing is sent.
  if (g != 1 && g != 2) return;
  directory.group_changed(g);
  show_group(g, except);
}

// Updates only the viewers of this zone and does not tell the directory. group_heard() relies on
// that: a change heard from another zone is shown here without being announced again.
void Zone::State::show_group(int g, UserId except) {
  const std::vector<UserId> viewers = group_viewers(g);
  // Skips building the payload when nobody would get it: no viewers, or just the excepted one. An
  // `except` of 0 leaves out nobody.
  if (viewers.empty() || (viewers.size() == 1 && viewers.front() == except)) return;
  const protocol::Message m = events::extension("datos", group_rooms_payload(g));
  for (UserId viewer : viewers)
    if (viewer != except) send(viewer, m);
}

}  // namespace velmora::server::game
