// The games of the zone's rooms: start on two "ready", the referee's
// notes delivered to the seats, the end of a game and its report.

#include "server/game/core/events.h"
#include "server/game/core/refusal.h"
#include "protocol/sha256.h"
#include "server/game/core/zone_state.h"

namespace velmora::server::game {

namespace {

// Seats are numbered 1 and 3, while players, ready and seated are arrays of two: seat 1 maps to
// index 0 and seat 3 to index 1. Seat 0 (no seat) would also map to 1, so a caller has to rule it
// out first.
int index_of(int seat) { return seat == 1 ? 0 : 1; }

// Eight draws below 256 become 16 hex digits. They come from the same random source that the
// referee is given, so with a repeatable source the number of draws here affects the game that
// follows.
std::string new_game_id(RandomSource& random) {
  std::array<std::uint8_t, 8> bytes{};
  for (auto& b : bytes) b = static_cast<std::uint8_t>(escoba::random_index(random, 256));
  return protocol::to_hex(bytes.data(), bytes.size());
}

}  // namespace

RefereeTimes Zone::State::referee_times() const {
  return RefereeTimes{settings.turn_warning, settings.turn_limit, settings.substitute_after, settings.signal_limit};
}

// Id 0 marks an empty place in players. Without the first test, user 0 would match an empty place
// and seem to hold seat 1. The answer is 1 or 3, or 0 for a user who is not playing.
int Zone::State::seat_of(const Room& r, UserId u) const {
  if (u == 0) return 0;
  if (r.players[0] == u) return 1;
  if (r.players[1] == u) return 3;
  return 0;
}

// Seat 1 looks up players[1] and seat 3 looks up players[0]; a user without a seat gets null.
User* Zone::State::opponent(const Room& r, UserId u) {
  const int seat = seat_of(r, u);
  if (seat == 0) return nullptr;
  return user(r.players[seat == 1 ? 1 : 0]);
}

void Zone::State::ready(User& u, TimeMs now) {
  Room* r = room_of(u);
  const int seat = r ? seat_of(*r, u.id) : 0;
  if (seat == 0) {
    send(u, events::refused("ready", refusal::kNoGame));
    return;
  }
  // A "ready" during a game is dropped without an answer, so it cannot restart the game or set a
  // flag for the next one.
  if (r->in_game()) return;
  r->ready[index_of(seat)] = true;
  // Both places must be filled as well as both flags set. A repeated "ready" only sets the same
  // flag again, and the second player's "ready" starts the game within this very call.
  if (r->players[0] && r->players[1] && r->ready[0] && r->ready[1]) start_game(*r, now);
}

void Zone::State::start_game(Room& r, TimeMs now) {
  std::array<std::string, 2> names;
  for (int i = 0; i < 2; ++i) {
    const User& p = users.at(r.players[i]);
    names[i] = protocol::get_text(p.vars, "nombre").value_or(p.name());
    // The identities are copied into the room because finish_game() needs them for the result and
    // the directory even if a player has left by then.
    r.seated[i] = p.who;
    directory.set_playing(p.name(), true);
    end_invitations_of(p.id);
  }
  r.ready = {false, false};
  // The id must be set before deliver() runs: journal() throws away the steps of a room whose game
  // id is empty, and the opening steps would be missing from the record.
  r.game_id = new_game_id(random);
  r.referee = std::make_unique<Referee>(random, referee_times(), names, ++games_started);
  RefereeNotes notes;
  r.referee->start(now, notes);
  set_room_var(r, "started", true);
  group_changed(r.group, 0);
  deliver(r, notes);
}

void Zone::State::game_request(User& u, std::string_view cmd, const protocol::Object& params,
                               TimeMs now) {
  Room* r = room_of(u);
  const int seat = r ? seat_of(*r, u.id) : 0;
  if (seat == 0 || !r->referee) {
    send(u, events::refused(cmd, refusal::kNoGame));
    return;
  }
  // The command decides both the parameter that holds the cards and the referee method that gets
  // them; a missing or malformed array is refused before the referee sees anything.
  const bool claim = cmd == "echacartarenuncio";
  const auto cards = protocol::get_int_array(params, claim ? "envcartasrenuncio" : "envcartasselecc");
  if (!cards) {
    send(u, events::refused(cmd, refusal::kBadParams));
    return;
  }
  RefereeNotes notes;
  if (claim)
    r->referee->echacartarenuncio(seat, *cards, now, notes);
  else
    r->referee->echacarta(seat, *cards, now, notes);
  deliver(*r, notes);
}

void Zone::State::redraw(User& u) {
  Room* r = room_of(u);
  const int seat = r ? seat_of(*r, u.id) : 0;
  // finish_game() leaves the referee in place, so over() is tested too; otherwise a finished game
  // would be drawn again.
  if (seat == 0 || !r->referee || r->referee->over()) {
    send(u, events::refused("reanuda", refusal::kNoGame));
    return;
  }
  send(u, events::extension("reanuda", r->referee->redraw(seat)));
}

// Handles the notes in the order the referee made them, moving the messages out, so the list is
// spent afterwards. A SetTurno note changes a room variable instead of sending a message of its
// own.
void Zone::State::deliver(Room& r, RefereeNotes& notes) {
  for (RefereeNote& note : notes) {
    if (auto* to = std::get_if<ToSeat>(&note)) {
      send(r.players[index_of(to->seat)], std::move(to->message));
    } else if (auto* both = std::get_if<ToBoth>(&note)) {
      const SharedMessage message(std::move(both->message));
      send(r.players[0], message);
      send(r.players[1], message);
    } else if (auto* turno = std::get_if<SetTurno>(&note)) {
      set_room_var(r, "turno", turno->seat);
    }
  }
  // Steps are journaled on each delivery, so they wait in the writes of the same call that sends
  // their events. after_referee() goes last because it can end the game and remove players.
  journal(r);
  after_referee(r);
}

void Zone::State::after_referee(Room& r) {
  if (!r.referee) return;
  // The room's single game timer is set again after each delivery, since any move or tick can
  // change the referee's next deadline.
  timers.set({TimerKind::game, static_cast<std::uint64_t>(r.id)}, r.referee->deadline());
  if (!r.referee->over()) return;
  if (!r.referee->stalled().empty())
    expel_seats(r, r.referee->stalled());
  else
    finish_game(r);
}

void Zone::State::finish_game(Room& r) {
  // The game id is cleared further down, so a second call for the same game stops here and nothing
  // is counted or reported twice.
  if (r.game_id.empty() || !r.referee) return;
  timers.cancel({TimerKind::game, static_cast<std::uint64_t>(r.id)});
  // Must come before the id is cleared, because the end entry is written under that id and only if
  // it matches recorded_game.
  record_end(r);
  const Referee& ref = *r.referee;
  if (ref.decided()) {
    GameResult result;
    result.game_id = r.game_id;
    const auto& res = ref.result();
    // A draw leaves the four identity fields empty. For a win by seat 3, index_of gives 1, so
    // seated[1] is the winner and seated[0] the loser. An undecided game reports no result, but
    // its record still goes out below.
    if (!res.empate && !res.ganadores.empty()) {
      const int winner = index_of(res.ganadores[0]);
      result.winner_subject = r.seated[winner].subject;
      result.winner_issuer = r.seated[winner].issuer;
      result.loser_subject = r.seated[1 - winner].subject;
      result.loser_issuer = r.seated[1 - winner].issuer;
    }
    observer.game_result(result);
  }
  observer.game_finished(GameRecord{r.game_id, ref.record_lines()});
  ++games_finished;
  r.game_id.clear();
  for (const auto& who : r.seated) directory.set_playing(who.subject, false);
  set_room_var(r, "started", false);
  group_changed(r.group, 0);
}

void Zone::State::expel_seats(Room& r, const std::vector<int>& seats) {
  // Ids are gathered first and looked up again later, so the removals do not depend on what the
  // room's places hold by then.
  std::vector<UserId> expelled;
  for (int seat : {1, 3}) {
    const UserId id = r.players[index_of(seat)];
    const bool out = std::find(seats.begin(), seats.end(), seat) != seats.end();
    send(id, events::extension(out ? "tehemosechado" : "lohemosechado"));
    if (out && id != 0) expelled.push_back(id);
  }
  r.referee->stop();
  // The game is finished before anyone is removed, so remove_user() meets a room whose game id is
  // already cleared rather than a player leaving a running game.
  finish_game(r);
  for (UserId id : expelled) {
    User* u = user(id);
    if (!u) continue;
    if (u->connection != 0) close(u->connection, "expelled");
    u->connection = 0;
    remove_user(*u);
  }
}

void Zone::State::game_timer(RoomId id, TimeMs now) {
  Room* r = room(id);
  // The room may have gone, or have no game yet, when its timer fires. Otherwise deliver() sets
  // the timer again through after_referee().
  if (!r || !r->referee) return;
  RefereeNotes notes;
  r->referee->tick(now, notes);
  deliver(*r, notes);
}

}  // namespace velmora::server::game
