#pragma once
// The record of one refereed game as the JSON Lines of docs/game-log.md,
// kept in memory until the game ends (no `t`: the record is of the game,
// not of anybody's clock).

#include <sstream>
#include <string>
#include <vector>

#include "gamelog/json_lines_log.h"

namespace velmora::server::game {

class GameRecorder {
 public:
  GameRecorder() : log_(out_) {}
  GameRecorder(const GameRecorder&) = delete;
  GameRecorder& operator=(const GameRecorder&) = delete;

  escoba::game_event_sink& sink() { return log_; }
  // The lines written so far, without their line ends.
  std::vector<std::string> lines() const;

 private:
  std::ostringstream out_;
  escoba::json_lines_log log_;
};

}  // namespace velmora::server::game
