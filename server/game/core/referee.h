#pragma once
// The referee of one two-player game: it deals with the rules engine, knows
// both hands, checks every move and claim, waits for both devices' "estado"
// signals between steps, and runs the game's time limits. It speaks in
// seats (1 and 3) and leaves connections, rooms and users to the zone.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "protocol/message.h"
#include "rules/fin_partida.h"
#include "rules/jugada.h"
#include "rules/partida.h"
#include "server/game/core/game_recorder.h"
#include "server/game/core/referee_journal.h"
#include "server/game/core/shuffle_commitment.h"
#include "server/game/core/zone_types.h"

namespace velmora::server::game {

// What a step of the referee asks the zone to deliver, in this order.
struct ToSeat {
  int seat = 1;
  protocol::Message message;
};
struct ToBoth {
  protocol::Message message;
};
struct SetTurno {  // the room variable "turno"
  int seat = 1;
};
using RefereeNote = std::variant<ToSeat, ToBoth, SetTurno>;
using RefereeNotes = std::vector<RefereeNote>;

struct RefereeTimes {
  TimeMs turn_warning = 20'000;     // "avisoordenador"
  TimeMs turn_limit = 30'000;       // "juegaordenador"
  TimeMs substitute_after = 10'000; // after that, the server puts a card down itself
  TimeMs signal_limit = 45'000;     // an "estado" not sent by then: the seat stalled
};

class Referee {
 public:
  Referee(escoba::random_source& random, RefereeTimes times, std::array<std::string, 2> players,
          int game_number);
  // The referee that `journal` describes, as it stood after its last input;
  // later draws come from `random`.
  static std::unique_ptr<Referee> rebuild(escoba::random_source& random, RefereeTimes times,
                                          std::array<std::string, 2> players, int game_number,
                                          const RefereeJournal& journal);

  // Both players are ready: shuffle, deal, "ready" to each.
  void start(TimeMs now, RefereeNotes& out);
  void estado(int seat, std::int64_t value, TimeMs now, RefereeNotes& out);
  void echacarta(int seat, const protocol::IntArray& cards, TimeMs now, RefereeNotes& out);
  void echacartarenuncio(int seat, const protocol::IntArray& cards, TimeMs now,
                         RefereeNotes& out);
  // An absent seat (dropped, waiting to rejoin) is not waited for.
  void set_present(int seat, bool present, TimeMs now, RefereeNotes& out);
  void tick(TimeMs now, RefereeNotes& out);
  std::optional<TimeMs> deadline() const;

  bool started() const { return started_; }
  bool over() const { return over_; }
  // The game was decided by the rules (not ended by a leave or expulsion).
  bool decided() const { return result_.terminada; }
  const escoba::resultado_partida& result() const { return result_; }
  // Seats that did not send an "estado" in time; the game is over then.
  const std::vector<int>& stalled() const { return stalled_; }
  // Ends the game early (a leave, an expulsion, a shutdown).
  void stop();
  std::vector<std::string> record_lines() const { return recorder_.lines(); }
  // What a returning player needs to draw the table again.
  protocol::Object redraw(int seat) const;
  const std::array<std::string, 2>& players() const { return players_; }
  int game_number() const { return game_number_; }
  // The inputs and draws since the last call: what a record of the game
  // must add to stay complete.
  RefereeJournal take_journal();

 private:
  enum class Wait : std::uint8_t { nothing, signal, move };

  void deal(bool first, TimeMs now, RefereeNotes& out);
  void after_signal(TimeMs now, RefereeNotes& out);
  void after_deal_signal(TimeMs now, RefereeNotes& out);
  void after_move_signal(TimeMs now, RefereeNotes& out);
  void next_round(TimeMs now, RefereeNotes& out);
  void end_of_deal(TimeMs now, RefereeNotes& out);
  void wait_signal(int value, TimeMs now);
  void wait_move(TimeMs now);
  void play(int seat, const escoba::jugada& j, const protocol::IntArray& cards, TimeMs now,
            RefereeNotes& out);
  void turn_timer(TimeMs now, RefereeNotes& out);
  bool refused_move(int seat, std::string_view cmd, RefereeNotes& out) const;
  void apply(const RefereeInput& in, RefereeNotes& out);
  void note(RefereeInput::Kind kind, TimeMs at, int seat = 0, std::int64_t value = 0,
            protocol::IntArray cards = {});

  JournalRandom random_;
  std::vector<RefereeInput> inputs_;
  RefereeTimes times_;
  std::array<std::string, 2> players_;
  int game_number_;
  escoba::partida p_;
  GameRecorder recorder_;
  std::unique_ptr<ShuffleCommitment> shuffle_;
  int deal_number_ = 0;
  bool started_ = false;
  bool over_ = false;
  escoba::resultado_partida result_;
  std::vector<int> stalled_;

  Wait wait_ = Wait::nothing;
  int signal_ = 0;                       // the "estado" value awaited
  std::array<bool, 2> signalled_{};      // by seat index (seat 1 → 0, seat 3 → 1)
  std::array<bool, 2> present_{true, true};
  TimeMs wait_since_ = 0;
  int turn_stage_ = 0;                   // 0 none sent, 1 warned, 2 told to play
};

}  // namespace velmora::server::game
