#pragma once
// Where the zone hands what outlives a game: the finished game's record and
// its result. The edge writes the records to files and reports results to
// the score server; the zone itself keeps neither.

#include <string>
#include <vector>

namespace velmora::server::game {

struct GameRecord {
  std::string game_id;
  std::vector<std::string> lines;  // JSON Lines of the game log, in order
};

struct GameResult {
  std::string game_id;
  std::string winner_subject;  // identity subject of the winner; empty for a draw
  std::string winner_issuer;
  std::string loser_subject;
  std::string loser_issuer;
};

class ZoneObserver {
 public:
  virtual ~ZoneObserver() = default;
  virtual void game_finished(const GameRecord& record) = 0;
  // Reported once per finished game.
  virtual void game_result(const GameResult& result) = 0;
};

}  // namespace velmora::server::game
