// Games on record outside the process: their steps handed to the edge,
// a game carried on from its record, a game another process took over.

#include "server/game/core/events.h"
#include "server/game/core/zone_state.h"

namespace velmora::server::game {

namespace {

// Lies outside the public groups 1 and 2, so group_changed() ignores rooms in it.
constexpr int kPrivateGroup = 3;

}  // namespace

void Zone::State::journal(Room& r) {
  if (!r.referee) return;
  RefereeJournal j = r.referee->take_journal();  // taken always, so it never grows unread
  // The steps are dropped when recording is off or the room has no game id, and an empty journal
  // makes no write.
  if (!record_games || r.game_id.empty() || j.empty()) return;
  GameWrite w{GameWrite::Kind::steps, r.game_id, std::nullopt, std::move(j)};
  // The first write of a game also carries its start: room, group, number, identities and names.
  // Later writes find recorded_game equal to the id and carry steps alone.
  if (r.recorded_game != r.game_id) {
    w.start = GameStart{r.name, r.group, r.referee->game_number(), r.seated, r.referee->players()};
    r.recorded_game = r.game_id;
  }
  writes.push_back(std::move(w));
}

void Zone::State::record_end(Room& r) {
  // Remaining steps are queued first, so the end entry is the last one of its game. It is written
  // only if this game was put on record, which keeps an end from appearing without a start.
  journal(r);
  if (record_games && r.recorded_game == r.game_id)
    writes.push_back(GameWrite{GameWrite::Kind::end, r.game_id, std::nullopt, {}});
}

// The room of the same name when it is free here, else a room of its own.
Room& Zone::State::room_for(const GameStart& start, const std::string& game_id) {
  if (auto it = room_by_name.find(start.room); it != room_by_name.end()) {
    Room& r = rooms.at(it->second);
    // The group must match too, and nobody may be in the room, since adopt() overwrites both of
    // its places.
    if (r.users.empty() && !r.in_game() && r.group == start.group) return r;
  }
  return add_room("Partida " + game_id, kPrivateGroup, 2);
}

// Makes a user with no connection, already placed in the room and known by its identity key, so
// that a later login can find the seat. If the rejoin timer is not met by a login, its time limit
// applies.
UserId Zone::State::seat_waiting(const identity::VerifiedIdentity& who, const std::string& nombre, Room& r,
                                 TimeMs now) {
  const std::string key = identity_key(who);
  // An identity already present here is removed first; by_key holds one user per identity, and the
  // new entry would otherwise leave the old user behind.
  if (auto it = by_key.find(key); it != by_key.end()) {
    User& here = users.at(it->second);
    if (here.connection != 0) close(here.connection, "replaced");  // comes back to the seat
    here.connection = 0;
    remove_user(here);
  }
  const UserId id = next_user++;
  User& u = users[id];
  u.id = id;
  u.key = key;
  u.who = who;
  u.room = r.id;
  u.vars = {{"nombre", nombre}, {"grupo", r.group == kPrivateGroup ? 0 : r.group}};
  by_key[key] = id;
  r.users.push_back(id);
  timers.set({TimerKind::rejoin, static_cast<std::uint64_t>(id)}, now + settings.rejoin_limit);
  directory.set_playing(who.subject, true);
  return id;
}

// Drops the game without finish_game(): the observer gets no record or result, and no end entry is
// written, because the game goes on in another process.
void Zone::State::forget(Room& r) {
  const RoomId room_id = r.id;  // a room of its own goes with its last player
  r.referee->stop();
  // Cleared before the players are removed, so their leaving is not taken as leaving a running
  // game.
  r.game_id.clear();
  timers.cancel({TimerKind::game, static_cast<std::uint64_t>(r.id)});
  for (const auto& who : r.seated) directory.set_playing(who.subject, false);
  const std::array<UserId, 2> seated = r.players;
  for (UserId id : seated) {
    User* u = user(id);
    if (!u) continue;
    if (u->connection != 0) close(u->connection, "handed_over");
    u->connection = 0;
    remove_user(*u);
  }
  // Looked up again by id because `r` may have been destroyed when its last player was removed.
  if (Room* still = room(room_id)) set_room_var(*still, "started", false);
}

void Zone::record_games(bool on) { state_->record_games = on; }

GameWrites Zone::take_writes() {
  GameWrites w;
  // The swap hands over the waiting writes and leaves an empty list, so each write is taken once.
  w.swap(state_->writes);
  return w;
}

Outgoings Zone::adopt(const GameOnRecord& game, TimeMs now) {
  State& s = *state_;
  Room& r = s.room_for(game.start, game.game_id);
  for (int i = 0; i < 2; ++i) r.players[i] = s.seat_waiting(game.start.seated[i], game.start.names[i], r, now);
  r.ready = {false, false};
  r.seated = game.start.seated;
  r.game_id = game.game_id;
  // Marks the game as already recorded, so journal() adds steps to the existing record instead of
  // writing a second start.
  r.recorded_game = game.game_id;
  r.referee = Referee::rebuild(s.random, s.referee_times(), game.start.names, game.start.game_number,
                               game.journal);
  s.set_room_var(r, "started", true);
  // The public room it plays in is this zone's now; nobody waits on the answer.
  if (r.group == 1 || r.group == 2) s.directory.room_place(r.name, 0);
  s.group_changed(r.group, 0);
  RefereeNotes notes;
  // Both seats start as absent, since neither player has a connection yet. The deliver() that
  // follows also sets the game timer from the rebuilt referee's deadline.
  for (int seat : {1, 3}) r.referee->set_present(seat, false, now, notes);
  s.deliver(r, notes);
  return s.take_out();
}

Outgoings Zone::forget_game(std::string_view game_id, TimeMs) {
  State& s = *state_;
  for (auto& [id, r] : s.rooms)
    if (r.referee && r.game_id == game_id) {
      s.forget(r);
      // Leaving the loop here is required: forgetting the game can erase its room, and the
      // iteration could not go on from it.
      break;
    }
  return s.take_out();
}

Outgoings Zone::replaced_elsewhere(const identity::VerifiedIdentity& who, TimeMs) {
  State& s = *state_;
  // An identity unknown here is ignored. The connection is closed and cleared before the user is
  // removed, the same order as in the other places that end a user.
  if (auto it = s.by_key.find(identity_key(who)); it != s.by_key.end()) {
    User& u = s.users.at(it->second);
    if (u.connection != 0) s.close(u.connection, "replaced");
    u.connection = 0;
    s.remove_user(u);
  }
  return s.take_out();
}

std::optional<std::string> Zone::game_of(const identity::VerifiedIdentity& who) const {
  const State& s = *state_;
  auto it = s.by_key.find(identity_key(who));
  if (it == s.by_key.end()) return std::nullopt;
  const User& u = s.users.at(it->second);
  auto r = s.rooms.find(u.room);
  // Being in the room is not enough: the game must be running and the user must hold seat 1 or 3,
  // so an onlooker or a player of a finished game gets nullopt.
  if (r == s.rooms.end() || !r->second.in_game() || s.seat_of(r->second, u.id) == 0) return std::nullopt;
  return r->second.game_id;
}

}  // namespace velmora::server::game
