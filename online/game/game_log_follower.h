#pragma once
// The game log of an online game as this device saw it. It follows the game
// server's commands in the order they arrive, replays them with the rules
// and reports every step to a game-event sink in the server's seats (1 and
// 3), so that the log reads as the server's record of the game. The
// opponent's cards this device was never sent are reported as 0.
//
// A command that does not fit the game as followed so far (a card that is
// not where the move says, a deal while hands still hold cards) stops the
// log with a trace line; the table, which checks the commands itself, goes
// on. A rejoin of this device that missed steps stops it too (they are not
// in it), unless it missed one move alone, which the redrawn table tells;
// a table drawn again as the log followed it (after a refused move, or a
// reconnect that missed only the opening of the next turn) does not.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamelog/game_event_sink.h"
#include "online/game/comandos_partida.h"
#include "online/game/followed_game.h"
#include "online/game/game_room.h"
#include "protocol/value.h"
#include "rules/fin_partida.h"
#include "rules/partida.h"

namespace velmora::online {

class GameLogFollower {
 public:
  using RoomSource = std::function<std::optional<GameRoom>()>;
  using Trace = std::function<void(const std::string&)>;

  // `room`: the game room as the table knows it when a game starts.
  GameLogFollower(escoba::game_event_sink& sink, int game_number, RoomSource room, Trace trace = {});

  // A game command this device received.
  void command(std::string_view cmd, const protocol::Object& params);

  // The game's end as the rules found it (terminada false until then).
  const escoba::resultado_partida& result() const { return result_; }
  // The seat of this device's player, once the game started.
  int own_seat() const { return own_seat_; }
  // Why the log stopped early; empty while it follows the game.
  const std::string& stopped() const { return stopped_; }
  // The command that ended the game early: "abandona", "lohemosechado" or
  // "tehemosechado"; empty otherwise.
  const std::string& ended_by() const { return ended_by_; }

 private:
  void started(const protocol::Object& params);
  void next_round(const protocol::Object& params);
  void next_deal(const protocol::Object& params);
  void new_deal(const ReceivedDeal& r);
  void turn_opened(const protocol::Object& params);
  void played(const protocol::Object& params);
  void claimed(const protocol::Object& params);
  void deal_over();
  void redrawn(const protocol::Object& params);
  void missed_move(const ResumedDeal& r);
  void stop(const std::string& why);

  escoba::game_event_sink& sink_;
  int game_number_;
  RoomSource room_;
  Trace trace_;
  FollowedGame game_;
  int own_seat_ = 0;
  int deal_number_ = 0;
  escoba::resultado_partida result_;
  std::string stopped_, ended_by_;
};

}  // namespace velmora::online
